/*
 * Exercises the person register form TFrmPessoaAM and its search dialog TFrmLocPessoaAM against
 * seeded SQL. Each test builds its own orvtest::MundoPrograma from the seed scripts, drives the
 * form through its button handlers and typed keystrokes, and then checks the messages collected by
 * the fixture and the rows in PR_PESSOAAM. The import tests follow one order of calls:
 * CarregaImportacao fills CdsCad, then AlternaImportar, MarcaTodos and FiltraImportacao change
 * ticks or visibility, and Importar writes the ticked rows. The static TFrmPessoaAM::Localiza hook
 * replaces the search dialog and is reset after every test.
 */
#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/UPessoaAM.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Three people: one with state PR and a Curitiba code, one flagged ENVIADO 'S', and one with only
// a send date and no state. The client's state is SC. Doubled apostrophes are SQL escapes, so the
// stored name and address each hold one apostrophe, which the search tests look for.
const char *const Pessoas =
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EST) VALUES ('1', 'PREFEITURA', '2026', 'SC');"
    "INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4106902, 'CURITIBA', 'PR');"
    "INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4113700, 'LONDRINA', 'PR');"
    "INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4205407, 'FLORIANOPOLIS', 'SC');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "  VALUES (2, '11144477735', 'JOANA D''ÁVILA', 'RUA D''ÁGUA, 10', 4106902, 'PR', '80000-000');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, ENVIADO) VALUES (3, '11222333000181', 'CONSTRUTORA', 'AV. B', 'S');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, DTENVIO) VALUES (2, '12345678909', 'PEDRO', 'RUA C', "
    "'2026-02-01 00:00');";

// Suppliers: a company twice under one number, an invalid CPF, a person
// without postal code, an entity (never listed), a person already
// registered; and a payroll payee.
const char *const Fornecedores =
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODIF) VALUES (1, 'PREFEITURA', 14);"
    "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, CEP, UF, CODCIDADE) VALUES "
    "  (10, 1, '11.222.333/0001-81', 'ALFA', 'RUA A', '88000-000', 'SC', 4205407);"
    "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, CEP, UF, CODCIDADE) VALUES "
    "  (11, 1, '11222333000181', 'ALFA FILIAL', 'RUA A', '88000-000', 'SC', 4205407);"
    "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, CEP, UF, CODCIDADE) VALUES "
    "  (12, 2, '111.444.777-36', 'BETO', 'RUA B', '88000-001', 'SC', 4205407);"
    "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, CEP, UF, CODCIDADE) VALUES "
    "  (13, 2, '98765432100', 'CARLA', 'RUA C', NULL, 'SC', 4205407);"
    "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, CEP, UF, CODCIDADE) VALUES "
    "  (14, 1, '99888777000100', 'PREFEITURA', 'RUA P', '88000-002', 'SC', 4205407);"
    "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, ENDER, CEP, UF, CODCIDADE) VALUES "
    "  (15, 2, '123.456.789-09', 'PEDRO', 'RUA D', '88000-003', 'SC', 4205407);"
    "INSERT INTO DESPES_SERVPUB (DOC, NOME) VALUES ('529.982.247-25', 'FULANO');";

// "document|problem|tick" of each row of the import list, in document order.
QStringList lista(TClientDataSet &cad)
{
    QStringList l;
    // The loop leaves the cursor past the last row, so callers reposition with Locate or First
    // before reading a single row.
    for (cad.First(); !cad.Eof(); cad.Next())
        l << cad.FieldByName("CNPJCREDOR")->AsString() + "|" + cad.FieldByName("PROBLEMA")->AsString() + "|" +
                 cad.FieldByName("IMPORTAR")->AsString();
    // Sorting makes the comparison independent of the dataset's row order, so the expected lists
    // are written in sorted order.
    l.sort();
    return l;
}

void digita(TDBEdit *e, const QString &texto)
{
    // Selecting first makes the typed text replace whatever the edit holds instead of being
    // appended.
    e->selectAll();
    // Real key clicks go through the edit's own input handling, which is what reduces a punctuated
    // document to its digits in the first test.
    QTest::keyClicks(e, texto);
}

}  // namespace

class TestPessoaAM : public QObject {
    Q_OBJECT
private slots:
    // Localiza is static, so a hook installed by one test would otherwise still answer in the next
    // test.
    void cleanup() { TFrmPessoaAM::Localiza = nullptr; }

    // Every blank field has its own message, in the form's order; an
    // existing type and number is refused after them.
    void confirmingChecksTheFields()
    {
        orvtest::MundoPrograma m("2026", Pessoas);
        TFrmPessoaAM frm;
        frm.FormShow();
        frm.BtnInserirClick();
        frm.btnOKClick();
        QCOMPARE(m.textos(), (QStringList{"Aviso: Tipo de documento não pode ser vazio", "Aviso: Documento não pode ser vazio",
                                          "Aviso: Endereço não pode ser vazio", "Aviso: Nome não pode ser vazio",
                                          "Aviso: UF não pode ser vazio", "Aviso: CEP não pode ser vazio",
                                          "Aviso: IBGE não pode ser vazio"}));
        // A refused confirm keeps the record in insert mode so the user can fill in the missing
        // fields.
        QCOMPARE(frm.CdsPessoa.State(), dsInsert);
        m.dialogs.shown.clear();
        digita(frm.Edit("TIPODOC"), "2");
        digita(frm.Edit("DOC"), "111.444.777-35");  // only the digits are taken
        QCOMPARE(frm.Edit("DOC")->text(), QStringLiteral("11144477735"));
        digita(frm.Edit("NOME"), "Outra");
        frm.btnOKClick();
        // contains is used because the still-blank fields raise their own warnings before the
        // duplicate check. Type 2 with 11144477735 matches the seeded person, so the row count
        // stays at 3.
        QVERIFY(m.textos().contains("Aviso: Tipo de documento e Nº de documento já existe na base de dados!"));
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_PESSOAAM").toInt(), 3);
    }

    void insertingAPersonWritesItInCapitals()
    {
        orvtest::MundoPrograma m("2026", Pessoas);
        TFrmPessoaAM frm;
        frm.FormShow();
        frm.BtnInserirClick();
        digita(frm.Edit("TIPODOC"), "2");
        digita(frm.Edit("DOC"), "98765432100");
        digita(frm.Edit("NOME"), "maria d'agua");
        digita(frm.Edit("ENDERECO"), "rua x");
        digita(frm.Edit("CEP"), "88000-000");
        // State and city code are set on the dataset fields directly instead of through
        // keystrokes.
        frm.CdsPessoa.FieldByName("UF")->setAsString("SC");
        frm.CdsPessoa.FieldByName("IBGE")->setAsInteger(4205407);
        frm.btnOKClick();
        // A successful save shows only this message, which has an empty caption.
        QCOMPARE(m.textos(), QStringList{": Salvo com sucesso!"});
        QCOMPARE(DM->Conexao.selectValue("SELECT NOME FROM PR_PESSOAAM WHERE DOC = '98765432100'").toString(),
                 QStringLiteral("MARIA D'AGUA"));
        // After saving, the form is back to browsing: insert is enabled again and confirm is
        // disabled.
        QVERIFY(frm.BtnInserir->isEnabled());
        QVERIFY(!frm.btnOK->isEnabled());
    }

    // A person already written to a layout file is never deleted.
    void deletingAPerson_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("excluido");
        const QString recusa = "Atenção: Registro não pode ser excluído!\rRegistro já foi gravado em arquivo gerado para validação.";
        // Either ENVIADO 'S' or a filled DTENVIO blocks deletion. The refusal is the only message,
        // so the confirmation question is never asked.
        QTest::newRow("sent") << "11222333000181" << QStringList{recusa} << false;
        QTest::newRow("with a send date") << "12345678909" << QStringList{recusa} << false;
        QTest::newRow("never sent")
            << "11144477735"
            << QStringList{"Estornar: Confirma a Exclusão do Registro Selecionado?", "Atenção: Registro Excluído com Sucesso"}
            << true;
    }
    void deletingAPerson()
    {
        QFETCH(QString, doc);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, excluido);
        orvtest::MundoPrograma m("2026", Pessoas);
        TFrmPessoaAM frm;
        frm.FormShow();
        QVERIFY(frm.CdsPessoa.Locate("DOC", doc));
        // Every question is answered yes, so only the form's own check can keep a row.
        m.dialogs.defaultAnswer = ui::mrYes;
        frm.BtnExcluirClick();
        QCOMPARE(m.textos(), mensagens);
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_PESSOAAM WHERE DOC = ?", {doc}).toInt(), excluido ? 0 : 1);
    }

    // The cities follow the person's state, or the client's without one.
    void citiesFollowThePersonsState()
    {
        orvtest::MundoPrograma m("2026", Pessoas);
        TFrmPessoaAM frm;
        frm.FormShow();
        QVERIFY(frm.CdsPessoa.Locate("DOC", "11144477735"));
        // The first person is in PR, and two seeded cities are in PR.
        QCOMPARE(frm.cdsIBGE.RecordCount(), 2);
        QCOMPARE(frm.LkIBGE->currentText(), QStringLiteral("CURITIBA"));
        QVERIFY(frm.CdsPessoa.Locate("DOC", "12345678909"));
        // Pedro has no state, so the client's SC applies and only Florianópolis remains.
        QCOMPARE(frm.cdsIBGE.RecordCount(), 1);
        QCOMPARE(frm.cdsIBGE.FieldByName("NOMECIDADE")->AsString(), QStringLiteral("FLORIANOPOLIS"));
    }

    // The search text reaches the filter quoted: apostrophes search.
    void searchDialogFilters_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        // Column 0 searches the document, 1 the name and 2 the address. The lowercase text still
        // finds the uppercase stored name.
        QTest::newRow("name with an apostrophe") << 1 << "d'ávila" << 1;
        QTest::newRow("address with an apostrophe") << 2 << "RUA D'ÁGUA" << 1;
        // All three seeded documents start with 1. A blank search text applies no filter.
        QTest::newRow("document prefix") << 0 << "1" << 3;
        QTest::newRow("a letter in the document") << 0 << "A" << 0;
        QTest::newRow("blank shows all") << 1 << "  " << 3;
    }
    void searchDialogFilters()
    {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        orvtest::MundoPrograma m("2026", Pessoas);
        TFrmLocPessoaAM loc;
        loc.FormShow();
        loc.CbLocalizar->setCurrentIndex(coluna);
        // Setting the text alone refilters CdsLoc; no search button is pressed.
        loc.EdLocalizar->setText(texto);
        QCOMPARE(loc.CdsLoc.RecordCount(), linhas);
    }

    // Enter in the search edit confirms the person the grid shows.
    void enterInTheSearchConfirms()
    {
        orvtest::MundoPrograma m("2026", Pessoas);
        TFrmLocPessoaAM loc;
        loc.show();
        loc.FormShow();
        loc.CbLocalizar->setCurrentIndex(1);
        loc.EdLocalizar->setText(QStringLiteral("d'ávila"));
        QTest::keyClick(loc.EdLocalizar, Qt::Key_Return);
        // The dialog is accepted, and its filter still holds the single matching row.
        QCOMPARE(loc.result(), int(QDialog::Accepted));
        QCOMPARE(loc.CdsLoc.RecordCount(), 1);
    }

    // The list marks each row's problem; the toggle-all box leaves the
    // repeated documents and the imported person alone; the import writes
    // the ticked rows.
    void importingSuppliersWithRepeatedDocuments()
    {
        orvtest::MundoPrograma m("2026", QString(Pessoas) + Fornecedores);
        TFrmPessoaAM frm;
        frm.FormShow();
        frm.CarregaImportacao("DE");
        // Entity code 14 is the client's own CODIF, so it is missing from the list. Both ALFA rows
        // keep the same digits, and only one of them carries D. Rows marked B are the ones with no
        // postal code in the data.
        QCOMPARE(lista(frm.CdsCad), (QStringList{"11144477736|I|N", "11222333000181|D|N", "11222333000181||N",
                                                 "12345678909||N", "98765432100|B|N"}));
        QVERIFY(frm.CdsCad.Locate("CNPJCREDOR", "12345678909"));
        // Pedro is already in PR_PESSOAAM, so the row is flagged as imported and has no problem
        // code.
        QCOMPARE(frm.CdsCad.FieldByName("IMPORTADO")->AsString(), QStringLiteral("S"));
        // Toggling an already-imported row shows an IMPORTANTE! dialog and leaves the tick at N.
        frm.AlternaImportar();
        QCOMPARE(m.dialogs.shown.last().caption, QStringLiteral("IMPORTANTE!"));
        QCOMPARE(frm.CdsCad.FieldByName("IMPORTAR")->AsString(), QStringLiteral("N"));

        frm.MarcaTodos(true);
        QCOMPARE(lista(frm.CdsCad), (QStringList{"11144477736|I|S", "11222333000181|D|N", "11222333000181||N",
                                                 "12345678909||N", "98765432100|B|S"}));
        // The filter leaves only the two ALFA rows visible, and neither is ticked.
        frm.FiltraImportacao("", "alfa");
        QCOMPARE(frm.CdsCad.RecordCount(), 2);
        m.dialogs.shown.clear();
        frm.Importar();
        QCOMPARE(m.textos(), QStringList{": Salvo com sucesso!"});
        // The count goes from 3 to 5, so the two hidden ticked rows are still written: the import
        // does not depend on the visible filter.
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_PESSOAAM").toInt(), 5);
        // The postal code is stored as digits only. Suppliers are stored with FOLHA_INCORP N, and
        // CODTIP 2 becomes TIPODOC 2.
        QCOMPARE(DM->Conexao.selectValue("SELECT CEP || '|' || FOLHA_INCORP || '|' || TIPODOC || '|' || IBGE FROM "
                                         "PR_PESSOAAM WHERE DOC = '11144477736'").toString(),
                 QStringLiteral("88000001|N|2|4205407"));
        // The import list is closed once the import finishes.
        QVERIFY(!frm.CdsCad.Active());
    }

    void payrollPayeesAreImportedFromThePayroll()
    {
        orvtest::MundoPrograma m("2026", QString(Pessoas) + Fornecedores);
        TFrmPessoaAM frm;
        frm.FormShow();
        frm.CarregaImportacao("FE");
        // The payroll table has only a document and a name. The document arrives as digits, and
        // the missing postal code gives B.
        QCOMPARE(lista(frm.CdsCad), QStringList{"52998224725|B|N"});
        frm.CdsCad.First();
        // Unlike the imported supplier earlier, this row is not yet registered, so toggling ticks
        // it.
        frm.AlternaImportar();
        frm.Importar();
        // People taken from the payroll are marked S, while suppliers are marked N.
        QCOMPARE(DM->Conexao.selectValue("SELECT FOLHA_INCORP FROM PR_PESSOAAM WHERE DOC = '52998224725'").toString(),
                 QStringLiteral("S"));
    }

    // Every source register's list loads.
    void everySourceLoads()
    {
        orvtest::MundoPrograma m("2026", QString(Pessoas) + Fornecedores);
        TFrmPessoaAM frm;
        frm.FormShow();
        for (const QString &origem : TFrmPessoaAM::OrigensImportacao) {
            // Messages are cleared on each pass so the check sees only this source's messages.
            m.dialogs.shown.clear();
            try {
                frm.CarregaImportacao(origem);
            } catch (const std::exception &e) {
                // An exception becomes a test failure that names the source that threw it.
                QFAIL(qPrintable(origem + ": " + QString::fromUtf8(e.what())));
            }
            // A source loads correctly either by opening CdsCad or by showing exactly one "nothing
            // to import" warning.
            QVERIFY2(frm.CdsCad.Active() || m.textos() == QStringList{"Aviso: Não existe registro para importação."},
                     qPrintable(origem));
        }
    }

    void locateMovesToTheChosenPerson()
    {
        orvtest::MundoPrograma m("2026", Pessoas);
        TFrmPessoaAM frm;
        frm.FormShow();
        // The hook returns a document type and number in place of the search dialog's choice.
        TFrmPessoaAM::Localiza = [] { return std::optional<std::pair<int, QString>>({2, QStringLiteral("12345678909")}); };
        frm.BtnLocalizarClick();
        QCOMPARE(frm.CdsPessoa.FieldByName("NOME")->AsString(), QStringLiteral("PEDRO"));
    }
};

ORV_TEST(TestPessoaAM)
#include "tst_pessoaam.moc"
