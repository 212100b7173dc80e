#pragma once
// The sequence update's engine in the program's world, with the option
// boxes a dialog would hand it, for the tests of its steps.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "sequencing/UDmAtualiza.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <memory>
#include <vector>

namespace orvtest {

inline const QString kSucessoAtualiza = QStringLiteral("Aviso: Atualização de Códigos Realizada com Sucesso");
inline const QString kErroAtualiza = QStringLiteral("Aviso: Ocorreu erro na atualização de sequencias");

// A ledger row of the working year.
inline QString ledger(const QString &mes, const QString &tabela, int ultseq, int idpessoa = 4125, int ano = 2026)
{
    return QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (%1, '%2', '%3', '%4', %5);")
        .arg(idpessoa)
        .arg(ano)
        .arg(mes, tabela)
        .arg(ultseq);
}

struct MundoAtualiza : MundoPrograma {
    std::unique_ptr<TDmAtualiza> dm;
    std::vector<std::unique_ptr<QCheckBox>> caixas;
    QPlainTextEdit memo;
    QStringList comandos;

    explicit MundoAtualiza(const QString &fixture) : MundoPrograma("2026", fixture)
    {
        tce->MEXER = QStringLiteral("2026");
        dm = std::make_unique<TDmAtualiza>();
        for (size_t i = 0; i < opcoesAtualizacao().size(); ++i) {
            caixas.push_back(std::make_unique<QCheckBox>());
            caixas.back()->setObjectName(opcoesAtualizacao()[i].caixa);
            dm->Tela.opcoes[i] = caixas.back().get();
        }
        dm->Tela.MEMO = &memo;
        dm->_VerificaOpcoes = [this] {
            for (const auto &c : caixas)
                if (c->isChecked())
                    return true;
            return false;
        };
        dm->_Aguarde = [this](const QString &c, const QString &aviso, const QString &titulo, int qtde) {
            comandos << c;
            registra(c, aviso, titulo, qtde);
        };
    }
    ~MundoAtualiza() { dm.reset(); }

    // The progress commands of the last run with what the window is told
    // ("CRIAR notice", the title only when it is not the steps' own;
    // "TOTAL n"), and between them the boxes shown, in the order they came.
    QStringList protocolo;
    void registra(const QString &c, const QString &aviso, const QString &titulo, int qtde)
    {
        trazMensagens();
        if (c == QLatin1String("CRIAR"))
            protocolo << c + QLatin1Char(' ') + aviso +
                             (titulo == QStringLiteral("Aguarde: Atualizando sequência de dados.") ? QString()
                                                                                                    : " / " + titulo);
        else if (c == QLatin1String("TOTAL"))
            protocolo << c + QLatin1Char(' ') + QString::number(qtde);
        else
            protocolo << c;
    }
    void trazMensagens()
    {
        for (; mensagensVistas < dialogs.shown.size(); ++mensagensVistas)
            protocolo << dialogs.shown[mensagensVistas].caption + QStringLiteral(": ") +
                             dialogs.shown[mensagensVistas].text;
    }
    qsizetype mensagensVistas = 0;
    void marca(const QStringList &nomes)
    {
        for (const auto &c : caixas)
            c->setChecked(nomes.contains(c->objectName()));
    }
    // One run for the town hall; the boxes shown, as "caption: text".
    QStringList executa(const QStringList &opcoes, int mes, const QString &entidade = QStringLiteral("001 - PREFEITURA"))
    {
        marca(opcoes);
        dialogs.shown.clear();
        protocolo.clear();
        mensagensVistas = 0;
        dm->_Confirmar(QStringLiteral("%1 - mês").arg(mes, 2, 10, QLatin1Char('0')), entidade, mes - 1, false, false);
        trazMensagens();
        return textos();
    }
    // The rows' columns joined by "=", the rows by a blank; NULL as "-".
    QString codigos(const QString &sql)
    {
        QStringList r;
        for (const auto &linha : db::selectAll(DM->Conexao, sql).rows) {
            QStringList campos;
            for (const QVariant &v : linha)
                campos << (v.isNull() ? QStringLiteral("-") : v.toString());
            r << campos.join(QLatin1Char('='));
        }
        return r.join(QLatin1Char(' '));
    }
    // The town hall's ledger rows of the key, "month=last code".
    QString razao(const QString &tabela)
    {
        return codigos("SELECT MES, ULTSEQ FROM PR_SEQGERENCIA WHERE IDPESSOA = 4125 AND ANO = '2026' AND TABELA = '" +
                       tabela + "' ORDER BY MES");
    }
};

}  // namespace orvtest
