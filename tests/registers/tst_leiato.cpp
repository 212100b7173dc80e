#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/OpenTransactions.h"
#include "platform/ui/DataControls.h"
#include "core/uAppException.h"
#include "registers/Edicao.h"
#include "registers/ULeiAto.h"
#include "registers/ULeiDiarias.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {

// While the key-violation refusal is shown: how many transactions this
// station holds open, then whether another station's write of `sql`, which
// does not wait on locks, goes through ("gravou") or meets a held row.
std::function<void(const ui::Box &)> gravaDuranteARecusa(db::Connection &outra, const QString &sql,
                                                         QStringList &visto)
{
    db::holdsAcrossDialogs(outra);
    return [&outra, sql, &visto](const ui::Box &b) {
        if (!b.text.contains("Violação de Chave Primária"))
            return;
        visto << QString::number(db::openTransactions());
        outra.StartTransaction(false);
        try {
            outra.ExecSQL(sql);
            outra.Commit();
            visto << "gravou";
        } catch (const db::DbError &e) {
            outra.Rollback();
            visto << e.message();
        }
    };
}

// The registers that cite laws, in the order the rebuild reads them: the
// budget law cited with its year, two plan laws, a credit decree with its
// authorising law, a resolution fixing the agents' subsidies (scope 59), a
// debt law cited as "123/2015" and one whose number is not a number.
const char *const Fontes =
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');"
    "INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO) VALUES ('55/2025', '2025-11-20', '2025-11-22');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, LEI, DTLEI, DTPUBL) "
    "VALUES (10, 'PPA', '2026', '100', '2025-08-01', '2025-08-03');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, LEI, DTLEI, DTPUBL) "
    "VALUES (11, 'LDO', '2026', '101', '2025-07-01', '2025-07-02');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DECRETONUM, DECRETOTIPO, DTLEI, DATAPUB) "
    "VALUES (7, '60', '7', 'D', '2026-02-01', '2026-02-02');"
    "INSERT INTO CAD_LEISDIVERSAS (CODLEI, ANOINI, LEI, TIPO_ANEXO, MODULO, DTLEI, DTPUB) "
    "VALUES (3, '2026', '77', 9, '59', '2026-01-05', '2026-01-10');"
    "INSERT INTO DIVIDA (NDIV, LEI, LEI_DATA) VALUES (1, '123/2015', '2015-05-05');"
    "INSERT INTO DIVIDA (NDIV, LEI, LEI_DATA) VALUES (2, 'LC-9', '2015-06-06');";

// An act as "TB|DRAV_CODIGO|DRAV_LEIATO|TIPO_COD|ESCOPO_COD|ANOINICIAL|EXCLUIDO_VESPRA|ENVIADO_TCE" by code.
QMap<int, QString> atos()
{
    QMap<int, QString> r;
    const db::ResultTable t =
        db::selectAll(DM->Conexao, "SELECT CODIGO, TB, DRAV_CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, ANOINICIAL, "
                                   "EXCLUIDO_VESPRA, ENVIADO_TCE FROM PR_LEIATO ORDER BY CODIGO");
    for (const auto &l : t.rows) {
        QStringList c;
        for (size_t i = 1; i < l.size(); ++i)
            c << l[i].toString().trimmed();
        r.insert(l[0].toInt(), c.join('|'));
    }
    return r;
}

// The publications as "COD_LEIATO|DT_PUBL|COD_ORGAO".
QStringList publicacoes()
{
    QStringList r;
    const db::ResultTable t = db::selectAll(
        DM->Conexao,
        "SELECT COD_LEIATO, DT_PUBL, COD_ORGAO FROM PR_PUBLICACAO_ORGAO_OFICIAL ORDER BY COD_LEIATO, CODIGO");
    for (const auto &l : t.rows)
        r << l[0].toString() + "|" + l[1].toDate().toString(Qt::ISODate) + "|" + l[2].toString();
    return r;
}

void exec(const QString &sql)
{
    DM->Conexao.ExecSQL(sql);
}

const QMap<int, QString> Construidos{
    {1, "PARAMORC|55|55/2025|1|3|2026|N|"},
    {2, "PPA_CADASTRO|10|100|1|1|2026|N|"},
    {3, "PPA_CADASTRO|11|101|1|2|2026|N|"},
    {4, "CADDECRETO|7|60|1|21|2026|N|"},
    {5, "CADDECRETO|7|7|3|21|2026|N|"},
    {6, "CAD_LEISDIVERSAS|3|77|5|59|2026|N|"},
    {7, "CADDIVIDA_FUNDADA|123|123|1|64|2026|N|"},
};

}  // namespace

class TestLeiAto : public QObject {
    Q_OBJECT
private slots:
    // The first showing on an empty register builds it: codes from 1 in the
    // order of the registers; a law whose code is not a number is reported
    // and the others are written.
    void firstShowingBuildsTheRegister()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();
        QCOMPARE(atos(), Construidos);
        QCOMPARE(m.textos().size(), 1);
        QVERIFY2(m.textos()[0].contains("LC-9"), qPrintable(m.textos()[0]));
        QCOMPARE(frm.CdsLeiAto.RecordCount(), 7);
        QCOMPARE(frm.CbCad->count(), 6);  // "Todos" and five registers
        QCOMPARE(frm.CbTipo->itemText(1), QStringLiteral("001 - Lei Ordinária"));
    }

    // A miscellaneous law's attachment type and scope give the act its type
    // and scope texts; a code the register does not name leaves the text
    // null, on the first rebuild and on every later one.
    void miscellaneousLawTexts_data()
    {
        QTest::addColumn<int>("tipoAnexo");
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QVariant>("escopo");
        QTest::newRow("lei, PMS") << 1 << "4" << QVariant("Lei") << QVariant("PMS - Plano Municipal de Saúde");
        QTest::newRow("planilha, obras") << 105 << "38" << QVariant("Planilha Orçamentária Contratada")
                                         << QVariant("Orçamentos de Obras Públicas");
        // The type text of 65 characters is stored by its first 50.
        QTest::newRow("orçamento base, tipo longo") << 104 << "38"
                                                  << QVariant("Orçamento base (execução direta) ou do edital (exe")
                                                  << QVariant("Orçamentos de Obras Públicas");
        QTest::newRow("tipo 3, escopo 8") << 3 << "8" << QVariant() << QVariant();
        QTest::newRow("tipo 110, escopo vazio") << 110 << "" << QVariant() << QVariant();
    }
    void miscellaneousLawTexts()
    {
        QFETCH(int, tipoAnexo);
        QFETCH(QString, modulo);
        QFETCH(QVariant, tipo);
        QFETCH(QVariant, escopo);
        orvtest::MundoPrograma m("2026", "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'P', '2026');");
        DM->Conexao.ExecSQL("INSERT INTO CAD_LEISDIVERSAS (CODLEI, ANOINI, LEI, TIPO_ANEXO, MODULO, DTLEI) "
                            "VALUES (3, '2026', '77', ?, ?, '2026-01-05')",
                            {tipoAnexo, modulo});
        TFrmLeiAto frm;
        frm.FormShow();
        for (int vez = 1; vez <= 2; ++vez) {
            const db::ResultTable t = db::selectAll(DM->Conexao, "SELECT TIPO, ESCOPO FROM PR_LEIATO");
            QCOMPARE(t.rows.size(), size_t(1));
            QCOMPARE(t.rows[0][0].isNull(), tipo.isNull());
            QCOMPARE(t.rows[0][1].isNull(), escopo.isNull());
            if (!tipo.isNull())
                QCOMPARE(t.rows[0][0].toString(), tipo.toString());
            if (!escopo.isNull())
                QCOMPARE(t.rows[0][1].toString(), escopo.toString());
            frm.BtnAtualizarClick();
        }
    }

    // An act keeps its code and flags while its source key stays; a new
    // number is a new act (the old one stays); a plan law gone from the
    // plan register goes with its publications; a deleted act's code is
    // never given again.
    void rebuildKeepsCodesAndFlags()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();
        exec("UPDATE PR_LEIATO SET ENVIADO_TCE = 'S', EXCLUIDO_VESPRA = NULL WHERE CODIGO = 2");
        exec("UPDATE PPA_CADASTRO SET DTLEI = '2025-09-09' WHERE CODLEI = 10");
        exec("UPDATE PPA_CADASTRO SET LEI = '102' WHERE CODLEI = 11");
        exec("DELETE FROM PR_LEIATO WHERE CODIGO = 7");
        exec("INSERT INTO PR_PUBLICACAO_ORGAO_OFICIAL (CODIGO, COD_LEIATO, DT_PUBL) VALUES (0, 3, '2025-07-02')");
        frm.BtnAtualizarClick();
        QMap<int, QString> esperado = Construidos;
        esperado[2] = "PPA_CADASTRO|10|100|1|1|2026|N|S";
        esperado[8] = "PPA_CADASTRO|11|102|1|2|2026|N|";
        esperado[9] = "CADDIVIDA_FUNDADA|123|123|1|64|2026|N|";
        esperado.remove(7);
        QCOMPARE(atos(), esperado);
        QCOMPARE(DM->Conexao.selectValue("SELECT DTLEI FROM PR_LEIATO WHERE CODIGO = 2").toDate(), QDate(2025, 9, 9));

        exec("DELETE FROM PPA_CADASTRO WHERE CODLEI = 11");
        frm.BtnAtualizarClick();
        esperado.remove(3);
        esperado.remove(8);
        QCOMPARE(atos(), esperado);
        QVERIFY(!publicacoes().join(' ').contains("3|2025-07-02"));
    }

    // Each act's first publication takes its register's date, once.
    void publicationsFollowTheRegisters()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();
        frm.BtnAtualizarClick();
        const QStringList primeira{"1|2025-11-22|", "2|2025-08-03|", "3|2025-07-02|",
                                   "4|2026-02-02|", "5|2026-02-02|", "6|2026-01-10|"};
        QCOMPARE(publicacoes(), primeira);
        exec("UPDATE PARAMORC SET DTPUBLICACAO = '2025-11-30'");
        frm.BtnAtualizarClick();
        QStringList depois = primeira;
        depois[0] = "1|2025-11-30|";
        QCOMPARE(publicacoes(), depois);
    }

    // The per-diem laws file adds its laws; a law number that is not a
    // number is reported and the rebuild goes on.
    void perDiemLawsComeFromTheirFile()
    {
        orvtest::MundoPrograma m("2026", "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'P', '2026');");
        {
            TFrmLeiDiarias diarias;
            diarias.FormShow();
            auto &ds = diarias.CdsLeiDiarias;
            // A file kept from before the form refused letters in the number.
            ds.FieldByName("Lei")->OnValidate = nullptr;
            for (const char *lei : {"12", "X1"}) {
                ds.Append();
                ds.FieldByName("Lei")->setAsString(lei);
                ds.FieldByName("AnoLei")->setAsString("2025");
                ds.FieldByName("Data")->setAsString("10/02/2025");
                ds.FieldByName("DataPubLei")->setAsString("12/02/2025");
                ds.FieldByName("TipoLei")->setAsString("1 - Autorização de Diária");
                ds.FieldByName("TipoDocumento")->setAsString("3 - Decreto");
                ds.Post();
            }
            diarias.BtnOkClick();
        }
        m.dialogs.shown.clear();
        TFrmLeiAto frm;
        frm.FormShow();
        frm.Publicacao_Atualiza();
        QCOMPARE(atos(), (QMap<int, QString>{{1, "ORVANDEL_DIARIAS|12|12|3|19|2026|N|"}}));
        QCOMPARE(DM->Conexao.selectValue("SELECT TIPO FROM PR_LEIATO").toString(), QStringLiteral("Decreto"));
        QCOMPARE(publicacoes(), QStringList{"1|2025-02-12|"});
        QCOMPARE(m.textos().size(), 2);  // the law "X1", once per rebuild
        QVERIFY(m.textos()[0].contains("X1"));
    }

    // "&Excluir" deletes the law with all its publications; "no" keeps both.
    void deleteTakesThePublicationsAlong()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();
        for (const char *data : {"2026-01-01", "2026-01-02", "2026-01-03"})
            exec(QString("INSERT INTO PR_PUBLICACAO_ORGAO_OFICIAL (CODIGO, COD_LEIATO, DT_PUBL) VALUES (0, 2, '%1')")
                     .arg(data));
        exec("INSERT INTO PR_PUBLICACAO_ORGAO_OFICIAL (CODIGO, COD_LEIATO, DT_PUBL) VALUES (0, 3, '2026-01-04')");
        QVERIFY(frm.CdsLeiAto.Locate("CODIGO", 2));
        m.dialogs.answers.enqueue(ui::mrNo);
        frm.BtnExcluirClick();
        QCOMPARE(publicacoes().size(), 4);
        m.dialogs.answers.enqueue(ui::mrYes);
        QVERIFY(frm.CdsLeiAto.Locate("CODIGO", 2));
        QCOMPARE(frm.CdsPublOrgao.RecordCount(), 3);
        frm.BtnExcluirClick();
        QCOMPARE(publicacoes(), QStringList{"3|2026-01-04|"});
        QVERIFY(!atos().contains(2));
        QCOMPARE(m.textos().last(), QStringLiteral("Atenção: Registro Excluído com Sucesso"));
    }

    void search_data()
    {
        QTest::addColumn<int>("cad");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("lei");
        QTest::addColumn<QList<int>>("codigos");
        QTest::newRow("everything") << 0 << ""
                                    << "" << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("a register") << 1 << ""
                                    << "" << QList<int>{4, 5};  // CADDECRETO
        QTest::newRow("register and number") << 1 << ""
                                             << "7" << QList<int>{5};
        QTest::newRow("source code") << 0 << " 10 "
                                     << "" << QList<int>{2};
        QTest::newRow("a letter in the code") << 0 << "1A"
                                              << "" << QList<int>{};
        QTest::newRow("a quote in the number") << 0 << ""
                                               << "D'ÁVILA" << QList<int>{};
    }
    void search()
    {
        QFETCH(int, cad);
        QFETCH(QString, codigo);
        QFETCH(QString, lei);
        QFETCH(QList<int>, codigos);
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();
        frm.CbCad->setCurrentIndex(cad);
        frm.EdDravCodigo->setText(codigo);
        frm.EdDravLeiAto->setText(lei);
        frm.Pesquisar();
        QList<int> vistos;
        for (frm.CdsLeiAto.First(); !frm.CdsLeiAto.Eof(); frm.CdsLeiAto.Next())
            vistos << frm.CdsLeiAto.FieldByName("CODIGO")->AsInteger();
        QCOMPARE(vistos, codigos);
    }

    // A new code asks first: "no" keeps the old one; "yes" writes it and the
    // law's publications follow it.
    void changingTheCodeAsksAndTakesThePublications()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();
        m.dialogs.shown.clear();  // the debt law whose number is not a number
        exec("INSERT INTO PR_PUBLICACAO_ORGAO_OFICIAL (CODIGO, COD_LEIATO, DT_PUBL) VALUES (0, 2, '2026-01-01')");
        QVERIFY(frm.CdsLeiAto.Locate("CODIGO", 2));
        frm.CdsLeiAto.Edit();
        m.dialogs.answers.enqueue(ui::mrNo);
        QVERIFY_THROWS_EXCEPTION(EAbort, frm.CdsLeiAto.FieldByName("CODIGO")->setAsInteger(50));
        QCOMPARE(frm.CdsLeiAto.FieldByName("CODIGO")->AsInteger(), 2);
        m.dialogs.answers.enqueue(ui::mrYes);
        frm.CdsLeiAto.FieldByName("CODIGO")->setAsInteger(50);
        frm.CdsLeiAto.Post();
        QVERIFY(atos().contains(50) && !atos().contains(2));
        QCOMPARE(publicacoes(), QStringList{"50|2026-01-01|"});
        QCOMPARE(m.textos(), (QStringList{"IMPORTANTE: Deseja realmente alterar o Código de Controle da Lei",
                                          "IMPORTANTE: Deseja realmente alterar o Código de Controle da Lei"}));
    }

    // Toggle-all changes every row in view, also when the grid is sorted
    // by the flag itself; the rows outside the filter keep theirs.
    void toggleAllChangesTheRowsInView()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();
        m.dialogs.shown.clear();  // the debt law whose number is not a number
        frm.CdsLeiAto.setIndexFieldNames("ENVIADO_TCE");
        frm.CbCad->setCurrentIndex(5);  // PPA_CADASTRO
        frm.Pesquisar();
        m.dialogs.answers.enqueue(ui::mrYes);
        frm.ChkTodos->click();
        QCOMPARE(DM->Conexao
                     .selectValue("SELECT LIST(CODIGO) FROM (SELECT CODIGO FROM PR_LEIATO WHERE ENVIADO_TCE = "
                                  "'S' ORDER BY CODIGO)")
                     .toString(),
                 QStringLiteral("2,3"));
        QCOMPARE(m.dialogs.shown[0].caption, QStringLiteral("IMPORTANTE"));
        QVERIFY(m.dialogs.shown[0].text.startsWith("Você está prestes a modificar a condição de envio"));
        m.dialogs.answers.enqueue(ui::mrNo);
        frm.ChkTodos->click();
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S'").toInt(), 2);
    }

    // A publication needs an existing organ and a date; the organ's entity
    // and name come with it, and the database gives it its key.
    void publicationRules()
    {
        orvtest::MundoPrograma m(
            "2026", QString(Fontes) + "INSERT INTO DESFOR (CODIF, NOME) VALUES (5, 'DIARIO D''OESTE');"
                                      "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, CODIF) VALUES (1, '101', 5);");
        TFrmLeiAto frm;
        frm.FormShow();
        m.dialogs.shown.clear();  // the debt law whose number is not a number
        QVERIFY(frm.CdsLeiAto.Locate("CODIGO", 4));
        auto &p = frm.CdsPublOrgao;
        p.Append();
        QVERIFY_THROWS_EXCEPTION(EAbort, p.Post());
        QVERIFY_THROWS_EXCEPTION(EAbort, p.FieldByName("COD_ORGAO")->setAsInteger(9));
        p.FieldByName("COD_ORGAO")->setAsInteger(1);
        QCOMPARE(p.FieldByName("NOME")->AsString(), QStringLiteral("DIARIO D'OESTE"));
        QVERIFY_THROWS_EXCEPTION(EAbort, p.Post());
        p.FieldByName("DT_PUBL")->setAsString("05/02/2026");
        p.Post();
        QCOMPARE(m.textos(),
                 (QStringList{"Aviso: Informe o código do Órgão Oficial!\rO Cadastro fica em Orvandel >> Módulo "
                              "Cadastros >> Órgão Oficial",
                              "Aviso: Órgão Oficial não existe!\rInforme no Orvandel >> Módulo Cadastros >> Órgão "
                              "Oficial",
                              "Aviso: Informe a Data de Publicação!\rO Cadastro fica em Orvandel >> Módulo "
                              "Cadastros >> Órgão Oficial"}));
        QCOMPARE(publicacoes(), QStringList{"4|2026-02-05|1"});
        QCOMPARE(DM->Conexao.selectValue("SELECT IDPESSOA FROM PR_PUBLICACAO_ORGAO_OFICIAL").toInt(), 101);
        QTRY_VERIFY(p.FieldByName("CODIGO")->AsInteger() > 0);
    }

    // The demo's acts are what the rebuild makes of its registers and of
    // its per-diem laws file: "Atualizar Dados" reports nothing and adds no
    // act, so the next run sends nothing new.
    void theDemoRegisterIsWhatTheRebuildMakes()
    {
        orvtest::MundoPrograma m("2026", orvtest::demoCompleto());
        orvtest::instalaLeiDiarias(m.pasta.dados);
        const QMap<int, QString> antes = atos();
        TFrmLeiAto frm;
        frm.FormShow();
        frm.BtnAtualizarClick();
        QCOMPARE(m.textos(), QStringList());
        QCOMPARE(atos(), antes);
    }

    // A save the database refuses tells the user only once its transaction
    // is over: while the refusal waits for an answer, another station saves
    // the same law at once (a transaction that does not wait on locks fails
    // at once instead), and nothing is held by this one.
    void theRefusalIsShownAfterTheSaveEnds()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();
        m.dialogs.shown.clear();  // the debt law whose number is not a number
        // Law 2 takes law 3's code: refused when posted, pending for the save.
        QVERIFY(frm.CdsLeiAto.Locate("CODIGO", 2));
        frm.CdsLeiAto.Edit();
        m.dialogs.answers.enqueue(ui::mrYes);
        frm.CdsLeiAto.FieldByName("CODIGO")->setAsInteger(3);
        frm.CdsLeiAto.Post();
        QCOMPARE(frm.CdsLeiAto.ChangeCount(), 1);
        m.dialogs.shown.clear();

        db::Connection outra(DM->Conexao.DatabaseName, DM->Conexao.Settings);
        QStringList duranteACaixa;
        m.dialogs.onShow = gravaDuranteARecusa(outra, "UPDATE PR_LEIATO SET ENVIADO_TCE = 'S' WHERE CODIGO IN (2, 3)", duranteACaixa);
        frm.BtnConfirmarClick();
        QCOMPARE(duranteACaixa, (QStringList{"0", "gravou"}));
        QCOMPARE(m.dialogs.shownInTransaction.size(), 0);
        QCOMPARE(m.dialogs.shown.size(), 2);
        QVERIFY(m.dialogs.shown[0].text.contains("Violação de Chave Primária"));
        QVERIFY(m.dialogs.shown[1].text.startsWith("Erro ao Gravar o Registro!"));
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S'").toInt(), 2);
    }

    // The counted save of two datasets, the first written and the second
    // refused: the form's handler tells the refusal after the rollback, so
    // another station saves the first one's row at once while the box
    // waits (its transaction does not wait on locks: a held row fails it).
    void theCountedSaveHoldsNothingWhileItTells()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();  // builds the register
        m.dialogs.shown.clear();
        auto abre = [](TClientDataSet &ds) {
            ds.Connection = &DM->Conexao;
            ds.setCommandText("SELECT * FROM PR_LEIATO WHERE CODIGO IN (1, 2)");
            ds.ProviderTable = "PR_LEIATO";
            ds.KeyFields = "CODIGO";
            ds.UpdateMode = upWhereKeyOnly;  // the other station's flag is no conflict
            ds.Open();
        };
        TClientDataSet escrito, recusado;
        abre(escrito);
        abre(recusado);
        recusado.OnReconcileError = [](TClientDataSet &, const EReconcileError &e, TUpdateKind, TReconcileAction &a) {
            Tratar_Erro(e.message());
            a = raSkip;
        };
        QVERIFY(escrito.Locate("CODIGO", 1));
        escrito.Edit();
        escrito.FieldByName("TIPO")->setAsString("Lei Complementar");
        escrito.Post();
        QVERIFY(recusado.Locate("CODIGO", 2));
        recusado.Edit();
        recusado.FieldByName("CODIGO")->setAsInteger(3);  // law 3's code
        recusado.Post();

        db::Connection outra(DM->Conexao.DatabaseName, DM->Conexao.Settings);
        QStringList duranteACaixa;
        m.dialogs.onShow = gravaDuranteARecusa(outra, "UPDATE PR_LEIATO SET ENVIADO_TCE = 'S' WHERE CODIGO = 1", duranteACaixa);
        QVERIFY(!salvaContado({&escrito, &recusado}));
        QCOMPARE(duranteACaixa, (QStringList{"0", "gravou"}));
        QCOMPARE(m.textos().size(), 2);
        QVERIFY(m.textos()[1].startsWith("Erro: Erro ao Gravar o Registro!"));
        // Nothing of the save stayed, and both rows wait for the next save:
        // the one written and undone is not lost.
        QCOMPARE(DM->Conexao.selectValue("SELECT TIPO FROM PR_LEIATO WHERE CODIGO = 1").toString(),
                 QStringLiteral("Lei Ordinária"));
        QCOMPARE(escrito.ChangeCount() + recusado.ChangeCount(), 2);
        // Corrected, the next save writes both and leaves nothing pending.
        recusado.Edit();
        recusado.FieldByName("CODIGO")->setAsInteger(20);
        recusado.Post();
        m.dialogs.onShow = nullptr;
        QVERIFY(salvaContado({&escrito, &recusado}));
        QCOMPARE(escrito.ChangeCount() + recusado.ChangeCount(), 0);
        QCOMPARE(DM->Conexao.selectValue("SELECT TIPO FROM PR_LEIATO WHERE CODIGO = 1").toString(),
                 QStringLiteral("Lei Complementar"));
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_LEIATO WHERE CODIGO = 20").toInt(), 1);
    }

    // A source row the rebuild cannot write is told after the rebuild's
    // transaction is committed, not while it holds the laws written.
    void aRefusedSourceRowIsToldAfterTheRebuild()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        QStringList abertas;
        m.dialogs.onShow = [&](const ui::Box &b) {
            abertas << QString::number(db::openTransactions());
            QVERIFY(b.text.contains("LC-9"));
        };
        TFrmLeiAto frm;
        frm.FormShow();
        QCOMPARE(abertas, QStringList{"0"});
        QCOMPARE(atos(), Construidos);
    }

    // A rebuild that cannot run (a register's table is gone) says so and
    // leaves the register as it was.
    void aFailedRebuildChangesNothing()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmLeiAto frm;
        frm.FormShow();
        exec("UPDATE PR_LEIATO SET ENVIADO_TCE = 'S' WHERE CODIGO = 1");
        exec("DELETE FROM PPA_CADASTRO WHERE CODLEI = 10");
        exec("DROP TABLE CADOBRAMEDICAO");
        m.dialogs.shown.clear();
        frm.BtnAtualizarClick();
        QCOMPARE(m.textos().size(), 1);
        QVERIFY2(m.textos()[0].contains("CADOBRAMEDICAO"), qPrintable(m.textos()[0]));
        QMap<int, QString> esperado = Construidos;
        esperado[1] = "PARAMORC|55|55/2025|1|3|2026|N|S";
        QCOMPARE(atos(), esperado);
    }
};

ORV_TEST(TestLeiAto)
#include "tst_leiato.moc"
