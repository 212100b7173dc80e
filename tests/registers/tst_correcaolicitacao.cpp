/*
 * Drives the tender-correction forms against a seeded embedded database, through their data sets,
 * buttons and grids. Each test builds an orvtest::MundoPrograma world for a working year from
 * fixture SQL and opens a form with FormShow, or with show when real keys are needed. It then acts
 * on the form and checks the form's data set, the stored values read back with gravado, and the
 * dialogs the world recorded. The send-month form is tested for normalising and refusing typed
 * months, for its year filters and search, and for digit-only typing. The prior-year form is
 * tested for its list and the opening toggle, the opinion form for its bimester search, save and
 * document check, and the item form for its budget-line check and F2 search. The cell-drawing
 * tests take the columns added by colunasCelula and compare aparencia's description of each cell
 * with the row's expected text.
 */
#include "Aparencia.h"
#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/UCorrecaoLicitacao.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// Tenders of the working year, of an earlier one, of a later one and one
// whose state is not listed.
const char *const Licitacoes =
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', '101');"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, ANO, MODLIC, DISCR, COMP, DATAE, EMPRESA, ENVIOTCE) VALUES "
    "('000001/26', '5', 10, '2026', 'PP01', 'MERENDA', '1', '2026-03-10', 1, NULL);"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, ANO, MODLIC, DISCR, COMP, DATAE, EMPRESA, ENVIOTCE) VALUES "
    "('000031/24', '7', 11, '2024', 'CON4', 'PONTE', '3', '2024-05-02', 1, '05');"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, ANO, MODLIC, DISCR, COMP, DATAE, EMPRESA) VALUES "
    "('000002/27', '8', 12, '2027', 'PP01', 'FUTURA', '1', '2027-01-05', 1);"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, ANO, MODLIC, DISCR, COMP, DATAE, EMPRESA) VALUES "
    "('000002/26', '9', 13, '2026', 'PP01', 'DESERTA', '4', '2026-02-01', 1);";

// The database refuses the send month "11".
const char *const RecusaMes =
    "CREATE EXCEPTION E_MES 'Mes de envio recusado';"
    "SET TERM ^ ;"
    "CREATE TRIGGER T_MES FOR CADLIC BEFORE UPDATE AS "
    "BEGIN IF (NEW.ENVIOTCE = '11') THEN EXCEPTION E_MES; END^"
    "SET TERM ; ^";

// Reads one value straight from the table through the shared connection rather than from a form's
// data set, so a check sees only what was really stored.
QVariant gravado(const QString &sql)
{
    return DM->Conexao.selectValue(sql);
}

// Walks the data set from First to Eof and returns the NUMLIC values sorted, so list checks do not
// depend on the form's row order; the cursor is left at the end, which is why tests Locate again
// afterwards.
QStringList numeros(TClientDataSet &ds)
{
    QStringList l;
    for (ds.First(); !ds.Eof(); ds.Next())
        l << ds.FieldByName("NUMLIC")->AsString();
    l.sort();
    return l;
}

// Writes one field and posts it at once. Edit is called only from browse, so a record already in
// edit keeps its state. An exception from the write or the post leaves escreve before anything
// after it runs.
void escreve(TClientDataSet &ds, const char *campo, const QString &valor)
{
    if (ds.State() == dsBrowse)
        ds.Edit();
    ds.FieldByName(QLatin1String(campo))->setAsString(valor);
    ds.Post();
}

}  // namespace

class TestCorrecaoLicitacao : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the typed month, the value expected in the table afterwards and whether a
    // warning must appear. Accepted months are padded to two digits (7 gives 07, 0 gives 00) and
    // an empty entry stores null. 13, 1a and -1 are refused, so tender 11 keeps its fixture value
    // 05.
    void sendMonthIsNormalisedOrRefused_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QVariant>("gravado");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("7") << "7" << QVariant("07") << false;
        QTest::newRow("0 opening") << "0" << QVariant("00") << false;
        QTest::newRow("12") << "12" << QVariant("12") << false;
        QTest::newRow("empty") << "" << QVariant() << false;
        QTest::newRow("13 refused") << "13" << QVariant("05") << true;
        QTest::newRow("not a number") << "1a" << QVariant("05") << true;
        QTest::newRow("negative") << "-1" << QVariant("05") << true;
    }
    void sendMonthIsNormalisedOrRefused()
    {
        QFETCH(QString, digitado);
        QFETCH(QVariant, gravado);
        QFETCH(bool, aviso);
        orvtest::MundoPrograma m("2026", Licitacoes);
        TFrmLicitacaoEnvioMes frm;
        frm.FormShow();
        // Tender 11, the 2024 one stored with send month 05, is the row written in every case.
        QVERIFY(frm.CdsLicitacao.Locate("NUMLIC", "11"));
        if (aviso) {
            // A refusal raises EAbort out of escreve after one dialog captioned Aviso. The record
            // stays in edit with the field emptied, so the test cancels it itself.
            QVERIFY_THROWS_EXCEPTION(EAbort, escreve(frm.CdsLicitacao, "ENVIOTCE", digitado));
            QCOMPARE(m.dialogs.shown.size(), 1);
            QCOMPARE(m.dialogs.shown[0].caption, QStringLiteral("Aviso"));
            QCOMPARE(frm.CdsLicitacao.State(), dsEdit);
            QCOMPARE(frm.CdsLicitacao.FieldByName("ENVIOTCE")->AsString(), QString());
            frm.CdsLicitacao.Cancel();
        } else {
            escreve(frm.CdsLicitacao, "ENVIOTCE", digitado);
            QCOMPARE(m.textos(), QStringList());
            // An accepted month is applied at once: a ChangeCount of zero means nothing is left
            // pending in the data set.
            QCOMPARE(frm.CdsLicitacao.ChangeCount(), 0);
        }
        // The scope operator is needed because the fetched QVariant named gravado hides the
        // helper. Both paths end with the table checked and no transaction left open.
        QCOMPARE(::gravado("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = '11'"), gravado);
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // The send-month list holds the working year and earlier ones, the
    // prior-year list only earlier ones; later years and tenders in other
    // states never.
    void listsShowTheirYears()
    {
        orvtest::MundoPrograma m("2026", Licitacoes);
        TFrmLicitacaoEnvioMes envio;
        envio.FormShow();
        // With working year 2026 the list keeps 10 (2026) and 11 (2024). It drops 12, dated 2027,
        // and 13, whose COMP is 4.
        QCOMPARE(numeros(envio.CdsLicitacao), (QStringList{"10", "11"}));
        QVERIFY(envio.CdsLicitacao.Locate("NUMLIC", "11"));
        // Modality and state appear as texts, not as the stored codes CON4 and 3.
        QCOMPARE(envio.CdsLicitacao.FieldByName("MODALIDADE")->AsString(), QStringLiteral("MAT / SERV - CONCORRENCIA"));
        QCOMPARE(envio.CdsLicitacao.FieldByName("COMP")->AsString(), QStringLiteral("Homologada"));
        QVERIFY(envio.CdsLicitacao.Locate("NUMLIC", "10"));
        QCOMPARE(envio.CdsLicitacao.FieldByName("MODALIDADE")->AsString(), QStringLiteral("PREGÃO PRESENCIAL"));
        QCOMPARE(envio.CdsLicitacao.FieldByName("COMP")->AsString(), QStringLiteral("Em Andamento"));
        TFrmLicitacaoSitua situa;
        situa.FormShow();
        // The prior-year form keeps only tender 11, and its data set has no DATAE field at all.
        QCOMPARE(numeros(situa.CdsLicitacao), QStringList{"11"});
        QVERIFY(!situa.CdsLicitacao.FindField("DATAE"));
    }

    // Each row sets the tender-number edit, the modality combo index and the modality-number edit,
    // then lists the NUMLIC values left after the search. A number that matches no listed tender,
    // or filters that match different tenders, give an empty list. A stray quote in the modality
    // number must simply find nothing.
    void searchFiltersTheList_data()
    {
        QTest::addColumn<QString>("numLicit");
        QTest::addColumn<int>("modalidade");
        QTest::addColumn<QString>("numModalidade");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("nothing") << "" << 0 << "" << QStringList{"10", "11"};
        QTest::newRow("tender number") << "000031/24" << 0 << "" << QStringList{"11"};
        QTest::newRow("tender number of none") << "000031/26" << 0 << "" << QStringList{};
        QTest::newRow("modality") << "" << 1 << "" << QStringList{"10"};
        QTest::newRow("modality number") << "" << 0 << "7" << QStringList{"11"};
        QTest::newRow("both, no tender") << "" << 1 << "7" << QStringList{};
        QTest::newRow("a quote") << "" << 0 << "7'" << QStringList{};
    }
    void searchFiltersTheList()
    {
        QFETCH(QString, numLicit);
        QFETCH(int, modalidade);
        QFETCH(QString, numModalidade);
        QFETCH(QStringList, lista);
        orvtest::MundoPrograma m("2026", Licitacoes);
        TFrmLicitacaoEnvioMes frm;
        frm.FormShow();
        frm.EdNumLicit->setText(numLicit);
        frm.CbModalidade->setCurrentIndex(modalidade);
        frm.EdNumModalidade->setText(numModalidade);
        // The filters take effect only when the search button is clicked.
        frm.BtnPesquisar->click();
        QCOMPARE(numeros(frm.CdsLicitacao), lista);
    }

    // Typed into the send-month grid, only digits, backspace and Enter
    // reach the cell: a letter or a sign neither opens the editor nor
    // enters its text.
    void sendMonthGridTakesDigitsOnly()
    {
        orvtest::MundoPrograma m("2026", Licitacoes);
        TFrmLicitacaoEnvioMes frm;
        // A real, exposed window is needed because the key clicks go to whichever widget holds the
        // focus.
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QVERIFY(frm.CdsLicitacao.Locate("NUMLIC", "11"));
        frm.Grid->setFocus();
        // Data-set records count from one and model rows from zero, so model row RecNo - 1 in
        // column 0 is tender 11's first cell.
        frm.Grid->setCurrentIndex(frm.Grid->model()->index(frm.CdsLicitacao.RecNo() - 1, 0));
        // Each key goes to the current focus widget, so once the editor opens it receives the keys
        // instead of the grid.
        auto tecla = [](char c) { QTest::keyClick(QApplication::focusWidget(), c); };
        tecla('a');
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(frm.Grid));  // no editor opened
        // The letter a opened nothing. Of 1x-2.3 only 1, 2 and 3 get through, and Backspace then
        // removes the 3, leaving 12 in the editor.
        for (char c : QByteArray("1x-2.3"))
            tecla(c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("12"));
        // Enter commits the editor's text. The test posts only if the record is still not in
        // browse, then expects 12 stored with no dialog.
        QTest::keyClick(editor, Qt::Key_Return);
        if (frm.CdsLicitacao.State() != dsBrowse)
            frm.CdsLicitacao.Post();
        QCOMPARE(gravado("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = '11'"), QVariant("12"));
        QCOMPARE(m.textos(), QStringList());
    }

    // A send month the database did not take is reported and the row shows
    // the stored one again.
    void aRefusedSendMonthShowsTheStoredOneAgain()
    {
        // The RecusaMes trigger makes the database refuse any CADLIC update that sets the send
        // month to 11.
        orvtest::MundoPrograma m("2026", QString(Licitacoes) + RecusaMes);
        TFrmLicitacaoEnvioMes frm;
        frm.FormShow();
        QVERIFY(frm.CdsLicitacao.Locate("NUMLIC", "11"));
        // escreve returns normally here. The database's refusal is shown in one dialog carrying
        // the exception's message, and the row goes back to the stored 05 with nothing pending.
        escreve(frm.CdsLicitacao, "ENVIOTCE", "11");
        QCOMPARE(m.dialogs.shown.size(), 1);
        QVERIFY(m.dialogs.shown[0].text.contains("Mes de envio recusado"));
        QCOMPARE(frm.CdsLicitacao.FieldByName("ENVIOTCE")->AsString(), QStringLiteral("05"));
        QCOMPARE(frm.CdsLicitacao.ChangeCount(), 0);
        QCOMPARE(gravado("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = '11'"), QVariant("05"));
        // A valid month afterwards still goes through, padded from 4 to 04, so the refusal left
        // the form usable.
        escreve(frm.CdsLicitacao, "ENVIOTCE", "4");
        QCOMPARE(gravado("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = '11'"), QVariant("04"));
    }

    void openingFlagToggles()
    {
        orvtest::MundoPrograma m("2026", Licitacoes);
        TFrmLicitacaoSitua frm;
        frm.FormShow();
        // Tender 11 is the only row of the prior-year list, so each toggle acts on it. The first
        // turns the stored 05 into 00, and the second clears it to null, which COALESCE turns into
        // an empty string for the comparison.
        frm.alternaAbertura();
        QCOMPARE(gravado("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = '11'"), QVariant("00"));
        frm.alternaAbertura();
        QCOMPARE(gravado("SELECT COALESCE(ENVIOTCE, '') FROM CADLIC WHERE NUMLIC = '11'"), QVariant(""));
    }

    void opinionsOfABimesterAreCorrected()
    {
        // Working year 2019 with tender 20 dated July and tender 21 dated September, each with one
        // opinion of session 1.
        orvtest::MundoPrograma m("2019", QString(
            "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2019');"
            "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, ANO, COMP, DATAE, DTREAL) "
            "VALUES (1, '1', '20', '2019', '1', '2019-07-03', '2019-08-31 23:10:00');"
            "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, ANO, COMP, DATAE) VALUES (2, '2', '21', '2019', '1', '2019-09-03');"
            "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECERRESP, PARECERRESPDOC, PARECERRESPTPDOC) "
            "VALUES ('20', 1, 1, 'ANA', '12345678901', 'O');"
            "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECERRESP, PARECERRESPDOC, PARECERRESPTPDOC) "
            "VALUES ('21', 1, 1, 'BIA', '98765432100', 'C');"));
        TFrmCorrigirParecerLicitacao frm;
        frm.FormShow();
        // Before any search the counter label shows zero records.
        QCOMPARE(frm.LblRegistros->text(), QStringLiteral("0 Registros Encontrados..."));
        // Combo index 3 builds a query with the months 07 and 08 as an IN list, and only tender
        // 20's opinion falls in it.
        frm.CbBimestre->setCurrentIndex(3);
        frm.BtnPesquisar->click();
        QVERIFY(frm.CdsParecer.CommandText().contains("IN ('07','08')"));
        QCOMPARE(frm.LblRegistros->text(), QStringLiteral("1 Registros Encontrados..."));
        QCOMPARE(frm.CdsParecer.FieldByName("NOME")->AsString(), QStringLiteral("ANA"));
        // The date of realisation is a date and time.
        QCOMPARE(frm.CdsParecer.FieldByName("DTREAL")->AsString(), QStringLiteral("31/08/2019 23:10:00"));
        frm.CdsParecer.Edit();
        frm.CdsParecer.FieldByName("PARECERRESPTPDOC")->setAsString("C");
        frm.CdsParecer.FieldByName("CODPARECER")->setAsInteger(2);
        // The document is 14 characters: a longer one is cut to the column,
        // never refused by the database at the save.
        frm.CdsParecer.FieldByName("PARECERRESPDOC")->setAsString("123456789012345678");
        // The save writes the new type and opinion code, and the document cut to its first 14
        // characters. Tender 21's opinion keeps its own type.
        frm.BtnSalvar->click();
        QCOMPARE(m.textos(), QStringList{"Orvandel: Alteração Salva Com Sucesso!"});
        QCOMPARE(gravado("SELECT PARECERRESPTPDOC || CODPARECER FROM PARECERLIC WHERE NUMLIC = '20'"), QVariant("C2"));
        QCOMPARE(gravado("SELECT PARECERRESPDOC FROM PARECERLIC WHERE NUMLIC = '20'"), QVariant("12345678901234"));
        QCOMPARE(gravado("SELECT PARECERRESPTPDOC FROM PARECERLIC WHERE NUMLIC = '21'"), QVariant("C"));
        // The opinion data set takes no new records: Append aborts.
        QVERIFY_THROWS_EXCEPTION(EAbort, frm.CdsParecer.Append());
    }

    // Type C is accepted with 11 or 14 characters and flagged with 10, while type O is flagged
    // whatever the document.
    void opinionDocumentProblem_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("problema");
        QTest::newRow("C with 11") << "C" << "12345678901" << false;
        QTest::newRow("C with 14") << "C" << "12345678000190" << false;
        QTest::newRow("C with 10") << "C" << "1234567890" << true;
        QTest::newRow("O always") << "O" << "12345678901" << true;
    }
    void opinionDocumentProblem()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(bool, problema);
        // documentoComProblema is called on the class with no form or world built, so only its two
        // arguments decide the result.
        QCOMPARE(TFrmCorrigirParecerLicitacao::documentoComProblema(tipo, documento), problema);
    }

    // Each grid's drawing, cell by cell: the send month green and the rest
    // teal; the prior-year send month as a box ticked for "00"; the item
    // budget line green and the rest teal; selected cells orange, or yellow.
    void tenderGridsDrawEachCell_data()
    {
        // Each row names the form, then gives the row, column, selected flag and expected text of
        // the columns added by colunasCelula.
        QTest::addColumn<QString>("form");
        colunasCelula();
        QTest::newRow("mês, enviar") << "mes" << 0 << 0 << false << "#EAF4EA/#000000";
        QTest::newRow("mês, licitação") << "mes" << 0 << 1 << false << "#6BB6B6/#000000";
        QTest::newRow("mês, par") << "mes" << 1 << 8 << false << "#98CBCB/#000000";
        QTest::newRow("mês, selecionada") << "mes" << 1 << 3 << true << "#FFB66C/#000000";
        QTest::newRow("anterior, 00") << "situa" << 0 << 0 << false << "#EFEFE6/#000000 caixa:1@27";
        QTest::newRow("anterior, vazio") << "situa" << 1 << 0 << false << "#F7F7EF/#000000 caixa:0@27";
        QTest::newRow("anterior, outra coluna") << "situa" << 1 << 1 << true << "#F7DE9C/#000000";
        QTest::newRow("ficha") << "ficha" << 0 << 0 << false << "#EAF4EA/#000000";
        QTest::newRow("ficha, empresa") << "ficha" << 0 << 1 << false << "#6BB6B6/#000000";
        QTest::newRow("ficha, descrição") << "ficha" << 0 << 9 << true << "#FFB66C/#000000";
    }
    void tenderGridsDrawEachCell()
    {
        QFETCH(QString, form);
        const Celula c = celula();
        // An extra 2023 tender with send month 00 gives the prior-year list a second row, and an
        // item on tender 10 gives the item form its row.
        orvtest::MundoPrograma m("2026", QString(Licitacoes) +
                                             "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, ANO, MODLIC, COMP, DATAE, "
                                             "EMPRESA, ENVIOTCE) VALUES ('000005/23', '3', 14, '2023', 'PP01', '1', "
                                             "'2023-01-02', 1, '00');"
                                             "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO) VALUES (10, 1, 'P1');");
        // All three form types are reset into a QDialog pointer, so each one converts to QDialog.
        std::unique_ptr<QDialog> frm;
        TDBGrid *grade = nullptr;
        if (form == "mes") {
            auto *f = new TFrmLicitacaoEnvioMes;
            frm.reset(f);
            f->FormShow();
            grade = f->Grid;
        } else if (form == "situa") {
            auto *f = new TFrmLicitacaoSitua;
            frm.reset(f);
            f->FormShow();
            f->CdsLicitacao.setIndexFieldNames("ENVIOTCE");  // "00", then "05"
            grade = f->Grid;
        } else {
            auto *f = new TFrmLicitacaoItemFicha;
            frm.reset(f);
            f->FormShow();
            grade = f->Grid;
        }
        // The case's row must exist, so a missing fixture row fails here rather than as a wrong
        // look.
        QVERIFY(grade->model()->rowCount() > c.linha);
        QCOMPARE(aparencia(*grade, c), c.esperado);
    }

    // The opinions: sand, the read-only columns white on teal, the document
    // and its type on the legend's red when the row has a problem, any
    // selected cell orange.
    void opinionGridDrawsEachCell_data()
    {
        // The opinion's type and document vary so that the same columns are drawn with and without
        // a problem. C with 12 characters is marked, while C with 11 or 14 is not.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        colunasCelula();
        QTest::newRow("O, documento") << "O" << "12345678901" << 0 << 1 << false << "#FF5555/#000000";
        QTest::newRow("O, tipo") << "O" << "12345678901" << 0 << 2 << false << "#FF5555/#000000";
        QTest::newRow("O, sequencial") << "O" << "12345678901" << 0 << 0 << false << "#DADAC5/#000000";
        QTest::newRow("O, selecionada") << "O" << "12345678901" << 0 << 1 << true << "#FFB66C/#000000";
        QTest::newRow("C com 11") << "C" << "12345678901" << 0 << 1 << false << "#DADAC5/#000000";
        QTest::newRow("C com 14") << "C" << "12345678000190" << 0 << 2 << false << "#DADAC5/#000000";
        QTest::newRow("C com 12") << "C" << "123456789012" << 0 << 2 << false << "#FF5555/#000000";
        QTest::newRow("nome") << "C" << "12345678901" << 0 << 3 << false << "#008080/#FFFFFF";
        QTest::newRow("data de realização") << "O" << "1" << 0 << 8 << false << "#008080/#FFFFFF";
        QTest::newRow("nome selecionado") << "C" << "12345678901" << 0 << 3 << true << "#FFB66C/#000000";
    }
    void opinionGridDrawsEachCell()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        const Celula c = celula();
        // One opinion on tender 20, with the case's document and type put into the SQL by arg.
        orvtest::MundoPrograma m("2019",
                                 QString("INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2019');"
                                         "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, ANO, COMP, DATAE) VALUES "
                                         "('000001/19', '1', 20, '2019', '1', '2019-01-03');"
                                         "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECERRESP, "
                                         "PARECERRESPDOC, PARECERRESPTPDOC) VALUES (20, 1, 1, 'ANA', '%1', '%2');")
                                     .arg(documento, tipo));
        TFrmCorrigirParecerLicitacao frm;
        frm.FormShow();
        QCOMPARE(frm.CdsParecer.RecordCount(), 1);
        // This aparencia overload takes row, column and selected flag directly. The row is always
        // 0, because the grid holds just the one opinion.
        QCOMPARE(aparencia(*frm.Grid, 0, c.coluna, c.selecionada), c.esperado);
    }

    void itemBudgetLineMustExist()
    {
        orvtest::MundoPrograma m("2026", QString(Licitacoes) +
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DOTAC, CODLO) VALUES (30, 1, 'N', 100, '0201001');"
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DOTAC, CODLO) VALUES (31, 1, 'N', 100, '0301001');"
            "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA) VALUES ('10', 1, 'P1', 30);");
        TFrmLicitacaoItemFicha frm;
        frm.FormShow();
        QCOMPARE(frm.CdsItem.RecordCount(), 1);
        QVERIFY_THROWS_EXCEPTION(EAbort, escreve(frm.CdsItem, "FICHA", "99"));
        QCOMPARE(m.textos(), QStringList{"Aviso: Número de Ficha não Existe"});
        QCOMPARE(frm.CdsItem.FieldByName("FICHA")->AsInteger(), 30);
        frm.CdsItem.Cancel();

        // F2: the line chosen in the search, searched by its place.
        frm.mostraPesquisa = [](TFrmLocalizaDespesa &d) {
            d.FormShow();
            d.EdLocal->setText("03");
            d.BtnPesquisar->click();
            return d.CdsDespesa.RecordCount() == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        // The chosen line goes into the item, and the test posts before reading 31 back from the
        // table.
        frm.localizaFicha();
        frm.CdsItem.Post();
        QCOMPARE(gravado("SELECT FICHA FROM CADPROLIC WHERE NUMLIC = '10'"), QVariant(31));
    }

    void f2OnAnEmptyItemListOpensNoSearch()
    {
        // The tender fixture has no CADPROLIC rows, so the item list is empty.
        orvtest::MundoPrograma m("2026", Licitacoes);
        TFrmLicitacaoItemFicha frm;
        frm.FormShow();
        bool aberta = false;
        frm.mostraPesquisa = [&](TFrmLocalizaDespesa &) {
            aberta = true;
            return int(QDialog::Rejected);
        };
        // With nothing to locate, localizaFicha warns and never calls the hook, which the flag
        // proves.
        frm.localizaFicha();
        QVERIFY(!aberta);
        QCOMPARE(m.textos(), QStringList{"Aviso: Não existe registro para localizar!"});
    }
};

// The moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file.
ORV_TEST(TestCorrecaoLicitacao)
#include "tst_correcaolicitacao.moc"
