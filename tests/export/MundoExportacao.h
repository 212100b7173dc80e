#pragma once
// The export's test world: the program folder with the working year's
// database made from the test's rows, the data modules, an output folder
// and the export data module with a recording progress callback.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/TrataErros.h"
#include "export/DmGeraArquivos.h"
#include "fixtures/ProgramFolder.h"
#include "platform/io/TextFile.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

struct MundoExportacao {
    orvtest::ProgramFolder pasta;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TDM_TCE> tce;
    std::unique_ptr<TDmGerar> g;
    QString dados, saida;
    QStringList comandos;  // progress commands received, in order
    QStringList janelas;   // "notice|title" of each progress window opened

    explicit MundoExportacao(const QString &fixture = {})
        : pasta("2026", "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');" + fixture)
    {
        dados = pasta.dados;
        saida = pasta.dir.path() + "/saida/";
        QDir().mkpath(saida);
        dm = std::make_unique<TDM>();
        tce = std::make_unique<TDM_TCE>();
        tce->MEXER = QStringLiteral("2026");
        g = std::make_unique<TDmGerar>();
        g->_EdPasta = saida;
        g->IDPESSOA = QStringLiteral("1234567");
        g->_CbMes = QStringLiteral("03");
        g->MES1 = QStringLiteral("'03'");
        g->_CbMes_Index = 2;
        g->_Aguarde = [this](const QString &c, const QString &aviso, const QString &titulo, int) {
            comandos << c;
            if (c == QLatin1String("CRIAR"))
                janelas << aviso + QLatin1Char('|') + titulo;
        };
        DM_TCE->PreparaLogErros();
    }
    ~MundoExportacao()
    {
        g.reset();
        tce.reset();
        dm.reset();
    }
    void seleciona(const QString &layout, bool gerar = true)
    {
        g->CdsGerarArquivos.AppendRecord({layout, gerar ? QStringLiteral("S") : QStringLiteral("N")});
    }
    QByteArray conteudo(const QString &arquivo) const
    {
        QFile f(saida + arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The file list's row of a file; false when it has none.
    bool linhaArquivo(const QString &arquivo) { return g->CdsArquivos.Locate("ARQUIVO", arquivo); }
    QVariant campo(const QString &nome) { return g->CdsArquivos.FieldByName(nome)->Value(); }
    QString enviados(const QString &tabela, const QString &chave)
    {
        QStringList r;
        for (const auto &row : db::selectAll(DM->Conexao, "SELECT " + chave + " FROM " + tabela +
                                                              " WHERE ENVIADO_TCE = 'S' ORDER BY 1").rows)
            r << row[0].toString();
        return r.join(',');
    }
};
