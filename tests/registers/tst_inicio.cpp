// The main window's start-up with the sequencing housekeeping wired in as
// the program wires it: the default funding sources seeded when missing,
// the ledger's start-up pass, and a pass that fails without stopping the
// start-up.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/UPrincipalOrvandel.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "registers/Registros.h"

#include <QTest>

namespace {
const QString kBase = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('11.222.333/0001-81', 'PREFEITURA', '2026');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC) VALUES (1, 'PREFEITURA', '1', '4125', "
    "'11222333000181');"
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES (1, 1, '7');");

struct Inicio : orvtest::MundoPrograma {
    explicit Inicio(const QString &fixture) : MundoPrograma("2026", fixture)
    {
        registros::registraFormularios();
    }
    ~Inicio()
    {
        TFrmPrincipalOrvandel::aoAtualizarFontes = nullptr;
        TFrmPrincipalOrvandel::aoIniciarLedger = nullptr;
    }
    int conta(const QString &sql) { return DM->Conexao.selectValue(sql).toInt(); }
};
}  // namespace

class TestInicio : public QObject {
    Q_OBJECT
private slots:
    // A year without its default sources: the warning, the seeding and its
    // end; the next start finds them and warns of nothing.
    void aYearWithoutDefaultSourcesIsSeededOnce()
    {
        Inicio s(kBase);
        {
            TFrmPrincipalOrvandel frm;
            QVERIFY(frm.FormShow());
        }
        QCOMPARE(s.textos(), (QStringList{"Aviso: Fontes do VESPRA desatualizadas!\rO sistema irá executar a "
                                          "atualização das Fontes do VESPRA.",
                                          "Aviso: Fim da atualização de fontes do VESPRA"}));
        QCOMPARE(s.conta("SELECT COUNT(*) FROM PR_FONTEPADRAO"), 122);
        QCOMPARE(s.conta("SELECT COUNT(*) FROM PR_SEQGERENCIA WHERE IDPESSOA = 4125 AND ANO = '2026'"), 26 * 13);
        s.dialogs.shown.clear();
        TFrmPrincipalOrvandel frm;
        QVERIFY(frm.FormShow());
        QCOMPARE(s.textos(), QStringList{});
        QCOMPARE(DM_TCE->MEXER, QStringLiteral("2026"));
    }

    // The ledger's pass fails (a staging table is missing): the error is
    // shown and the start-up goes on to its end.
    void aFailedLedgerPassIsReportedAndTheStartUpGoesOn()
    {
        Inicio s(kBase + "DROP TABLE PR_CONSUMOCOMBUSTIVEL;");
        TFrmPrincipalOrvandel frm;
        QVERIFY(frm.FormShow());
        QCOMPARE(DM_TCE->MEXER, QStringLiteral("2026"));
        QStringList erros;
        for (const QString &t : s.textos())
            if (!t.contains("Fontes do VESPRA") && !t.contains("Fim da atualização"))
                erros << t;
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros.at(0).contains("PR_CONSUMOCOMBUSTIVEL"), qPrintable(erros.at(0)));
        QVERIFY(frm.findChild<QWidget *>("SmGeraTXT")->isEnabled());
    }
};
ORV_TEST(TestInicio)
#include "tst_inicio.moc"
