// The sent-flag manager on the embedded database, through its controls:
// toggling and saving flags, the creditors' sequence code, a refused save,
// the toggle-all box and the search filters.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/UEnvio.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {
// The client record every world here starts with, for working year 2026.
const QString kCliente = QStringLiteral("INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');");

// Extends the test world with a shown TFrmEnvio that it owns. The form is created only after the
// base class has seeded the database. It is reset in the destructor body, before the base class's
// destructor runs.
struct Mundo : orvtest::MundoPrograma {
    std::unique_ptr<TFrmEnvio> frm;
    explicit Mundo(const QString &fixture) : MundoPrograma("2026", kCliente + fixture)
    {
        frm = std::make_unique<TFrmEnvio>();
        // Delete-on-close is off, so only the unique_ptr deletes the form.
        frm->setAttribute(Qt::WA_DeleteOnClose, false);
        frm->show();
    }
    ~Mundo() { frm.reset(); }
    // Makes the tab current before returning its parts, so clicks reach a visible grid. The tab
    // index is also the position in Abas.
    TFrmEnvio::Aba &aba(int i)
    {
        frm->PageControl->setCurrentIndex(i);
        return frm->Abas[size_t(i)];
    }
    // Returns a stored value as text; a null value becomes an empty string.
    QString valor(const QString &sql) { return DM->Conexao.selectValue(sql).toString(); }
};

// Clicks the flag cell of the grid's row `linha`.
void clicaEnviado(TFrmEnvio::Aba &a, int linha)
{
    const QRect r = a.grid->visualRect(a.grid->model()->index(linha, 0));
    QTest::mouseClick(a.grid->viewport(), Qt::LeftButton, {}, r.center());
}

// The values of `campo` in the rows the tab shows.
QStringList mostrados(TFrmEnvio::Aba &a, const char *campo)
{
    // Reads by view index instead of walking with First and Next, so the values come in the order
    // the tab shows them.
    QStringList r;
    TClientDataSet &cds = *a.cds;
    for (int i = 0; i < cds.ViewCount(); ++i)
        r << cds.ValueAt(i, cds.FieldByName(QLatin1String(campo))->Index()).toString();
    return r;
}
}  // namespace

class TestEnvio : public QObject {
    Q_OBJECT
private slots:
    // A sent category clicked becomes unsent, one never flagged becomes
    // sent; "&Confirmar" writes both.
    void clickingFlagsAndConfirmingWritesThem()
    {
        // The third category has VALIDO N and is not listed, so its flag S must stay untouched.
        Mundo m("INSERT INTO TABCATEC_SUB (CATECSUB, NOME, VALIDO, ENVIADO_TCE) "
                "VALUES ('3.3.90.30.01.00', 'MATERIAL', 'S', 'S');"
                "INSERT INTO TABCATEC_SUB (CATECSUB, NOME, VALIDO, ENVIADO_TCE) "
                "VALUES ('3.3.90.39.01.00', 'SERVIÇOS', 'S', NULL);"
                "INSERT INTO TABCATEC_SUB (CATECSUB, NOME, VALIDO, ENVIADO_TCE) "
                "VALUES ('3.3.90.36.01.00', 'INVÁLIDA', 'N', 'S');");
        TFrmEnvio::Aba &a = m.aba(TFrmEnvio::Despesa);
        QCOMPARE(mostrados(a, "CATECSUB"), (QStringList{"3.3.90.30.01.00", "3.3.90.39.01.00"}));
        // Row 0 was S and becomes N, and row 1 was null and becomes S.
        clicaEnviado(a, 0);
        clicaEnviado(a, 1);
        a.btnConfirmar->click();
        QCOMPARE(m.textos(), QStringList{"Aviso: Alteração Salva Com Sucesso!"});
        // Ordered by code, the stored flags read N, S, S: the 30 category cleared, the 36 one
        // untouched and the 39 one set.
        QCOMPARE(m.valor("SELECT LIST(ENVIADO_TCE, ',') FROM (SELECT ENVIADO_TCE FROM TABCATEC_SUB ORDER BY CATECSUB)"),
                 QStringLiteral("N,S,S"));
    }

    // An entity's account is found by all it holds: the town hall's flag
    // cleared leaves the chamber's account of the same reduced code sent.
    void anAccountIsFoundWithItsEntity()
    {
        // The two accounts share CONTA, CONTAC and BALCO and differ only in EMPRESA.
        Mundo m("INSERT INTO DESCON (CONTA, EMPRESA, CONTAC, BALCO, ENVIADO_TCE) VALUES ('20', 1, '2-0', '1111', 'S');"
                "INSERT INTO DESCON (CONTA, EMPRESA, CONTAC, BALCO, ENVIADO_TCE) VALUES ('20', 2, '2-0', '1111', 'S');");
        TFrmEnvio::Aba &a = m.aba(TFrmEnvio::Descon);
        QVERIFY(a.cds->Locate(QStringLiteral("EMPRESA"), 1));
        // The model row is RecNo - 1, so the click lands on entity 1's row.
        clicaEnviado(a, a.cds->RecNo() - 1);
        a.btnConfirmar->click();
        QCOMPARE(m.textos(), QStringList{"Aviso: Alteração Salva Com Sucesso!"});
        QCOMPARE(m.valor("SELECT LIST(EMPRESA || ENVIADO_TCE, ',') FROM (SELECT * FROM DESCON ORDER BY EMPRESA)"),
                 QStringLiteral("1N,2S"));
    }

    // The creditor's account found by its key: its code and flag written,
    // nothing else of it nor of the supplier.
    void aCreditorsSequenceCodeIsWritten()
    {
        // Supplier 1 has two bank accounts, and only the one at bank 001 has a city code and a
        // state.
        Mundo m("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (1, 'ÁGUA D''OESTE', 1, '11222333000181');"
                "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, ENVIADO_TCE, SEQ_ORDCRO, CODCIDADE, UF) "
                "VALUES (1, '001', '1234', '5678-9', 'S', 3, 3550308, 'SP');"
                "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, ENVIADO_TCE, SEQ_ORDCRO) "
                "VALUES (1, '104', '1', '2', 'S', 4);");
        TFrmEnvio::Aba &a = m.aba(TFrmEnvio::DesforBanco);
        // IBGE shows the last five digits of 3550308 and is empty where the code is null. Both
        // rows show CNPJ as the document type.
        QCOMPARE(mostrados(a, "IBGE"), (QStringList{"50308", ""}));
        QCOMPARE(mostrados(a, "TIPODOC"), (QStringList{"CNPJ", "CNPJ"}));
        QVERIFY(a.cds->Locate(QStringLiteral("BANCO"), QStringLiteral("001")));
        const QModelIndex celula = a.grid->model()->index(a.cds->RecNo() - 1, 1);
        // Column 1, the sequence code, is editable, while column 2 is not.
        QVERIFY(a.grid->model()->flags(celula) & Qt::ItemIsEditable);
        QVERIFY(!(a.grid->model()->flags(a.grid->model()->index(a.cds->RecNo() - 1, 2)) & Qt::ItemIsEditable));
        // setData on the model writes 77 the way the grid's editor would.
        QVERIFY(a.grid->model()->setData(celula, 77, Qt::EditRole));
        a.btnConfirmar->click();
        QCOMPARE(m.textos(), QStringList{"Aviso: Alteração Salva Com Sucesso!"});
        // Bank 001 keeps its flag and state and now holds 77. Bank 104 keeps 4, and the supplier's
        // name, quote included, is unchanged.
        QCOMPARE(m.valor("SELECT LIST(SEQ_ORDCRO || ENVIADO_TCE || UF, ',') FROM "
                         "(SELECT * FROM DESFOR_BANCO ORDER BY BANCO)"),
                 QStringLiteral("77SSP"));
        QCOMPARE(m.valor("SELECT SEQ_ORDCRO FROM DESFOR_BANCO WHERE BANCO = '104'"), QStringLiteral("4"));
        QCOMPARE(m.valor("SELECT NOME FROM DESFOR WHERE CODIF = 1"), QStringLiteral("ÁGUA D'OESTE"));
    }

    // The database refuses two rows: both counted and reported, nothing of
    // the save kept, no success message, the changes still pending.
    void refusedRowsAreCountedReportedAndRolledBack()
    {
        // The check constraint allows a flag other than S only for projects above 2000, so
        // clearing all three flags fails for 1001 and 1002.
        Mundo m("INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (1001, 'ESCOLA', 'S');"
                "INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (1002, 'POSTO', 'S');"
                "INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (2001, 'PRAÇA', 'S');"
                "ALTER TABLE TABPROJATIV ADD CONSTRAINT CK_ENVIO CHECK (PROJATIV > 2000 OR ENVIADO_TCE = 'S');");
        TFrmEnvio::Aba &a = m.aba(TFrmEnvio::ProjAtiv);
        // The queued Yes answers the one question asked in this flow, the first recorded dialog,
        // captioned IMPORTANTE.
        m.dialogs.answers.enqueue(ui::mrYes);
        a.ckTodos->click();  // ticked at start: the first click clears
        QCOMPARE(mostrados(a, "ENVIADO_TCE"), (QStringList{"N", "N", "N"}));
        a.btnConfirmar->click();
        QCOMPARE(m.dialogs.shown.size(), 2);
        QCOMPARE(m.dialogs.shown.at(0).caption, QStringLiteral("IMPORTANTE"));
        QVERIFY2(m.textos().at(1).startsWith("Erro: Erro ao Gravar o Registro!"), qPrintable(m.textos().at(1)));
        QVERIFY2(m.textos().at(1).contains("CK_ENVIO"), qPrintable(m.textos().at(1)));
        // The shared counter Erros holds 2 for the two refused rows. The stored flags stay S, S,
        // S, so the whole save was undone.
        QCOMPARE(Erros, 2);
        QCOMPARE(m.valor("SELECT LIST(ENVIADO_TCE, '') FROM TABPROJATIV"), QStringLiteral("SSS"));
        QVERIFY(a.cds->ChangeCount() > 0);
        QVERIFY(!DM->Conexao.InTransaction());
        // "Cancela&r" gives the changes up: the rows show what is stored.
        a.btnCancelar->click();
        QCOMPARE(mostrados(a, "ENVIADO_TCE"), (QStringList{"S", "S", "S"}));
    }

    // What the typed texts show, keystroke by keystroke: never an error.
    void searchFilters_data()
    {
        // Each row chooses the tab, which edit gets the text, the text itself, the field to list
        // and the values expected after the last keystroke.
        QTest::addColumn<int>("aba");
        QTest::addColumn<bool>("codigo");  // the code edit, else the description's
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("esperados");
        // Supplier codes match exactly, so 12 finds 12 and not 123. A quote in a name is taken
        // literally and matched regardless of case.
        QTest::newRow("supplier code matched exactly") << int(TFrmEnvio::DesforBanco) << true << "12" << "CODIF"
                                                       << QStringList{"12"};
        QTest::newRow("supplier code not a number") << int(TFrmEnvio::DesforBanco) << true << "1a" << "CODIF"
                                                    << QStringList{};
        QTest::newRow("supplier name with a quote") << int(TFrmEnvio::DesforBanco) << false << "a d'" << "CODIF"
                                                    << QStringList{"123"};
        // Revenue codes match by prefix, so 1.1 finds 1.1.1 and 1.1.2, while names match anywhere,
        // regardless of case.
        QTest::newRow("revenue code prefix") << int(TFrmEnvio::Receitas) << true << "1.1" << "CODRE"
                                             << QStringList{"1.1.1", "1.1.2"};
        QTest::newRow("revenue name anywhere") << int(TFrmEnvio::Receitas) << false << "taxa" << "CODRE"
                                               << QStringList{"1.1.2"};
        // Digits typed for a category skip its dots, so 3190 finds the two 3.1.90 codes and not
        // 3.1.91.
        QTest::newRow("category with blank positions") << int(TFrmEnvio::Despesa) << true << "3190" << "CATECSUB"
                                                       << QStringList{"3.1.90.11.01.00", "3.1.90.13.02.00"};
        QTest::newRow("reduced account not a number") << int(TFrmEnvio::Descon) << true << "x" << "CONTA"
                                                      << QStringList{};
        // Reduced account 10 finds only 10, not 100, and a non-numeric entry finds nothing without
        // raising an error.
        QTest::newRow("reduced account") << int(TFrmEnvio::Descon) << true << "10" << "CONTA" << QStringList{"10"};
    }
    void searchFilters()
    {
        QFETCH(int, aba);
        QFETCH(bool, codigo);
        QFETCH(QString, digitado);
        QFETCH(QString, campo);
        QFETCH(QStringList, esperados);
        Mundo m("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'POSTO CENTRAL');"
                "INSERT INTO DESFOR (CODIF, NOME) VALUES (12, 'MERCADO');"
                "INSERT INTO DESFOR (CODIF, NOME) VALUES (123, 'ÁGUA D''ÁGUA');"
                "INSERT INTO DESFOR_BANCO (CODIF, BANCO) VALUES (1, '1');"
                "INSERT INTO DESFOR_BANCO (CODIF, BANCO) VALUES (12, '1');"
                "INSERT INTO DESFOR_BANCO (CODIF, BANCO) VALUES (123, '1');"
                "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1.1.1', 'IMPOSTOS', 'S');"
                "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1.1.2', 'TAXAS', 'S');"
                "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1.2.1', 'CONTRIBUIÇÕES', 'S');"
                "INSERT INTO TABCATEC_SUB (CATECSUB, NOME, VALIDO) VALUES ('3.1.90.11.01.00', 'A', 'S');"
                "INSERT INTO TABCATEC_SUB (CATECSUB, NOME, VALIDO) VALUES ('3.1.90.13.02.00', 'B', 'S');"
                "INSERT INTO TABCATEC_SUB (CATECSUB, NOME, VALIDO) VALUES ('3.1.91.13.02.00', 'C', 'S');"
                "INSERT INTO DESCON (CONTA, CONTAC, BALCO) VALUES ('10', '1-0', '1111');"
                "INSERT INTO DESCON (CONTA, CONTAC, BALCO) VALUES ('100', '10-0', '1111');"
                "INSERT INTO DESCON (CONTA, CONTAC, BALCO) VALUES ('11', '1-1', '31110');"
                "INSERT INTO DESCON (CONTA, BALCO, DATA_ENCERRA) VALUES ('12', '1111', '2025-12-31');");
        TFrmEnvio::Aba &a = m.aba(aba);
        // keyClicks types one key at a time, so each intermediate text is filtered too and must
        // raise no dialog.
        QTest::keyClicks(codigo ? a.edCodigo : a.edDescricao, digitado);
        QCOMPARE(mostrados(a, qPrintable(campo)), esperados);
        QCOMPARE(m.textos(), QStringList{});
        (codigo ? a.edCodigo : a.edDescricao)->clear();
        QVERIFY(a.cds->ViewCount() >= esperados.size());
    }
};
ORV_TEST(TestEnvio)
#include "tst_envio.moc"
