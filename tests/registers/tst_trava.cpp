/*
 * Tests for the per-entity lock date on sequence generation, from the pure rules up to saving
 * through the form. dataTrava turns a chosen month into the month's last day in the working year,
 * and passoTrava decides whether a change needs a question, a release key or nothing.
 * chaveLiberacaoTrava derives the key from a challenge and a day. TFrmTrava's save is driven with
 * scripted dialog answers and a replaceable static PedeChave hook, checking what is written, which
 * boxes appear and that no transaction is open while a box waits.
 */
#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/UTrava.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// A leap working year; entity 1 locked at 31 March, entity 2 without a lock.
const char *const Entidades =
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2024');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVADIARIO) VALUES (1, 'PREFEITURA', '2024-03-31');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA');";

// Returns the entity's stored lock date, NULL for an entity without a lock.
QVariant travaGravada(int empresa)
{
    return DM->Conexao.selectValue(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = %1").arg(empresa));
}

}  // namespace

class TestTrava : public QObject {
    Q_OBJECT
private slots:
    // PedeChave is static and the tests' lambdas capture their locals by reference, so it is
    // cleared before those locals are gone.
    void cleanup() { TFrmTrava::PedeChave = nullptr; }

    // Setting or advancing asks; moving back, the same date or removing
    // needs the key; nothing chosen on an unlocked entity does nothing.
    void lockTransitions_data()
    {
        QTest::addColumn<QDate>("atual");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("passo");
        QTest::addColumn<QDate>("nova");
        const QDate marco(2024, 3, 31);
        // Month 00 or a blank month gives a null date, so an unlocked entity with nothing chosen
        // goes from null to null and nothing happens.
        QTest::newRow("no lock, none chosen") << QDate() << "00" << int(PassoTrava::Nada) << QDate();
        QTest::newRow("no lock, blank month") << QDate() << "" << int(PassoTrava::Nada) << QDate();
        QTest::newRow("setting") << QDate() << "01" << int(PassoTrava::Pergunta) << QDate(2024, 1, 31);
        // The month's last day follows the year passed in, so February 2024 ends on the 29th.
        QTest::newRow("leap February") << QDate() << "02" << int(PassoTrava::Pergunta) << QDate(2024, 2, 29);
        QTest::newRow("advancing") << marco << "05" << int(PassoTrava::Pergunta) << QDate(2024, 5, 31);
        // Keeping the same date is treated like moving back and needs the release key.
        QTest::newRow("same month") << marco << "03" << int(PassoTrava::Liberacao) << marco;
        QTest::newRow("moving back") << marco << "02" << int(PassoTrava::Liberacao) << QDate(2024, 2, 29);
        QTest::newRow("removing") << marco << "00" << int(PassoTrava::Liberacao) << QDate();
    }
    void lockTransitions()
    {
        QFETCH(QDate, atual);
        QFETCH(QString, mes);
        QFETCH(int, passo);
        QFETCH(QDate, nova);
        QCOMPARE(dataTrava(mes, 2024), nova);
        QCOMPARE(int(passoTrava(atual, nova)), passo);
    }

    void releaseKeyIsAFunctionOfChallengeAndDay()
    {
        // (challenge × 7919 + day × 10000 + month × 100 + year mod 100) mod 999983
        QCOMPARE(chaveLiberacaoTrava(123456, QDate(2026, 3, 31)), QStringLiteral("974999"));
        // With challenge 0 on 1 January 2000 the sum is 10000 + 100 + 0 = 10100, below the
        // modulus, so the key is 10100 as is.
        QCOMPARE(chaveLiberacaoTrava(0, QDate(2000, 1, 1)), QStringLiteral("10100"));
        QCOMPARE(chaveLiberacaoTrava(999999, QDate(2099, 2, 28)), QStringLiteral("407003"));
        // Keys one day apart differ, so a key only opens on the day it was made for.
        QVERIFY(chaveLiberacaoTrava(123456, QDate(2026, 3, 30)) != chaveLiberacaoTrava(123456, QDate(2026, 3, 31)));
    }

    // "&Salvar" through the dialog on the database: what is asked, what is
    // written, what is shown.
    void savingTheLock_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("mes");      // item of the month list
        QTest::addColumn<QString>("resposta");  // to the question: "sim", "nao"; to the key: "certa", "errada", "suporte", "cancela"
        QTest::addColumn<QVariant>("gravada");
        QTest::addColumn<QStringList>("mensagens");
        const QString pergunta1 = "Aviso: Deseja realmente travar a geração de sequências até a data 31/05/2024 para a Empresa 1 ";
        const QVariant marco = QDate(2024, 3, 31);
        QTest::newRow("unlocked, none chosen: nothing") << 2 << 0 << "" << QVariant() << QStringList();
        QTest::newRow("unlocked, February of a leap year")
            << 2 << 2 << "sim" << QVariant(QDate(2024, 2, 29))
            << QStringList{"Aviso: Deseja realmente travar a geração de sequências até a data 29/02/2024 para a Empresa 2 ",
                           "Aviso: Salvo com Sucesso"};
        QTest::newRow("advancing confirmed") << 1 << 5 << "sim" << QVariant(QDate(2024, 5, 31))
                                             << QStringList{pergunta1, "Aviso: Salvo com Sucesso"};
        QTest::newRow("advancing declined") << 1 << 5 << "nao" << marco << QStringList{pergunta1};
        QTest::newRow("same month with the key") << 1 << 3 << "certa" << marco << QStringList{"Aviso: Salvo com Sucesso"};
        QTest::newRow("moving back with the key") << 1 << 1 << "certa" << QVariant(QDate(2024, 1, 31))
                                                  << QStringList{"Aviso: Salvo com Sucesso"};
        QTest::newRow("moving back with a wrong key") << 1 << 1 << "errada" << marco
                                                      << QStringList{"Aviso: Chave Inválida!!!"};
        QTest::newRow("moving back cancelled") << 1 << 1 << "cancela" << marco << QStringList();
        QTest::newRow("removing with the support key") << 1 << 0 << "suporte" << QVariant()
                                                       << QStringList{"Aviso: Salvo com Sucesso"};
    }
    void savingTheLock()
    {
        QFETCH(int, empresa);
        QFETCH(int, mes);
        QFETCH(QString, resposta);
        QFETCH(QVariant, gravada);
        QFETCH(QStringList, mensagens);
        // The configured support key is written in lower case while the "suporte" answer is upper
        // case, so that row passes only if the check tolerates the difference.
        orvtest::MundoPrograma m("2024", Entidades, "[ORVANDEL2013]\r\nCHAVE_SUPORTE_TRAVA=qxzwvk\r\n");
        TFrmTrava frm;
        frm.FormShow();
        QVERIFY(frm.Cds.Locate(QStringLiteral("EMPRESA"), empresa));
        frm.cbMes->setCurrentIndex(mes);
        // One answer is queued for the question; the key rows queue No, which is consumed only if
        // a question is actually asked.
        m.dialogs.answers.enqueue(resposta == "sim" ? ui::mrYes : ui::mrNo);
        int pedidos = 0;
        TFrmTrava::PedeChave = [&](int desafio) -> std::optional<QString> {
            ++pedidos;
            if (resposta == "cancela")
                return std::nullopt;
            if (resposta == "suporte")
                return QStringLiteral("QXZWVK");
            // The right key is computed for today because the form checks against the current
            // date; any other answer gives a fixed wrong key.
            return resposta == "certa" ? chaveLiberacaoTrava(desafio, QDate::currentDate()) : QStringLiteral("123");
        };
        // While a box waits for the user no transaction holds the entity's
        // row, and what it tells saved is already in the database for any
        // other station (a crash while it is open loses nothing).
        QStringList emTransacao;
        // The placeholder stays only if no success box appeared, and it is compared only in rows
        // that expect one.
        QVariant lidaPorOutra = QStringLiteral("<no success box>");
        m.dialogs.onShow = [&](const ui::Box &b) {
            if (DM->Conexao.InTransaction())
                emTransacao << b.text;
            if (b.text == QLatin1String("Salvo com Sucesso")) {
                // A separate connection sees only committed data, so reading the expected date
                // here proves the write was committed before the box.
                db::Connection outra(DM->Conexao.DatabaseName, DM->Conexao.Settings);
                lidaPorOutra = outra.selectValue(
                    QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = %1").arg(empresa));
            }
        };
        frm.BtnOkClick();
        QCOMPARE(emTransacao, QStringList());
        if (mensagens.contains(QStringLiteral("Aviso: Salvo com Sucesso")))
            QCOMPARE(lidaPorOutra, gravada);
        QCOMPARE(m.textos(), mensagens);
        // The key is requested exactly in the rows whose answer is meant for the key dialog.
        QCOMPARE(pedidos > 0, resposta == "certa" || resposta == "errada" || resposta == "suporte" || resposta == "cancela");
        QCOMPARE(travaGravada(empresa), gravada);
        // The dataset's cursor stays on the entity that was saved.
        QCOMPARE(frm.Cds.FieldByName(QStringLiteral("EMPRESA"))->AsInteger(), empresa);
        QVERIFY(!DM->Conexao.InTransaction());
    }

    void withoutASupportKeyInTheConfigurationNoFixedKeyOpens()
    {
        orvtest::MundoPrograma m("2024", Entidades);
        QCOMPARE(chaveSuporteTrava(), QString());
        TFrmTrava frm;
        frm.FormShow();
        // Index 0 on entity 1, which is locked at 31 March, means removing the lock, so the key is
        // requested.
        frm.cbMes->setCurrentIndex(0);
        TFrmTrava::PedeChave = [](int) -> std::optional<QString> { return QString(); };
        frm.BtnOkClick();
        QCOMPARE(m.textos(), QStringList{"Aviso: Chave Inválida!!!"});
        QCOMPARE(travaGravada(1), QVariant(QDate(2024, 3, 31)));
    }

    // The database refuses the lock: the user is told why, the stored lock
    // shows again, and the next entity's save does not write it.
    void aRefusedLockIsReportedAndGivenUp()
    {
        // The trigger raises a custom exception on every update of entity 1, so any lock change
        // for it fails in the database.
        orvtest::MundoPrograma m("2024", QString(Entidades) +
                                              "CREATE EXCEPTION E_TRAVA 'Trava bloqueada pela contabilidade';"
                                              "SET TERM ^ ;"
                                              "CREATE TRIGGER T_TRAVA FOR TABEMPRESA BEFORE UPDATE AS "
                                              "BEGIN IF (NEW.EMPRESA = 1) THEN EXCEPTION E_TRAVA; END^"
                                              "SET TERM ; ^");
        TFrmTrava frm;
        frm.FormShow();
        // June is later than March, so the question is asked and the default Yes lets the save
        // reach the database.
        frm.cbMes->setCurrentIndex(6);
        m.dialogs.defaultAnswer = ui::mrYes;
        bool emTransacao = false;
        m.dialogs.onShow = [&](const ui::Box &) { emTransacao = emTransacao || DM->Conexao.InTransaction(); };
        frm.BtnOkClick();
        QVERIFY(!emTransacao);
        // Two boxes: the question and then the error.
        QCOMPARE(m.dialogs.shown.size(), 2);
        QCOMPARE(m.dialogs.shown[1].caption, QStringLiteral("Aviso"));
        QVERIFY2(m.dialogs.shown[1].text.startsWith(QStringLiteral("Erro ao tentar gravar\r\rMensagem do banco de "
                                                                  "dados, para o suporte:\r")),
                 qPrintable(m.dialogs.shown[1].text));
        QVERIFY(m.dialogs.shown[1].text.contains(QStringLiteral("Trava bloqueada pela contabilidade")));
        QCOMPARE(m.dialogs.shown[1].icon, ui::Icon::Error);
        QVERIFY(!DM->Conexao.InTransaction());
        QCOMPARE(frm.Cds.FieldByName(QStringLiteral("TRAVADIARIO"))->AsDate(), QDate(2024, 3, 31));
        // Index 3 is March again, so the form shows the stored lock after the failure.
        QCOMPARE(frm.cbMes->currentIndex(), 3);

        QVERIFY(frm.Cds.Locate(QStringLiteral("EMPRESA"), 2));
        frm.cbMes->setCurrentIndex(1);
        frm.BtnOkClick();
        // Entity 2 saves January, and entity 1 keeps 31 March, so the refused June was not carried
        // into the next save.
        QCOMPARE(travaGravada(2), QVariant(QDate(2024, 1, 31)));
        QCOMPARE(travaGravada(1), QVariant(QDate(2024, 3, 31)));
        QCOMPARE(m.dialogs.shown.last().text, QStringLiteral("Salvo com Sucesso"));
    }

    // Scrolling selects the entity's lock month; no lock selects January.
    void scrollingSelectsTheLockMonth()
    {
        orvtest::MundoPrograma m("2024", Entidades);
        TFrmTrava frm;
        frm.FormShow();
        // The month list's index equals the month number, with 0 for none.
        QCOMPARE(frm.cbMes->currentText(), QStringLiteral("03 - MARÇO"));
        frm.Cds.Next();
        QCOMPARE(frm.cbMes->currentText(), QStringLiteral("01 - JANEIRO"));
        frm.Cds.First();
        QCOMPARE(frm.cbMes->currentIndex(), 3);
    }

    void releaseDialogShowsTheChallengeAndHidesTheKey()
    {
        // The challenge is passed in and shown as is; the key field masks its input and turns
        // typed letters to upper case.
        TFrmSenhaTrava senha(4711);
        senha.show();
        QCOMPARE(senha.ID->text(), QStringLiteral("4711"));
        QCOMPARE(senha.EdSenha->echoMode(), QLineEdit::Password);
        QTest::keyClicks(senha.EdSenha, QStringLiteral("ab1"));
        QCOMPARE(senha.EdSenha->text(), QStringLiteral("AB1"));
        QCOMPARE(senha.ldata->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }
};

ORV_TEST(TestTrava)
#include "tst_trava.moc"
