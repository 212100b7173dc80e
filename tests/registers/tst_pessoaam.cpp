#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/UPessoaAM.h"

#include <QLineEdit>
#include <QTest>

namespace {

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

void digita(TDBEdit *e, const QString &texto)
{
    e->selectAll();
    QTest::keyClicks(e, texto);
}

}  // namespace

class TestPessoaAM : public QObject {
    Q_OBJECT
private slots:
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
        QCOMPARE(frm.CdsPessoa.State(), dsInsert);
        m.dialogs.shown.clear();
        digita(frm.Edit("TIPODOC"), "2");
        digita(frm.Edit("DOC"), "111.444.777-35");  // only the digits are taken
        QCOMPARE(frm.Edit("DOC")->text(), QStringLiteral("11144477735"));
        digita(frm.Edit("NOME"), "Outra");
        frm.btnOKClick();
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
        frm.CdsPessoa.FieldByName("UF")->setAsString("SC");
        frm.CdsPessoa.FieldByName("IBGE")->setAsInteger(4205407);
        frm.btnOKClick();
        QCOMPARE(m.textos(), QStringList{": Salvo com sucesso!"});
        QCOMPARE(DM->Conexao.selectValue("SELECT NOME FROM PR_PESSOAAM WHERE DOC = '98765432100'").toString(),
                 QStringLiteral("MARIA D'AGUA"));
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
        QCOMPARE(frm.cdsIBGE.RecordCount(), 2);
        QCOMPARE(frm.LkIBGE->currentText(), QStringLiteral("CURITIBA"));
        QVERIFY(frm.CdsPessoa.Locate("DOC", "12345678909"));
        QCOMPARE(frm.cdsIBGE.RecordCount(), 1);
        QCOMPARE(frm.cdsIBGE.FieldByName("NOMECIDADE")->AsString(), QStringLiteral("FLORIANOPOLIS"));
    }

    // The search text reaches the filter quoted: apostrophes search.
    void searchDialogFilters_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::newRow("name with an apostrophe") << 1 << "d'ávila" << 1;
        QTest::newRow("address with an apostrophe") << 2 << "RUA D'ÁGUA" << 1;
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
        loc.EdLocalizar->setText(texto);
        QCOMPARE(loc.CdsLoc.RecordCount(), linhas);
    }

    void locateMovesToTheChosenPerson()
    {
        orvtest::MundoPrograma m("2026", Pessoas);
        TFrmPessoaAM frm;
        frm.FormShow();
        TFrmPessoaAM::Localiza = [] { return std::optional<std::pair<int, QString>>({2, QStringLiteral("12345678909")}); };
        frm.BtnLocalizarClick();
        QCOMPARE(frm.CdsPessoa.FieldByName("NOME")->AsString(), QStringLiteral("PEDRO"));
    }
};

ORV_TEST(TestPessoaAM)
#include "tst_pessoaam.moc"
