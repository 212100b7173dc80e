/*
 * Tests for AppException and for the error-text functions of TrataErros. shownFor runs a throwing
 * callable under ScriptedDialogs and returns the single box AppException showed. Database cases
 * open a fresh database built from kFixture, where one PAI row has one FILHO row pointing at it,
 * so duplicate keys, deletions with dependants and type errors can be provoked. The checks cover
 * structure errors, Portuguese sentences with the engine's text as a last paragraph, reconnection
 * through the global ConexaoReconectar, dataset and conversion texts, silent aborts, and
 * Tratar_Erro's mapping of texts, including database lookups and ending the program.
 */
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/TrataErros.h"
#include "core/uAppException.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/ServidorFirebird.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/OpenTransactions.h"
#include "platform/io/TextFile.h"
#include "platform/text/Errors.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The message AppException shows for what `fail` throws.
ui::Box shownFor(const std::function<void()> &fail)
{
    // The scripted dialogs live for the whole call, so each box AppException raises is recorded
    // instead of waiting for a user.
    ui::ScriptedDialogs dialogs;
    // Only std::exception is caught here. Anything else leaves the test.
    try {
        fail();
    } catch (const std::exception &e) {
        AppException(e);
    }
    // When anything other than exactly one box was shown, a placeholder box carrying the count is
    // returned, so the caller's comparisons fail and print it.
    if (dialogs.shown.size() != 1)
        return ui::Box{QStringLiteral("<%1 boxes>").arg(dialogs.shown.size()), {}};
    return dialogs.shown[0];
}

// PAI row 1 has a dependant FILHO row 1, so deleting from PAI or inserting ID 1 again breaks a
// constraint.
const QString kFixture = QStringLiteral(
    "CREATE TABLE PAI (ID INTEGER NOT NULL, CONSTRAINT PK_PAI PRIMARY KEY (ID));"
    "CREATE TABLE FILHO (ID INTEGER, PAI INTEGER, CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES PAI (ID));"
    "INSERT INTO PAI VALUES (1); INSERT INTO FILHO VALUES (1, 1);");
}  // namespace

class TestAppException : public QObject {
    Q_OBJECT
private slots:
    void structureErrorsNameTheMissingTableOrField()
    {
        db::Connection c(orvtest::freshDrav(kFixture));
        // The table PR_NAO_HA does not exist, so the message must name it.
        ui::Box b = shownFor([&] { c.ExecSQL("SELECT * FROM PR_NAO_HA"); });
        QCOMPARE(b.caption, QStringLiteral("ERRO DE ESTRUTURA"));
        QCOMPARE(b.text,
                 QStringLiteral("A Tabela \"PR_NAO_HA\" não foi encontrada no banco de dados !! \rAtualize a estrutura "
                                "dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da "
                                "Base de Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a "
                                "\"Definição das tabelas\"-\"PELMOR\" pelo atualizador automático ou pela internet no "
                                "site. "));

        // CADCLI exists in the fresh database but has no VALOR2, so the error is about the field
        // and not the table.
        b = shownFor([&] { c.ExecSQL("SELECT VALOR2 FROM CADCLI"); });
        QCOMPARE(b.caption, QStringLiteral("ERRO DE ESTRUTURA"));
        QVERIFY2(b.text.startsWith(QStringLiteral("O Campo \"VALOR2\" não foi encontrado na tabela !! \r")),
                 qPrintable(b.text));

    }

    // The engine's text joins a message as its last paragraph, under the
    // label for support; a refusal the program words itself stays among
    // the user's sentences.
    void engineTextIsTheLastParagraph_data()
    {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("textoDoBanco");
        QTest::addColumn<QString>("esperado");
        const QString rotulo = QStringLiteral("\r\rMensagem do banco de dados, para o suporte:\r");
        // The engine's line breaks become \r and the trailing newline is dropped.
        QTest::newRow("several lines") << "Não gravou." << "lock conflict on no wait transaction\ndeadlock\n"
                                       << "Não gravou." + rotulo + "lock conflict on no wait transaction\rdeadlock";
        QTest::newRow("no engine text") << "Não gravou." << "" << "Não gravou.";
        // Text that is only blanks and a newline counts as no engine text.
        QTest::newRow("blank engine text") << "Não gravou." << " \n" << "Não gravou.";
        // With no message of its own, the label starts the text without the leading blank lines.
        QTest::newRow("engine text alone") << ""
                                           << "deadlock"
                                           << "Mensagem do banco de dados, para o suporte:\rdeadlock";
    }
    void engineTextIsTheLastParagraph()
    {
        QFETCH(QString, mensagem);
        QFETCH(QString, textoDoBanco);
        QFETCH(QString, esperado);
        QCOMPARE(comTextoDoBanco(mensagem, textoDoBanco), esperado);
    }

    void refusalsKeepTheProgramsSentencesFirst()
    {
        // Two of the refusals are identical engine texts. The four-argument one is worded by the
        // program, and its false argument marks it as such.
        const std::vector<EReconcileError> recusas{
            EReconcileError(QStringLiteral("deadlock\nupdate conflicts with concurrent update"), 335544336),
            EReconcileError(QStringLiteral("O campo \"OBS\" contém um caractere que o banco de dados não aceita."),
                            335544321, -802, false),
            EReconcileError(QStringLiteral("deadlock\nupdate conflicts with concurrent update"), 335544336)};
        // The program's sentence follows the heading, and the repeated engine text appears only
        // once in the support paragraph.
        QCOMPARE(comRecusas(QStringLiteral("Erro ao Gravar o Registro!"), recusas),
                 QStringLiteral("Erro ao Gravar o Registro!\rO campo \"OBS\" contém um caractere que o banco de "
                                "dados não aceita.\r\rMensagem do banco de dados, para o suporte:\rdeadlock\rupdate "
                                "conflicts with concurrent update"));
    }

    // What the engine answers in English reaches the user as a Portuguese
    // sentence; the engine's text stays below it, for support.
    void engineErrorsSpeakPortuguese_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("frase");
        QTest::addColumn<QString>("detalhe");
        QTest::newRow("duplicate key") << "INSERT INTO PAI VALUES (1)"
                                       << "Já existe um registro com esta chave; o registro não pode ser duplicado."
                                       << "PK_PAI";
        QTest::newRow("row with dependants") << "DELETE FROM PAI"
                                             << "Existem registros que dependem deste registro, ou ele se refere a "
                                                "um registro que não existe."
                                             << "FK_FILHO_PAI";
        // A text with letters inserted into the integer ID fails to convert, and the engine's
        // detail quotes the value.
        QTest::newRow("letters for a number")
            << "INSERT INTO PAI VALUES ('41A5x')"
            << "O valor \"41A5x\" não pode ser convertido no tipo da coluna do banco de dados (por exemplo, letras "
               "onde se espera um número)."
            << "conversion error from string \"41A5x\"";
        // NOME is VARCHAR(5), added by the test itself, so an 11-character value is too long.
        QTest::newRow("text too long") << "UPDATE FILHO SET NOME = 'ABCDEFGHIJK'"
                                       << "Um valor excede o tamanho ou a faixa que a coluna do banco de dados comporta."
                                       << "string right truncation";
        // ID is NOT NULL, so the sentence names the column as PAI.ID.
        QTest::newRow("required column") << "INSERT INTO PAI VALUES (NULL)"
                                         << "A coluna PAI.ID deve ser preenchida." << "*** null ***";
    }
    void engineErrorsSpeakPortuguese()
    {
        QFETCH(QString, sql);
        QFETCH(QString, frase);
        QFETCH(QString, detalhe);
        // The extra column exists only for the "text too long" row.
        db::Connection c(orvtest::freshDrav(kFixture + QStringLiteral("ALTER TABLE FILHO ADD NOME VARCHAR(5);")));
        const ui::Box b = shownFor([&] { c.ExecSQL(sql); });
        QCOMPARE(b.caption, QStringLiteral("Atenção"));
        QVERIFY2(b.text.startsWith(QStringLiteral("O seguinte erro ocorreu...\rErro:") + frase +
                                   QStringLiteral("\r\rMensagem do banco de dados, para o suporte:\r")),
                 qPrintable(b.text));
        // detalhe is a fragment of the engine's text, which must still be there below the
        // sentence.
        QVERIFY2(b.text.contains(detalhe), qPrintable(b.text));
        // Every engine newline has to be turned into \r by the time the box is shown.
        QVERIFY2(!b.text.contains(QLatin1Char('\n')), qPrintable(b.text));
    }

    void lockConflictOnNoWaitTransaction()
    {
        const QString path = orvtest::freshDrav(kFixture);
        // Both connections open the same file, so an update by one can conflict with the other.
        db::Connection a(path), b(path);
        // Two stations made up for the message alone: what is told while
        // they hold the row is the point here.
        db::holdsAcrossDialogs(a);
        db::holdsAcrossDialogs(b);
        a.StartTransaction();
        // Connection a now holds the PAI row through an open transaction.
        a.ExecSQL("UPDATE PAI SET ID = ID");
        b.StartTransaction(false);
        const ui::Box box = shownFor([&] { b.ExecSQL("UPDATE PAI SET ID = ID"); });
        // Firebird reports the conflict as a deadlock on the first line.
        QVERIFY2(box.text.startsWith(QStringLiteral("O seguinte erro ocorreu...\rErro:O registro está sendo alterado "
                                                    "por outro usuário ou processo. Tente novamente em instantes.\r\r"
                                                    "Mensagem do banco de dados, para o suporte:\rdeadlock\r")),
                 qPrintable(box.text));
        // Both transactions are rolled back so that neither leaves the row held.
        b.Rollback();
        a.Rollback();
    }

    void lostConnectionReconnects()
    {
        db::Connection c(orvtest::freshDrav());
        int connects = 0;
        const QString path = c.DatabaseName;
        // The hook counts each connect and puts the path back before it.
        c.BeforeConnect = [&](db::Connection &self) {
            ++connects;
            self.DatabaseName = path;
        };
        c.Open();
        // AppException reconnects through this global, and it is cleared at the end so later tests
        // do not reconnect.
        ConexaoReconectar = &c;
        const QString lost = QStringLiteral("Unable to complete network request to host \"srv\".\nError reading data "
                                            "from the connection.");
        // The next statement fails with this error, as if the network had dropped.
        c.FailNext = db::DbError(335544721, -902, lost);
        const ui::Box b = shownFor([&] { c.ExecSQL("SELECT 1 FROM RDB$DATABASE"); });
        // The engine's text is appended right after the fixed prefix, with no separator.
        QCOMPARE(b.text, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + lost);
        // One connect comes from Open and one from the reconnect after the failure.
        QCOMPARE(connects, 2);  // closed and opened again
        QVERIFY(c.Connected());
        QCOMPARE(c.selectValue("SELECT 1 FROM RDB$DATABASE").toInt(), 1);

        // A reconnect that fails again is reported, not fatal: the server
        // that stopped answering is told as such.
        orvtest::ProgramFolder pasta("2026", QString());
        // The fresh free port gives an address where the reconnect cannot succeed.
        const QString servidor = QStringLiteral("127.0.0.1/%1").arg(orvtest::freePort());
        c.FailNext = db::DbError(335544721, -902, lost);
        // With the name cleared, BeforeConnect alone decides where the reconnect goes.
        c.DatabaseName.clear();
        c.BeforeConnect = [&](db::Connection &self) { self.DatabaseName = servidor + QStringLiteral(":/dados/X.FDB"); };
        ui::ScriptedDialogs dialogs;
        try {
            c.ExecSQL("SELECT 1 FROM RDB$DATABASE");
        } catch (const std::exception &e) {
            AppException(e);
        }
        // The first box reports the lost connection and the second the server that did not answer.
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY2(dialogs.shown[1].text.startsWith(QStringLiteral("O servidor de banco de dados 127.0.0.1 (porta ")),
                 qPrintable(dialogs.shown[1].text));
        QVERIFY(dialogs.shown[1].text.contains(servidor + QStringLiteral(":/dados/X.FDB")));
        // A failed reconnect is reported but does not end the program.
        QVERIFY(!Application_Terminated());
        ConexaoReconectar = nullptr;
    }

    void datasetAndConversionTexts_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("conversion");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field not found") << "CdsX: Field 'CODIGO' not found" << false << "ERRO DE ESTRUTURA"
                                         << "O Campo \"CODIGO\" não foi encontrado na tabela CdsX!! \r";
        QTest::newRow("must have a value") << "Field 'NOME' must have a value" << false << "Atenção"
                                           << "O Campo 'NOME' deve ser preenchido!!";
        QTest::newRow("key violation") << "Key violation" << false << "Atenção"
                                       << "Não foi possível inserir este Registro. Violação de Chave!!";
        QTest::newRow("closed dataset") << "Cannot perform this operation on a closed dataset" << false << "Atenção"
                                        << "Um Arquivo utilizado por esta janela não está Aberto!!";
        QTest::newRow("not editing") << "Dataset not in edit or insert mode" << false << "Atenção"
                                     << "O Arquivo não está em modo edição ou inserção!!";
        QTest::newRow("range") << "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
                               << false << "Atenção"
                               << "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de "
                                  "Consumo>  deve estar entre  <0>  e  <100%>";
        QTest::newRow("range with 'to' in the field")
            << "7 is not a valid value for field 'Desconto'. The allowed range is 1 to 5" << false << "Atenção"
            << "O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Desconto>  deve estar entre  <1>  e  <5%>";
        QTest::newRow("date the dataset refuses") << "'31/02/2026' não é uma data válida" << false << "Atenção"
                                                  << "Data inválida, favor redigitá-la.";
        QTest::newRow("number the dataset refuses") << "'1.5' não é um valor de ponto flutuante válido" << false
                                                    << "Atenção" << "Número inválido favor redigitá-lo!";
        // A dataset text that matches no known form is shown unchanged.
        QTest::newRow("other dataset text") << "Something else" << false << "Atenção" << "Something else";
        QTest::newRow("field of another type")
            << "CdsX: Field 'VALOR' is not of the expected type" << false << "ERRO DE ESTRUTURA"
            << "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no";
        QTest::newRow("master with details") << "Master has detail records. Cannot delete or modify." << false
                                             << "Atenção" << "Não é possivel deletar este registro.\rEstá sendo";
        QTest::newRow("value required") << "Field value required. Field: NOME" << false << "Atenção"
                                        << "O Campo NOME deve ser preenchido!!";
        QTest::newRow("table with its file") << "Table does not exist. File: C:\\X.DB" << false << "Atenção"
                                             << "O Arquivo não existe. -> C:\\X.DB";
        // Without a "File:" part, the text after the arrow comes from the message itself.
        QTest::newRow("table without a file") << "Table does not exist" << false << "Atenção"
                                              << "O Arquivo não existe. ->  does not exist";
        QTest::newRow("key violation inside a text") << "Insert failed: Key violation." << false << "Atenção"
                                                     << "Violação de chave primária! Código já existe! Verifique! "
                                                        "\rInsert failed: Key violation.";
        QTest::newRow("printer") << "There is no default printer currently selected" << false << "Atenção"
                                 << "ATENÇÃO! Não existe impressora instala ou definida como padrão.";
        QTest::newRow("lost connection in a dataset") << "unable to complete network request" << false << "Atenção"
                                                      << "FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete";
        // Only this row throws EConvertError. Its text goes after a fixed prefix instead of being
        // translated.
        QTest::newRow("conversion") << "'x' não é uma data válida" << true << "Atenção"
                                    << "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da "
                                       "faixa permitida! O seguinte Erro Ocorreu:'x' não é uma data válida";
    }
    void datasetAndConversionTexts()
    {
        QFETCH(QString, message);
        QFETCH(bool, conversion);
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        const ui::Box b = shownFor([&] {
            if (conversion)
                throw EConvertError(message);
            throw DatasetError(message);
        });
        QCOMPARE(b.caption, caption);
        // Only the start is compared, because several expected texts are cut short.
        QVERIFY2(b.text.startsWith(expected), qPrintable(b.text));
    }

    void silentAbortsShowNothing()
    {
        ui::ScriptedDialogs dialogs;
        // A dataset error with an empty message and EAbort both end the operation without any box.
        AppException(DatasetError(QString()));
        AppException(EAbort());
        QVERIFY(dialogs.shown.isEmpty());
    }

    void unlistedClientCodeStillReachesTheUser()
    {
        // A code with a text of its own ignores the engine's text.
        QCOMPARE(TrataErroIB(335544665, "x").text, QStringLiteral("Chave Primária já existente. Regitro não pode ser "
                                                                   "duplicado"));
        // A code not listed gets the generic prefix followed by the engine's text.
        QCOMPARE(TrataErroIB(335599999, "boom").text, QStringLiteral("O seguinte erro ocorreu...\rErro:boom"));
    }

    void databaseErrorTextsBecomePortugueseMessages_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QStringList>("expected");  // start of each box's text
        // One text that matches both the foreign key and the primary key gives two boxes, in that
        // order.
        QTest::newRow("fk and pk") << "violation of FOREIGN KEY constraint \"FK_X\" on table \"T\" PK_T"
                                   << QStringList{"Atenção!!! \r\rExistem Registros que dependem do Registro que você "
                                                  "está tentando alterar ou excluir...\rA Operação será cancelada.\r\r "
                                                  "Erro de chave estrangeira:\nFK_X\"",
                                                  "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe..."};
        QTest::newRow("must have a value") << "Field 'X' must have a value"
                                           << QStringList{"Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!"};
        // A text that matches nothing is shown after a generic heading.
        QTest::newRow("nothing matches") << "algo deu errado" << QStringList{"Ocorreram Problemas...\ralgo deu errado"};
        QTest::newRow("valor menor anulado") << "exception VALOR_MENOR_ANULADO \"x\" y"
                                             << QStringList{"Atenção!!! \r\rErro de checagem!"};
    }
    void databaseErrorTextsBecomePortugueseMessages()
    {
        QFETCH(QString, msg);
        QFETCH(QStringList, expected);
        ui::ScriptedDialogs dialogs;
        // Tratar_Erro reports true for each of these texts.
        QVERIFY(Tratar_Erro(msg));
        QCOMPARE(dialogs.shown.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(dialogs.shown[i].text.startsWith(expected[i]), qPrintable(dialogs.shown[i].text));
            // Every box here carries the same caption.
            QCOMPARE(dialogs.shown[i].caption, QStringLiteral("Erro"));
        }
    }

    // A deadlock ends the program after its message, at the next turn of the
    // event loop.
    void tratarErroDeadlock()
    {
        ui::ScriptedDialogs dialogs;
        // The flag is cleared first so a state left by another test cannot pass the check, and it
        // is cleared again at the end for the tests after this one.
        resetApplicationTerminated();
        Tratar_Erro("deadlock\nupdate conflicts with concurrent update");
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs.shown[0].icon, ui::Icon::Warning);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                                "problema entre em contato com seu representante ou suporte técnico, informando o "
                                "problema abaixo.\r\rDescrição do problema: \rdeadlock\nupdate conflicts with "
                                "concurrent update"));
        QVERIFY(Application_Terminated());
        resetApplicationTerminated();
    }

    void tratarErroLooksUpTheDatabase_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("expected");
        // The value ' N ' has spaces around it and still turns the detail message on.
        QTest::newRow("detail rule on") << "INSERT INTO CONFIG_DRAV VALUES ('CONTAS', 'RECEITA_DETALHE', ' N ');"
                                        << "violation of UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\""
                                        << "Violação de Chave Única de Detalhamento";
        // An 'N' in either of the two settings is enough, and a constraint whose name ends in
        // _SUBORD also counts.
        QTest::newRow("any one of the detail constraints")
            << "INSERT INTO CONFIG_DRAV VALUES ('CONTAS', 'CTA_PAG_DESCO', 'N');"
            << "violation of UNIQUE KEY constraint \"UNQ_X_SUBORD\"" << "Violação de Chave Única de Detalhamento";
        // With both settings at 'S', the constraint falls back to the generic heading.
        QTest::newRow("detail rule off") << "INSERT INTO CONFIG_DRAV VALUES ('CONTAS', 'RECEITA_DETALHE', 'S');"
                                            "INSERT INTO CONFIG_DRAV VALUES ('CONTAS', 'CTA_PAG_DESCO', 'S');"
                                         << "violation of UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\""
                                         << "Ocorreram Problemas...\r";
        QTest::newRow("locked by someone")
            << "INSERT INTO CADCLI (CGC, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('1', 'S', 'ANA', 'backup');"
            << "Operação não permitida, banco de dados bloqueado!"
            << "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
               "cancelada.\r\rUsuário responsável pelo bloqueio: ANA\rMensagem do usuário: backup\r\rErro:";
        // With the lock flag at 'N', the text is shown as it came.
        QTest::newRow("lock flag off") << "INSERT INTO CADCLI (CGC, BLOQBANCO) VALUES ('1', 'N');"
                                       << "Falha catastrófica" << "Falha catastrófica";
    }
    void tratarErroLooksUpTheDatabase()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, msg);
        QFETCH(QString, expected);
        // For the whole test, Tratar_Erro works against a database that holds this row's fixture
        // inserts.
        orvtest::ProgramFolder pasta("2026", fixture);
        ui::ScriptedDialogs dialogs;
        Tratar_Erro(msg);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.startsWith(expected), qPrintable(dialogs.shown[0].text));
    }
};
ORV_TEST(TestAppException)
#include "tst_appexception.moc"
