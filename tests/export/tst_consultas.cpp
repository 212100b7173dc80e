// Every statement the layouts and the sequence steps hold names only what a
// municipality's database has: the accounting product's tables and columns
// and what the program adds itself. Each is prepared (never run) on the
// product's schema with the program's own objects made; a statement naming
// anything else fails, and the test names it.
#include "common/TestRegistry.h"
#include "core/ObjetosProprios.h"
#include "export/DmGeraArquivos.h"
#include "export/DmGeraDiario.h"
#include "export/Modulos.h"
#include "fixtures/MundoPrograma.h"
#include "layouts/Layouts.h"
#include "platform/db/Database.h"
#include "sequencing/PassosFinanceiros.h"
#include "sequencing/Reconstrucao.h"
#include "sequencing/UDmAtualiza.h"

#include <QTest>

namespace {

// A program world on the product's schema, with one municipality row and one entity row. Its own
// objects are made at construction, so that statements can be prepared against everything a client
// database holds.
struct MundoCliente : orvtest::MundoPrograma {
    MundoCliente()
        : MundoPrograma("2026",
                        QStringLiteral("INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');"
                                       "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, "
                                       "'PREFEITURA', '1', '1234567');"),
                        {}, orvtest::Base::Cliente)
    {
        // The modules are registered here, before any test walks modulosExportacao or
        // gruposDiario.
        layouts::registraModulos();
        tce->MEXER = QStringLiteral("2026");
        // A non-empty result is taken as failure, and qFatal stops the whole run instead of
        // reporting each statement.
        if (!criaObjetosFaltantes(dm->Conexao).empty())
            qFatal("the program's own objects could not be made");
    }
    // `rotulo` and the engine's text when the statement does not prepare.
    QStringList falhas;
    // Checked against a floor by the first test, so an empty module list cannot pass silently.
    int preparados = 0;
    void prepara(const QString &rotulo, const QString &sql)
    {
        try {
            // Preparing checks the names against the schema without running the statement, so no
            // row is read or written.
            db::Statement s(dm->Conexao, sql);
            s.prepare();
            ++preparados;
        } catch (const db::DbError &e) {
            // Line breaks are replaced so that each failure stays one entry in the compared list.
            falhas << rotulo + QStringLiteral(": ") + QString(e.message()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
    }
    void preparaLayouts(TDmGerar &g, const ModuloExportacao &m)
    {
        for (const LayoutDescrito &l : m.layouts) {
            // Only described layouts carry statements to check.
            if (l.forma != LayoutDescrito::Forma::Descrito)
                continue;
            // The query is built from the generator, so its text depends on the run fields set by
            // preencheExecucao.
            if (l.consulta)
                prepara(m.dispatcher + QLatin1Char(' ') + l.nome, l.consulta(g));
            if (!l.sqlEnviado.isEmpty())
                prepara(m.dispatcher + QLatin1Char(' ') + l.nome + QStringLiteral(" (enviado)"), l.sqlEnviado);
        }
    }
};

// Sets up the run as a monthly run of March 2026 for entity 001, so every query builder has all
// the values it uses. The month index 2 is the third entry, matching '03'.
void preencheExecucao(TDmGerar &g)
{
    g._CbEnt = QStringLiteral("001");
    g.IDPESSOA = QStringLiteral("1234567");
    g.IDPESSOA_EXECUTORA = QStringLiteral("1234567");
    g.TIPO_IDPESSOA = QStringLiteral("1");
    g._CbMes = QStringLiteral("03");
    g.MES1 = QStringLiteral("'03'");
    g._CbMes_Index = 2;
    g._CkMensal = true;
    g.DataInicial = QDate(2026, 3, 1);
    g.DataFinal = QDate(2026, 3, 31);
}

}  // namespace

class TestConsultas : public QObject {
    Q_OBJECT
private slots:
    void everyLayoutQueryNamesWhatTheDatabaseHas()
    {
        MundoCliente w;
        TDmGerar g;
        preencheExecucao(g);
        for (const ModuloExportacao &m : modulosExportacao())
            w.preparaLayouts(g, m);
        TDmEmpenhosWeb diario;
        // The daily data module's own generator, filled the same way.
        preencheExecucao(diario.Gerador());
        for (const GrupoDiario &grupo : gruposDiario())
            w.preparaLayouts(diario.Gerador(), grupo.modulo);
        // Comparing with an empty list prints each failing label and engine message.
        QCOMPARE(w.falhas, QStringList());
        QVERIFY(w.preparados > 100);
    }

    // The stamp steps' reads and writes, and the rebuild steps' sources,
    // whose every column must be a column of the staging table it fills.
    void everyStepStatementNamesWhatTheDatabaseHas()
    {
        MundoCliente w;
        for (const Carimbo *c : {&carimboEstornoEmpenho(), &carimboLiquidacao(), &carimboEstornoLiquidacao(),
                                 &carimboAditivoConvenio(), &carimboIntervencao(), &carimboAutorizador()}) {
            // Rebuilds the stamp's read. Each key column gets the Z. prefix, a missing filter
            // becomes '1 = 1', and a per-entity step adds a parameter on T.CODAUDESP. Keys {A, B}
            // give 'SELECT Z.A, Z.B, ...'.
            w.prepara(c->metodo, QStringLiteral("SELECT Z.") + c->unidade.join(QStringLiteral(", Z.")) +
                                     QStringLiteral(", ") + c->data + QStringLiteral(", Z.") + c->coluna +
                                     QStringLiteral(" FROM ") + c->origem + QStringLiteral(" WHERE ") +
                                     (c->filtro.isEmpty() ? QStringLiteral("1 = 1") : c->filtro) +
                                     (c->porEntidade ? QStringLiteral(" AND T.CODAUDESP = ?") : QString()) +
                                     QStringLiteral(" ORDER BY ") + c->ordem);
            // The write has one parameter per key column: keys {A, B} give 'WHERE A = ? AND B =
            // ?'.
            w.prepara(c->metodo + QStringLiteral(" (carimbo)"), QStringLiteral("UPDATE ") + c->tabela +
                                                                   QStringLiteral(" SET ") + c->coluna +
                                                                   QStringLiteral(" = ? WHERE ") +
                                                                   c->unidade.join(QStringLiteral(" = ? AND ")) +
                                                                   QStringLiteral(" = ?"));
        }
        const std::vector<const Reconstrucao *> reconstrucoes = {
            &reconstrucaoPagamentos(), &reconstrucaoEstornoPagamentos(), &reconstrucaoMovimentoCaixa(),
            &reconstrucaoMovimentoBanco(), &reconstrucaoEstornoMovimentoBanco(), &reconstrucaoEstornoMovimentoCaixa(),
            &reconstrucaoMovimentoRealizavel(), &reconstrucaoDepositosRestituiveis(),
            &reconstrucaoEstornoDepositosRestituiveis(), &reconstrucaoTransferenciaFinanceira(true),
            &reconstrucaoTransferenciaFinanceira(false), &reconstrucaoIngressoDivida(),
            &reconstrucaoEstornoIngressoDivida(), &reconstrucaoBaixaDivida(), &reconstrucaoEstornoBaixaDivida(),
            &reconstrucaoConsumoCombustivel(), &reconstrucaoDiarioArrecadacao(),
            &reconstrucaoEstornoDiarioArrecadacao(), &reconstrucaoConciliacao()};
        for (const Reconstrucao *r : reconstrucoes) {
            const QString rotulo = r->cabecalho + QStringLiteral(" (") + r->tabela + QLatin1Char(')');
            w.prepara(rotulo, r->consulta);
            // The source is built again to read its result columns. If it cannot be built, its
            // preparation above has already recorded the failure.
            try {
                // Each source column the step stores is a column of the table.
                db::Statement fonte(w.dm->Conexao, r->consulta);
                QStringList colunas;
                for (const db::Column &c : fonte.columns()) {
                    const QString nome = c.name.toUpper();
                    // CHAVE and columns starting with X_ are read but not stored, so they are not
                    // looked for in the table.
                    if (nome != QLatin1String("CHAVE") && !nome.startsWith(QLatin1String("X_")))
                        colunas << nome;
                }
                // Selecting the step's code and each stored column from the target table prepares
                // only if every one of them is a column there.
                w.prepara(rotulo + QStringLiteral(" (gravação)"),
                          QStringLiteral("SELECT ") + r->codigo + QStringLiteral(", ") + colunas.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM ") + r->tabela);
            } catch (const db::DbError &) {
                // Reported by the source's own preparation above.
            }
        }
        QCOMPARE(w.falhas, QStringList());
    }
};
ORV_TEST(TestConsultas)

#include "tst_consultas.moc"
