// The registers module end to end on a large municipality: every person of
// the register (formatted and checked) and every law still to be sent
// (formatted, checked and flagged sent), through the same data modules the
// monthly run uses.
#include "bench/Bench.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "export/Modulos.h"
#include "layouts/Layouts.h"
#include "fixtures/ProgramFolder.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

// A CPF with its two check digits, made from a running number.
QString cpfValido(int i)
{
    QString d = QStringLiteral("%1").arg(100000000 + i % 800000000, 9, 10, QLatin1Char('0'));
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int k = 0; k < n; ++k)
            soma += d[k].digitValue() * (n + 1 - k);
        const int r = soma * 10 % 11;
        d += QString::number(r == 10 ? 0 : r);
    }
    return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9);
}

int linhas(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : -1;
}

}  // namespace

bool benchCadastros(int n)
{
    const int leis = n / 5;
    orvtest::ProgramFolder pasta("2026", "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');");
    QElapsedTimer t;
    t.start();
    {
        db::Connection c(pasta.dados + "DRAV2026.FDB");
        c.StartTransaction();
        db::Statement p(c, "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, ENVIADO, EXCLUIDO_VESPRA, UF, CEP) "
                           "VALUES (2, ?, ?, 'RUA XV DE NOVEMBRO, 300', 4125506, 'N', 'N', 'PR', '85501-070')");
        for (int i = 1; i <= n; ++i) {
            p.bindAll({cpfValido(i), QStringLiteral("PESSOA DE TESTE Nº %1").arg(i)});
            p.Execute();
        }
        db::Statement l(c, "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, DRAV_LEIATO, TB, TIPO_COD, ESCOPO_COD, DTLEI, "
                           "ANOLEI, ANOINICIAL, EXCLUIDO_VESPRA) VALUES (?, ?, ?, 'CAD_LEISDIVERSAS', 105, 16, "
                           "'2026-01-08', '2026', '2026', 'N')");
        for (int i = 1; i <= leis; ++i) {
            l.bindAll({i, i, QString::number(i)});
            l.Execute();
        }
        c.Commit();
    }
    report("register rows inserted (persons and laws)", t.restart(), n + leis);

    const QString saida = pasta.dir.path() + "/saida/";
    QDir().mkpath(saida);
    TDM dm;
    TDM_TCE tce;
    tce.MEXER = QStringLiteral("2026");
    TDmGerar g;
    g._EdPasta = saida;
    g.IDPESSOA = QStringLiteral("4125");
    g.TIPO_IDPESSOA = QStringLiteral("1");
    g._CbEnt = QStringLiteral("001");
    g._CbMes = QStringLiteral("01");
    g.MES1 = QStringLiteral("'01'");
    g._CbMes_Index = 0;
    DM_TCE->PreparaLogErros();
    layouts::registraModulos();
    auto modulo = [&](const QString &layout) {
        g.CdsGerarArquivos.EmptyDataSet();
        g.CdsGerarArquivos.AppendRecord({layout, QStringLiteral("S")});
        t.restart();
        g.GERA_CADASTROS();
        return t.elapsed();
    };
    const qint64 pessoas = modulo(QStringLiteral("PessoaAM"));
    report("PessoaAM lines written and checked", pessoas, linhas(saida + "PessoaAM.txt"));
    const qint64 atos = modulo(QStringLiteral("LeiAto"));
    report("LeiAto lines written, checked, flagged sent", atos, linhas(saida + "LeiAto.txt"));
    return linhas(saida + "PessoaAM.txt") == n && linhas(saida + "LeiAto.txt") == leis &&
           DM_TCE->CdsLogErros.RecordCount() == 0;
}
