/*
 * Tests the asset-type screens against a seeded database and court tables written as XML into the
 * table-definition folder. The screens are the relation form that links each asset type to a court
 * detail code, the code picker over such an XML file, and the asset correction form that warns
 * when an asset's type falls outside the range its account admits. Each test builds a fresh world
 * from Bens, writes the detail table with detalhamento when the form needs it, and calls FormShow.
 * It then drives the form and reads results back through gravado or the dialog texts. Picker and
 * relation dialogs are replaced with escolhe callbacks, so no modal window waits for input.
 */
#include "Aparencia.h"
#include "common/TestRegistry.h"
#include "core/TrataErros.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/UTipoBem.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// The demo grouping table admits detail 50 for nature 1, category 2
// (account 1231101010000000000). The table was acquired late on the last
// day of 2025 (the acquisition date holds a time of day).
const char *const Bens =
    "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2026');"
    "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (1, 'MESA', '50');"
    "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (2, 'CARRO', '99');"
    "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (3, 'SEM CODIGO', NULL);"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_TIP_PAT, CODIGO_CPL_PAT, DATAE_PAT, DISCR_PAT) "
    "VALUES (10, 1, '1231101010000000000', '2025-12-31 23:30:00', 'MESA');"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_TIP_PAT, CODIGO_CPL_PAT, DATAE_PAT, DISCR_PAT) "
    "VALUES (11, 2, '1231101010000000000', '2026-03-01', 'CARRO');"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_TIP_PAT, CODIGO_CPL_PAT, DATAE_PAT, DISCR_PAT) "
    "VALUES (12, 1, '9999', '2026-03-01', 'OUTRO');";

// The court's detail codes in the table-definition folder.
void detalhamento()
{
    // The two columns the picker and the relation read. Codes 50 and 99 are those of types 1 and
    // 2, while 60 belongs to no type, which makes it a free choice for type 3.
    TClientDataSet ds;
    ds.FieldDefs.Add("Codigo", ftInteger);
    ds.FieldDefs.Add("Descr", ftString, 250);
    ds.CreateDataSet();
    ds.AppendRecord({50, "MOVEIS"});
    ds.AppendRecord({60, "MAQUINAS"});
    ds.AppendRecord({99, "VEICULOS"});
    // The file name the forms look for. aMissingDetailTableIsReported skips this call to get the
    // missing-file message.
    ds.SaveToFile(CaminhoDB("TD") + "PR_TipoDetalhamentoBem.XML");
}

// The picker's or relation's answer: the row whose `campo` is `valor`.
template <typename D>
std::function<int(D &)> escolhe(const char *campo, const QString &valor)
{
    // Stands in for the dialog's exec: it returns the result code exec would have given, with the
    // wanted row left current.
    return [campo, valor](D &d) {
        TClientDataSet *ds = d.template findChild<TDBGrid *>("Grid")->DataSource();
        // Locate needs an open dataset; showing the dialog is what opens it when the caller has
        // not done so already.
        if (!ds->Active())
            d.show();
        // Accepted only when the row is found, so a value missing from the list reads to the
        // caller as a cancelled choice.
        return ds->Locate(QLatin1String(campo), valor) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

QVariant gravado(const QString &sql)
{
    // Reads through the program's own connection, so tests check what was written to the table
    // rather than the form's cached rows.
    return DM->Conexao.selectValue(sql);
}

}  // namespace

class TestTipoBem : public QObject {
    Q_OBJECT
private slots:
    // Type 3 has no court code, so its description label starts empty. Choosing 60 with F2 fills
    // the label from the detail table, but only the save writes the code.
    void aCodeChosenWithF2IsSaved()
    {
        orvtest::MundoPrograma m("2026", Bens);
        detalhamento();
        TFrmRelacionarTipoBens frm;
        frm.FormShow();
        QVERIFY(frm.CdsTipo.Locate("CODIGO_TIP", 3));
        QCOMPARE(frm.LblDescricao->text(), QString());
        // With this callback, localizaVinculo sees Accepted and the detail row 60 as current, as
        // if the user had picked it.
        frm.mostraEscolha = escolhe<QDialog>("Codigo", "60");
        frm.localizaVinculo();
        QCOMPARE(frm.LblDescricao->text(), QStringLiteral("MAQUINAS"));
        // Still null here: the choice lives only in the form's dataset until BtnSalvar posts and
        // applies it.
        QVERIFY(gravado("SELECT CODIGO_TCE_TIP FROM PT_CADTIP WHERE CODIGO_TIP = 3").isNull());
        frm.BtnSalvar->click();
        QCOMPARE(m.textos(), QStringList{"Orvandel: Alteração Salva Com Sucesso!"});
        QCOMPARE(gravado("SELECT CODIGO_TCE_TIP FROM PT_CADTIP WHERE CODIGO_TIP = 3"), QVariant("60"));
        // The relation form refuses new rows; types are only linked here, never created.
        QVERIFY_THROWS_EXCEPTION(EAbort, frm.CdsTipo.Append());
    }

    void aMissingDetailTableIsReported()
    {
        // No detalhamento call, so the detail XML is absent: the form reports it once, keeps
        // CdsDetalhe closed and shows no description.
        orvtest::MundoPrograma m("2026", Bens);
        TFrmRelacionarTipoBens frm;
        frm.FormShow();
        QCOMPARE(m.textos(), QStringList{"ATENÇÃO: Arquivo XML não encontrado, faça o Download do Módulo:\r\r"
                                         "Arquivos Auxiliares (PELMOR)\r\rInstale a Atualização "});
        QVERIFY(!frm.CdsDetalhe.Active());
        QCOMPARE(frm.LblDescricao->text(), QString());
    }

    void relationRange_data()
    {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("ate");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("quantos");
        // Worked cases for three types with codes 50, 99 and none. The range 50 to 60 keeps only
        // 50. "From 60" with 0 as the upper end keeps only 99, so 0 means no bound. "CAR" matches
        // CARRO. The quoted text finds nothing.
        QTest::newRow("no range") << 0 << 0 << "" << 3;
        QTest::newRow("50 to 60") << 50 << 60 << "" << 1;
        QTest::newRow("from 60") << 60 << 0 << "" << 1;
        QTest::newRow("description") << 0 << 0 << "CAR" << 1;
        QTest::newRow("a quote") << 0 << 0 << "CAR'" << 0;
    }
    void relationRange()
    {
        QFETCH(int, de);
        QFETCH(int, ate);
        QFETCH(QString, descricao);
        QFETCH(int, quantos);
        orvtest::MundoPrograma m("2026", Bens);
        detalhamento();
        TFrmRelacionarTipoBens frm;
        frm.FormShow();
        frm.EdDe->setValue(de);
        frm.EdAte->setValue(ate);
        frm.EdDescricao->setText(descricao);
        QCOMPARE(frm.CdsTipo.RecordCount(), quantos);
        // Clearing the filters brings back all three types, whatever the range left.
        frm.BtnLimpar->click();
        QCOMPARE(frm.CdsTipo.RecordCount(), 3);
    }

    void pickerSearch()
    {
        // The picker lists the XML named in ARQUIVO. Typing "mo" filters at once to MOVEIS. The
        // code search then combines with that description: 60 with "mo" finds none, and 50 finds
        // MOVEIS.
        orvtest::MundoPrograma m("2026", Bens);
        detalhamento();
        TFListaContas lista;
        lista.ARQUIVO = "PR_TipoDetalhamentoBem.XML";
        lista.FormShow();
        QCOMPARE(lista.CdsLista.RecordCount(), 3);
        lista.EdDescricao->setText("mo");
        QCOMPARE(lista.CdsLista.RecordCount(), 1);
        lista.EdCodigo->setText("60");
        lista.BtnPesquisar->click();
        QCOMPARE(lista.CdsLista.RecordCount(), 0);
        lista.EdCodigo->setText("50");
        lista.BtnPesquisar->click();
        QCOMPARE(lista.CdsLista.RecordCount(), 1);
    }

    void currentAssetWarning_data()
    {
        QTest::addColumn<int>("bem");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("cor");
        // Assets 10 and 11 sit on an account admitting only 50. Asset 10's type has 50, so the
        // label is in the link color. Asset 11's type has 99, so it turns light red. Asset 12's
        // account '9999' is not in the grouping table, which gives the stronger red and a
        // different text.
        QTest::newRow("in range") << 10
                                  << "AVISO: O Tipo de Detalhamento relacionado ao Tipo de Bem DRAV deve ser de 50 até 50"
                                  << "color: palette(link);";
        QTest::newRow("out of range") << 11
                                      << "AVISO: O Tipo de Detalhamento relacionado ao Tipo de Bem DRAV deve ser de 50 até 50"
                                      << "color: #FF5555;";
        QTest::newRow("no category") << 12
                                     << "AVISO: A Conta Contábil do Bem não existe no quadro "
                                        "ContaContabilXTipoCategoriaBem de relacionamento do TCE."
                                     << "color: #FF0000;";
    }
    void currentAssetWarning()
    {
        QFETCH(int, bem);
        QFETCH(QString, aviso);
        QFETCH(QString, cor);
        orvtest::MundoPrograma m("2026", Bens);
        detalhamento();
        TFrmAlteraPat frm;
        frm.FormShow();
        QCOMPARE(m.textos(), QStringList());
        QVERIFY(frm.CdsBem.Locate("CODIGO_PAT", bem));
        QCOMPARE(frm.LblAviso->text(), aviso);
        QCOMPARE(frm.LblAviso->styleSheet(), cor);
        // DET_DE, the lower end of the admitted range, stays empty only for the asset whose
        // account has no category.
        QCOMPARE(frm.DET_DE.isEmpty(), bem == 12);
    }

    // The year and month searches read the acquisition's date, its time of
    // day aside; the grid shows the date and time.
    void yearAndMonthSearchTheAcquisitionDate_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("bens");
        // Asset 10 was acquired at 23:30 on the last day of 2025 and is still found under December
        // and under 2025. Month 0 stands for every month, and January 2025 finds nothing.
        QTest::newRow("every year, December") << "Todos" << 12 << "10";
        QTest::newRow("2025, every month") << "2025" << 0 << "10";
        QTest::newRow("2026, March") << "2026" << 3 << "11 12";
        QTest::newRow("2025, January") << "2025" << 1 << "";
    }
    void yearAndMonthSearchTheAcquisitionDate()
    {
        QFETCH(QString, ano);
        QFETCH(int, mes);
        QFETCH(QString, bens);
        orvtest::MundoPrograma m("2026", Bens);
        detalhamento();
        TFrmAlteraPat frm;
        frm.FormShow();
        // Three year entries, the last being 2025, the oldest acquisition year among the assets.
        QCOMPARE(frm.CbAno->count(), 3);
        QCOMPARE(frm.CbAno->itemText(2), QStringLiteral("2025"));
        frm.CbAno->setCurrentIndex(frm.CbAno->findText(ano));
        frm.CbMes->setCurrentIndex(mes);
        QStringList achados;
        for (frm.CdsBem.First(); !frm.CdsBem.Eof(); frm.CdsBem.Next())
            achados << frm.CdsBem.FieldByName("CODIGO_PAT")->AsString();
        QCOMPARE(achados.join(' '), bens);
        if (frm.CdsBem.Locate("CODIGO_PAT", 10))
            QCOMPARE(frm.CdsBem.FieldByName("DT_AQUISICAO")->AsString(), QStringLiteral("31/12/2025 23:30:00"));
    }

    // F2 offers the admitted range; the type chosen is written when the
    // row is posted. A type typed by hand must exist.
    void anAssetGetsAnotherType()
    {
        orvtest::MundoPrograma m("2026", Bens);
        detalhamento();
        TFrmAlteraPat frm;
        frm.FormShow();
        // Asset 11's account admits only 50 to 50, so the relation offered by F2 should hold only
        // type 1.
        QVERIFY(frm.CdsBem.Locate("CODIGO_PAT", 11));
        int oferecidos = -1;
        frm.mostraRelacao = [&](TFrmRelacionarTipoBens &r) {
            r.FormShow();
            oferecidos = r.CdsTipo.RecordCount();
            return escolhe<TFrmRelacionarTipoBens>("CODIGO_TIP", "1")(r);
        };
        frm.alteraTipo();
        QCOMPARE(oferecidos, 1);
        // Posting writes the new type, and the row's court code column follows the type, now
        // showing 50 instead of 99.
        frm.CdsBem.Post();
        QCOMPARE(gravado("SELECT CODIGO_TIP_PAT FROM PT_CADPAT WHERE CODIGO_PAT = 11"), QVariant(1));
        QCOMPARE(frm.CdsBem.FieldByName("CODIGO_PAT")->AsInteger(), 11);
        QCOMPARE(frm.CdsBem.FieldByName("CODIGO_TCE_TIP")->AsString(), QStringLiteral("50"));

        // The court sequence is a text: one that is not a number is kept.
        frm.CdsBem.Edit();
        // A slash-separated value that is not a number must survive the round trip unchanged.
        frm.CdsBem.FieldByName("SEQ_TCE")->setAsString("2026/0011");
        frm.CdsBem.Post();
        QCOMPARE(gravado("SELECT SEQ_TCE FROM PT_CADPAT WHERE CODIGO_PAT = 11"), QVariant("2026/0011"));

        frm.CdsBem.Edit();
        // Type 77 is not in PT_CADTIP: the field setter reports it, aborts, and the row keeps type
        // 1.
        QVERIFY_THROWS_EXCEPTION(EAbort, frm.CdsBem.FieldByName("CODIGO_TIP_PAT")->setAsInteger(77));
        QCOMPARE(m.textos(), QStringList{"Erro: Tipo de Bem não existe."});
        QCOMPARE(frm.CdsBem.FieldByName("CODIGO_TIP_PAT")->AsInteger(), 1);
    }

    // The relation: sand, the code cell pale red for a type without a court
    // code or with one the court's table lacks, any selected cell of such
    // a type pure red, of the others orange.
    void relationGridDrawsEachCell_data()
    {
        colunasCelula();
        // Each row gives the grid row, the column, whether the cell is selected, and the expected
        // background/text colors. Grid rows 0, 1 and 2 are types 1, 2 and 3.
        QTest::newRow("50") << 0 << 0 << false << "#DADAC5/#000000";
        QTest::newRow("50, selecionado") << 0 << 0 << true << "#FFB66C/#000000";
        QTest::newRow("77") << 1 << 0 << false << "#FF8080/#000000";
        QTest::newRow("77, descrição") << 1 << 2 << false << "#F9F9F7/#000000";
        QTest::newRow("77, selecionado") << 1 << 2 << true << "#FF0000/#000000";
        QTest::newRow("nenhum") << 2 << 0 << false << "#FF8080/#000000";
        QTest::newRow("nenhum, selecionado") << 2 << 0 << true << "#FF0000/#000000";
    }
    void relationGridDrawsEachCell()
    {
        const Celula c = celula();
        // Type 2 gets 77, a code the detail table lacks, so one row has a code the court lacks and
        // type 3 has no code at all.
        orvtest::MundoPrograma m("2026", QString(Bens) + "UPDATE PT_CADTIP SET CODIGO_TCE_TIP = '77' WHERE CODIGO_TIP = 2;");
        detalhamento();
        TFrmRelacionarTipoBens frm;
        frm.FormShow();
        QCOMPARE(aparencia(*frm.Grid, c), c.esperado);
    }

    // The correction: the edited columns green, the others teal; the first
    // cell white on red for an account without a court category, white on
    // the legend's red for a grouping the court's table does not admit;
    // selected cells orange with black text.
    void correctionGridDrawsEachCell_data()
    {
        colunasCelula();
        // Grid rows 0, 1 and 2 are assets 10, 11 and 12: admitted, outside the admitted range, and
        // on an account without a category.
        QTest::newRow("admitido") << 0 << 0 << false << "#EAF4EA/#000000";
        QTest::newRow("admitido, detalhamento") << 0 << 1 << false << "#6BB6B6/#000000";
        QTest::newRow("admitido, aquisição") << 0 << 6 << false << "#6BB6B6/#000000";
        QTest::newRow("admitido, sequência") << 0 << 7 << false << "#EAF4EA/#000000";
        QTest::newRow("não admitido") << 1 << 0 << false << "#FF5555/#FFFFFF";
        QTest::newRow("não admitido, selecionado") << 1 << 0 << true << "#FFB66C/#000000";
        QTest::newRow("não admitido, descrição") << 1 << 8 << false << "#FFFFFF/#000000";
        QTest::newRow("sem categoria") << 2 << 0 << false << "#FF0000/#FFFFFF";
        QTest::newRow("sem categoria, código") << 2 << 3 << false << "#6BB6B6/#000000";
    }
    void correctionGridDrawsEachCell()
    {
        const Celula c = celula();
        orvtest::MundoPrograma m("2026", Bens);
        detalhamento();
        TFrmAlteraPat frm;
        frm.FormShow();
        QCOMPARE(frm.CdsBem.RecordCount(), 3);
        QCOMPARE(aparencia(*frm.Grid, c), c.esperado);
    }

    // The demo's asset types, with the court tables the demo maker puts in
    // the table-definition folder: every type's court code is in the detail
    // table and admitted for its assets, so nothing is reported or marked.
    void theDemoTypesAreInTheCourtTables()
    {
        // The demo scripts and the demo detail XML are copied in as the demo maker ships them,
        // instead of the hand-made fixture.
        orvtest::MundoPrograma m("2026", orvtest::dbScript("demo/drav.sql") +
                                             orvtest::dbScript("demo/drav_patrimonio.sql"));
        QVERIFY(QFile::copy(QStringLiteral(ORV_SOURCE_DIR "/db/demo/PR_TipoDetalhamentoBem.XML"),
                            CaminhoDB("TD") + "PR_TipoDetalhamentoBem.XML"));
        TFrmRelacionarTipoBens relacao;
        relacao.FormShow();
        QVERIFY(relacao.CdsDetalhe.Active());
        for (relacao.CdsTipo.First(); !relacao.CdsTipo.Eof(); relacao.CdsTipo.Next()) {
            const QString codigo = relacao.CdsTipo.FieldByName("CODIGO_TCE_TIP")->AsString();
            // Each type's court code, read as an integer, must be a row of the detail table.
            QVERIFY2(relacao.CdsDetalhe.Locate("Codigo", codigo.toInt()), qPrintable(codigo));
        }
        TFrmAlteraPat bens;
        bens.FormShow();
        QVERIFY(bens.CdsBem.RecordCount() > 0);
        for (bens.CdsBem.First(); !bens.CdsBem.Eof(); bens.CdsBem.Next()) {
            // Called per row so the warning and detail labels describe the row just reached before
            // they are read.
            bens.bemAtual();
            // Only the range warning is allowed; the missing-category text would mean an account
            // absent from the grouping table.
            QVERIFY2(bens.LblAviso->text().startsWith("AVISO: O Tipo de Detalhamento"), qPrintable(bens.LblAviso->text()));
            // The code, then its court description.
            QVERIFY2(!bens.LblDetalhamento->text().section(' ', 1).trimmed().isEmpty(),
                     qPrintable(bens.LblDetalhamento->text()));
        }
        QCOMPARE(m.textos(), QStringList());
    }

    // The description is 255 characters in the asset register: a longer
    // one typed in the grid is cut to the column, never refused by the
    // database. The accounting plan account is read whole, up to 21
    // characters.
    void aLongDescriptionIsCutToTheColumn()
    {
        // A 21-character account on asset 12, to show the account column is read in full.
        orvtest::MundoPrograma m("2026", QString(Bens) +
                                             "UPDATE PT_CADPAT SET CODIGO_CPL_PAT = '123110101000000000012' "
                                             "WHERE CODIGO_PAT = 12;");
        detalhamento();
        TFrmAlteraPat frm;
        frm.FormShow();
        QVERIFY(frm.CdsBem.Locate("CODIGO_PAT", 11));
        frm.CdsBem.Edit();
        // 256 characters typed; the saved value keeps the first 255, dropping only the final C.
        frm.CdsBem.FieldByName("DISCR_PAT")->setAsString(QString(254, 'A') + "BC");
        frm.CdsBem.Post();
        QCOMPARE(gravado("SELECT DISCR_PAT FROM PT_CADPAT WHERE CODIGO_PAT = 11"), QVariant(QString(254, 'A') + "B"));
        QCOMPARE(m.textos(), QStringList());
        QVERIFY(frm.CdsBem.Locate("CODIGO_PAT", 12));
        QCOMPARE(frm.CdsBem.FieldByName("CONTA_PCASP")->AsString(), QStringLiteral("123110101000000000012"));
    }

    void aMissingGroupingTableIsReportedByName()
    {
        orvtest::MundoPrograma m("2026", Bens);
        detalhamento();
        // The grouping table is removed from the folder, so the form must name that file in its
        // message.
        QFile::remove(CaminhoDB("TD") + "PR_TipoAgrupamentoBem.XML");
        TFrmAlteraPat frm;
        frm.FormShow();
        QCOMPARE(m.textos(), QStringList{"ATENÇÃO: Arquivo PR_TipoAgrupamentoBem.XML não encontrado ou ilegível."});
        // The assets still load, all three, without the grouping table.
        QCOMPARE(frm.CdsBem.RecordCount(), 3);
    }
};

// Registers the class with the test runner; the moc include compiles the Q_OBJECT code declared in
// this file.
ORV_TEST(TestTipoBem)
#include "tst_tipobem.moc"
