/*
 * Tests the forms that map the program's data to the court's (TCE) code lists, each test inside
 * its own fixture program world for the year 2026. TFrmTipoTodos shows a fixed list chosen by
 * FORMULARIO. TFrmRelacMedida edits TCEMT_COD of CADUNIMEDIDA, validating each code as it is
 * typed. TFrmIndicadorExercicioAnterior keeps its rows in a file that noArquivo reads back. The
 * test swaps hooks such as mostraEscolha and visualizaAjuda to answer pickers and capture the help
 * page.
 */
#include "common/TestRegistry.h"
#include "core/RelAjuda.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/UCodigosTCE.h"

#include <QFile>
#include <QTest>

namespace {

// Seed data: one client row for the same year as the fixture, plus two units. KG is already mapped
// to 12 and HR has no code, so the tests can see both a restored code and a newly set one.
const char *const Medidas =
    "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2026');"
    "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES ('KG', 'QUILO', '12');"
    "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES ('HR', 'HORA', NULL);";

// Loads the saved file into a fresh dataset and returns one column in record order. This checks
// what reached disk, not what the form holds in memory.
QStringList noArquivo(const char *campo)
{
    TClientDataSet ds;
    ds.LoadFromFile(TFrmIndicadorExercicioAnterior::Arquivo());
    QStringList l;
    for (ds.First(); !ds.Eof(); ds.Next())
        l << ds.FieldByName(QLatin1String(campo))->AsString();
    return l;
}

// The picker's answer: the row whose first column holds `codigo`.
std::function<int(QDialog &)> escolhe(const QString &codigo)
{
    // The picker is accepted only when a row with the code exists. A code missing from the list
    // therefore leaves the field unfilled instead of setting a wrong value.
    return [codigo](QDialog &d) {
        TClientDataSet *ds = d.findChild<TDBGrid *>("Grid")->DataSource();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->Fields(0)->AsString() == codigo)
                return int(QDialog::Accepted);
        return int(QDialog::Rejected);
    };
}

}  // namespace

class TestCodigosTCE : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the form name, the expected number of entries and the last entry as "Codigo
    // Nome". An unknown name must give an empty list.
    void fixedLists_data()
    {
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<int>("quantos");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("millennium") << "OBJETIVO_MILENIO" << 8 << "8 Todo Mundo Trabalhando pelo Desenvolvimento";
        QTest::newRow("target public") << "PUBLICO_ALVO" << 10 << "10 Jovem";
        QTest::newRow("units") << "UNIDADE_MEDIDA" << 14 << "999 Outras Unidades e Medidas";
        QTest::newRow("another name") << "OUTRO" << 0 << "";
    }
    void fixedLists()
    {
        QFETCH(QString, formulario);
        QFETCH(int, quantos);
        QFETCH(QString, ultimo);
        orvtest::MundoPrograma m("2026", QString());
        TFrmTipoTodos frm;
        frm.FORMULARIO = formulario;
        frm.FormShow();
        QCOMPARE(frm.CdsTipo.RecordCount(), quantos);
        frm.CdsTipo.Last();
        // With no rows the expected text is empty, so the fields of an empty dataset are never
        // read.
        QCOMPARE(quantos ? frm.CdsTipo.FieldByName("Codigo")->AsString() + " " + frm.CdsTipo.FieldByName("Nome")->AsString()
                         : QString(),
                 ultimo);
    }

    void unitsRelationSavesAndCancelRestores()
    {
        orvtest::MundoPrograma m("2026", Medidas);
        TFrmRelacMedida frm;
        frm.FormShow();
        // FormShow leaves the dataset already in edit state, so the field can be assigned without
        // calling Edit().
        QCOMPARE(frm.CdsMedida.State(), dsEdit);
        QVERIFY(frm.MemoCodigos->toPlainText().endsWith("13 - Horas \n999 - Outras Unidades e Medidas"));
        frm.CdsMedida.FieldByName("TCEMT_COD")->setAsString("9");
        // Cancel must drop the unposted change and bring KG back to its seeded 12.
        frm.BtnCancelarClick();
        QCOMPARE(frm.CdsMedida.FieldByName("TCEMT_COD")->AsString(), QStringLiteral("12"));
        QVERIFY(frm.CdsMedida.Locate("SIGLA", "HR"));
        frm.CdsMedida.Edit();
        frm.CdsMedida.FieldByName("TCEMT_COD")->setAsString("999");
        // Clicking the button, rather than calling the slot, also covers its signal connection.
        frm.BtnSalvar->click();
        QCOMPARE(m.textos(), QStringList{"Orvandel: Alteração Salva Com Sucesso!"});
        QCOMPARE(DM->Conexao.selectValue("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'HR'"), QVariant("999"));
        // KG still holding 12 shows that the cancelled change was never posted.
        QCOMPARE(DM->Conexao.selectValue("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'KG'"), QVariant("12"));
    }

    // Only a code of the court's list is taken: a letter or a code the court
    // does not know is refused where it is typed.
    void unitsTakeOnlyTheCourtsCodes_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");  // empty: taken
        QTest::newRow("letters") << "abc"
                                 << "Atenção: O campo \"Cód. TCE\" aceita apenas números inteiros, sem sinal: \"abc\" "
                                    "não foi aceito.";
        QTest::newRow("not the court's") << "50"
                                         << "Atenção: O código \"50\" não é uma unidade de medida do TCE: use um dos "
                                            "códigos da lista \"Tipos de Unidade Medidas\".";
        QTest::newRow("hours") << "13" << "";
        QTest::newRow("other units") << "999" << "";
        QTest::newRow("emptied") << "" << "";
    }
    void unitsTakeOnlyTheCourtsCodes()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        orvtest::MundoPrograma m("2026", Medidas);
        TFrmRelacMedida frm;
        frm.FormShow();
        QVERIFY(frm.CdsMedida.Locate("SIGLA", "HR"));
        frm.CdsMedida.Edit();
        const QString antes = frm.CdsMedida.FieldByName("TCEMT_COD")->AsString();
        // A refused value raises EAbort after showing its message. Catching it lets the test check
        // both the message and that the field kept its previous value.
        try {
            frm.CdsMedida.FieldByName("TCEMT_COD")->setAsString(digitado);
        } catch (const EAbort &) {
        }
        QCOMPARE(m.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // Accepted input stays as typed; the empty string clears the code.
        QCOMPARE(frm.CdsMedida.FieldByName("TCEMT_COD")->AsString(), mensagem.isEmpty() ? digitado : antes);
    }

    void pickersFillTheIndicator()
    {
        orvtest::MundoPrograma m("2026", QString());
        TFrmIndicadorExercicioAnterior frm;
        frm.FormShow();
        // Showing the form already creates the file, before any row is saved.
        QVERIFY(QFile::exists(TFrmIndicadorExercicioAnterior::Arquivo()));
        QVERIFY(frm.CdsIndicador.IsEmpty());
        frm.CdsIndicador.Append();
        frm.CdsIndicador.FieldByName("CodigoIndicador")->setAsString("0001");
        frm.CdsIndicador.Post();
        // Each key opens its own picker: F7 for the unit, F4 for the type, F5 for the millennium
        // objective and F6 for the target public. The rejected F6 pick leaves TipoPublicoAlvo
        // empty, while NaturezaIndicador gets "O" without any picker.
        frm.mostraEscolha = escolhe("13");
        frm.escolhe(Qt::Key_F7);
        frm.mostraEscolha = escolhe("999");
        frm.escolhe(Qt::Key_F4);
        frm.mostraEscolha = escolhe("3");
        frm.escolhe(Qt::Key_F5);
        frm.mostraEscolha = [](QDialog &) { return int(QDialog::Rejected); };
        frm.escolhe(Qt::Key_F6);
        frm.BtnSalvarClick();
        QCOMPARE(m.textos(), QStringList{"OK: Dados Salvos com Sucesso"});
        QCOMPARE(noArquivo("UnidadeMedida"), QStringList{"13"});
        QCOMPARE(noArquivo("TipoIndicador"), QStringList{"999"});
        QCOMPARE(noArquivo("NaturezaIndicador"), QStringList{"O"});
        QCOMPARE(noArquivo("Objet_Milenio"), QStringList{"3"});
        QCOMPARE(noArquivo("TipoPublicoAlvo"), QStringList{""});
    }

    // A deletion reaches the file when the dialog closes, without a save.
    void aDeletedIndicatorLeavesTheFileOnClosing()
    {
        orvtest::MundoPrograma m("2026", QString());
        {
            TFrmIndicadorExercicioAnterior frm;
            frm.FormShow();
            for (const char *c : {"0001", "0002"}) {
                frm.CdsIndicador.Append();
                frm.CdsIndicador.FieldByName("CodigoIndicador")->setAsString(c);
                frm.CdsIndicador.Post();
            }
            // Both rows are saved here. The deletion that follows is never saved explicitly, yet
            // once the form is destroyed at the end of the scope the file holds only 0002.
            frm.BtnSalvarClick();
            frm.CdsIndicador.First();
            frm.CdsIndicador.Delete();
        }
        QCOMPARE(noArquivo("CodigoIndicador"), QStringList{"0002"});
    }

    void helpPageTellsTheRules()
    {
        orvtest::MundoPrograma m("2026", QString());
        RelAjuda visto;
        // The global help viewer is replaced so the report is captured instead of shown. It is
        // restored before the checks, so a failing QCOMPARE, which returns early, cannot leave it
        // replaced.
        const auto antes = visualizaAjuda;
        visualizaAjuda = [&](const RelAjuda &r) { visto = r; };
        TFrmIndicadorExercicioAnterior frm;
        frm.BtnAjuda->click();
        visualizaAjuda = antes;
        QCOMPARE(visto.LblForm, QStringLiteral("Indicadores de Exercícios Anteriores (PPA)"));
        // The memo has ten lines, the third names rule 5010, and LblImportante holds a single
        // empty line.
        QCOMPARE(visto.LblMemo.size(), 10);
        QCOMPARE(visto.LblMemo[2], QStringLiteral("< Regra: 5010 >"));
        QCOMPARE(visto.LblImportante, QStringList{QString()});
    }
};

// Registers the class with the shared test registry so the runner picks it up.
ORV_TEST(TestCodigosTCE)
#include "tst_codigostce.moc"
