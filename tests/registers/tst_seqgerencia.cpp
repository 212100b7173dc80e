// The sequence ledger manager on the embedded database: the start-up pass
// its creation runs, the refresh of one key (lock month, codes kept, the
// transfers' second pass), the user's corrections and a refused save.
#include "Aparencia.h"
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/Concorrencia.h"
#include "core/uAppException.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/USeqGerencia.h"
#include "sequencing/UDmSeqGerencia.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {
// The town hall (court code 4125, type 1) is the program's own entity; the
// chamber (4126) is another.
const QString kBase = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('11.222.333/0001-81', 'PREFEITURA', '2026');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC, TRAVADIARIO) "
    "VALUES (1, 'PREFEITURA', '1', '4125', '11222333000181', %1);"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC) VALUES (2, 'CAMARA', '2', '4126', '99');");

QString base(const QString &trava = QStringLiteral("NULL"))
{
    return kBase.arg(trava);
}

QString ledger(const QString &tabela, const QString &mes, int ultseq, int ano = 2026, int idpessoa = 4125)
{
    return QStringLiteral(
               "INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (%1, '%2', '%3', '%4', %5);")
        .arg(idpessoa)
        .arg(ano)
        .arg(mes, tabela)
        .arg(ultseq);
}

// Every month "00".."12" of a key, all 0 but those given.
QString mesesLedger(const QString &tabela, const QMap<QString, int> &valores = {})
{
    QString s;
    for (int i = 0; i <= 12; ++i) {
        const QString mm = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        s += ledger(tabela, mm, valores.value(mm, 0));
    }
    return s;
}

// A transfer paid by cheque order in `data`, stamped with `seq`.
QString transferenciaPaga(int reg, const QString &data, int seq)
{
    return QStringLiteral(
               "INSERT INTO ORDCAI (REG, CONTA, NOME, DTLAN, DEBIT, CHEQORD, SEQ_TRANSF_FINAN) "
               "VALUES (%1, '10', 'TRANSF', '%2', 100, %1, %3);"
               "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA) VALUES (%1, %1, '1');"
               "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (%1, %1);"
               "INSERT INTO DESPES (PKEMP, TRANSFENTIDADE) VALUES (%1, %1);"
               "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, VALOR) VALUES (%1, 100);")
        .arg(reg)
        .arg(data)
        .arg(seq);
}
const QString kConta = QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('10', 1);");

struct Mundo : orvtest::MundoPrograma {
    explicit Mundo(const QString &fixture) : MundoPrograma("2026", fixture) {}
    int ultseq(const QString &tabela, const QString &mes, int idpessoa = 4125)
    {
        return DM->Conexao
            .selectValue(QStringLiteral("SELECT ULTSEQ FROM PR_SEQGERENCIA WHERE IDPESSOA = ? AND ANO = '2026' AND "
                                        "TABELA = ? AND MES = ?"),
                         {idpessoa, tabela, mes})
            .toInt();
    }
    int conta(const QString &where)
    {
        return DM->Conexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM PR_SEQGERENCIA WHERE ") + where).toInt();
    }
};

void escolheChave(TFrmSeqGerencia &frm, const QString &tabela)
{
    QVERIFY(frm._DMSeqGerencia->CdsTabela.Locate(QStringLiteral("Tabela"), tabela));
}

void escolheMes(TFrmSeqGerencia &frm, const QString &mes)
{
    QVERIFY(frm._DMSeqGerencia->CdsSeq.Locate(QStringLiteral("MES"), mes));
}

// Types a code into the month's "Último Seq." cell.
void corrige(TFrmSeqGerencia &frm, const QString &mes, int codigo)
{
    escolheMes(frm, mes);
    QAbstractItemModel *m = frm.Grid->model();
    const QModelIndex celula = m->index(frm._DMSeqGerencia->CdsSeq.RecNo() - 1, 0);
    QVERIFY(m->setData(celula, codigo, Qt::EditRole));
}
}  // namespace

class TestSeqGerencia : public QObject {
    Q_OBJECT
private slots:
    // Creation purges earlier years and makes the 13 months of every key of
    // the own entity; of these it fills only the transfers, after their
    // reload. The next creation finds the ledger complete and skips it.
    void creationRunsTheStartUpPass()
    {
        Mundo m(base() + kConta + ledger("PAGAMENTO", "05", 3, 2025) + ledger("PAGAMENTO", "05", 4, 2025, 4126) +
                "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 9, 2026, '03');" +
                transferenciaPaga(1, "2026-03-10", 6));
        {
            TFrmSeqGerencia frm;
            QCOMPARE(m.textos(), QStringList{});
            QCOMPARE(frm.IDPESSOA, QStringLiteral("4125"));
            QCOMPARE(frm.LblTravaDiario->text(), QStringLiteral("Trava não Utilizada."));
            QCOMPARE(frm._DMSeqGerencia->CdsTabela.RecordCount(), 26);
            QCOMPARE(frm._DMSeqGerencia->CdsTabela.FieldByName("Tabela")->AsString(), QStringLiteral("ADITIVOCONVENIO"));
            // The grid: the own entity's months of the key chosen.
            QCOMPARE(frm._DMSeqGerencia->CdsSeq.RecordCount(), 13);
            QVERIFY(!frm.CRIANDOFORM);
        }
        QCOMPARE(m.conta("ANO < '2026'"), 0);
        QCOMPARE(m.conta("IDPESSOA = 4125 AND ANO = '2026'"), 26 * 13);
        QCOMPARE(m.conta("IDPESSOA = 4126"), 0);
        QCOMPARE(m.ultseq("TRANSFERENCIAFINANCEIRA", "03"), 6);
        QCOMPARE(m.ultseq("DIARIOCONTABILIDADE", "03"), 0);

        DM->Conexao.ExecSQL("DELETE FROM PR_SEQGERENCIA WHERE TABELA = 'PAGAMENTO' AND MES = '12'");
        TFrmSeqGerencia segunda;
        QCOMPARE(m.textos(), QStringList{});
        QCOMPARE(m.conta("IDPESSOA = 4125 AND ANO = '2026'"), 26 * 13 - 1);
        QCOMPARE(segunda._DMSeqGerencia->CdsSeq.ChangeCount(), 0);
    }

    // Months inserted only under the ledger's hold: another station holding
    // it is waited for with the window answering, then told, and nothing
    // is inserted; once it lets go, the months are inserted once.
    void anotherStationHoldingTheLedgerIsWaitedForThenTold()
    {
        Mundo m(base());
        ReservaGeracao outra;
        QVERIFY(outra.reserva(DM->Conexao, kReservaLedger, 0));
        TDmSeqGerencia dm;
        dm.EsperaMs = 300;
        dm.IDPESSOA = QStringLiteral("4125");
        dm.MEXER = QStringLiteral("2026");
        dm.CRIANDOFORM = true;
        dm.CdsSeq.Open();
        int esperas = 0;
        TDmSeqGerencia::aoEsperarLedger = [&esperas] { ++esperas; };
        const auto limpa = qScopeGuard([] { TDmSeqGerencia::aoEsperarLedger = nullptr; });
        try {
            dm.AtualizaTodas();
            QFAIL("the refresh went on while another station held the ledger");
        } catch (const EBloqueadoPorOutraEstacao &e) {
            QCOMPARE(QString::fromStdString(e.what()),
                     QStringLiteral("O gerenciador de sequências desta entidade está sendo alterado por outra estação "
                                    "(outro usuário gerando, atualizando ou editando os mesmos registros). Aguarde a "
                                    "outra estação terminar e tente novamente."));
        }
        QVERIFY(esperas > 0);
        QCOMPARE(m.conta("1 = 1"), 0);

        outra.libera();
        dm.AtualizaTodas();
        QCOMPARE(m.conta("IDPESSOA = 4125 AND ANO = '2026'"), 26 * 13);
        dm.AtualizaTodas();
        QCOMPARE(m.conta("IDPESSOA = 4125 AND ANO = '2026'"), 26 * 13);
        // The hold went with the refresh.
        QVERIFY(outra.reserva(DM->Conexao, kReservaLedger, 0));
    }

    // Stations of before the ledger's hold wrote some months twice. Opening
    // the manager folds each into one row holding the greatest code, the
    // one the sequence update numbers on from, for every entity: the grid
    // shows each month once, and a correction is the month's only code.
    void aMonthWrittenTwiceIsFoldedIntoOne()
    {
        Mundo m(base() + mesesLedger("PAGAMENTO", {{"03", 5}}) + ledger("PAGAMENTO", "03", 9) +
                ledger("PAGAMENTO", "04", 0) + ledger("PAGAMENTO", "01", 2, 2026, 4126) +
                ledger("PAGAMENTO", "01", 2, 2026, 4126) +
                "INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA) VALUES (4126, '2026', '02', 'PAGAMENTO');"
                "INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA) VALUES (4126, '2026', '02', 'PAGAMENTO');");
        TFrmSeqGerencia frm;
        QCOMPARE(m.textos(), QStringList{});
        QCOMPARE(m.conta("IDPESSOA = 4125 AND TABELA = 'PAGAMENTO'"), 13);
        QCOMPARE(m.ultseq("PAGAMENTO", "03"), 9);
        QCOMPARE(m.ultseq("PAGAMENTO", "04"), 0);
        QCOMPARE(m.conta("IDPESSOA = 4126"), 2);
        QCOMPARE(m.ultseq("PAGAMENTO", "01", 4126), 2);
        QCOMPARE(m.conta("IDPESSOA = 4126 AND MES = '02' AND ULTSEQ IS NULL"), 1);

        escolheChave(frm, "PAGAMENTO");
        QCOMPARE(frm._DMSeqGerencia->CdsSeq.RecordCount(), 13);
        corrige(frm, "03", 7);
        frm.btnOK->click();
        QCOMPARE(m.textos(), QStringList{": Salvo com sucesso!"});
        QCOMPARE(m.conta("IDPESSOA = 4125 AND TABELA = 'PAGAMENTO' AND MES = '03'"), 1);
        QCOMPARE(m.ultseq("PAGAMENTO", "03"), 7);
    }

    // A station whose user may not create the program's hold table, on a
    // database that lacks it: inserting without the hold is what writes a
    // month twice, so no month is inserted and the user is told why, as a
    // monthly run is. The manager still opens on the ledger as it is.
    void withoutTheHoldTableNoMonthIsInserted()
    {
        orvtest::MundoPrograma w("2026", base() + mesesLedger("PAGAMENTO", {{"02", 4}}) + orvtest::kUsuarioSemDdl, {},
                                 orvtest::Base::Cliente);
        w.dm->Conexao.Settings.user = QStringLiteral("ESTACAO");
        TFrmSeqGerencia frm;
        QCOMPARE(w.textos(),
                 QStringList{"Atenção: Os meses que faltam no gerenciador de sequências desta entidade não podem ser "
                             "incluídos: falta na base de dados a tabela ORVANDEL_GERACAO (reserva da entidade durante "
                             "a geração dos arquivos), que o Orvandel não conseguiu criar: o usuário ESTACAO não tem "
                             "permissão para criá-lo nesta base de dados.\r\rNenhum mês foi incluído. Peça ao "
                             "responsável pela base de dados que dê ao usuário permissão para criar tabelas (ou tente "
                             "de novo quando nenhuma outra estação estiver usando a base de dados)."});
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_SEQGERENCIA").toInt(), 13);
        escolheChave(frm, "PAGAMENTO");
        QCOMPARE(frm._DMSeqGerencia->CdsSeq.RecordCount(), 13);
        escolheMes(frm, "02");
        QCOMPARE(frm._DMSeqGerencia->CdsSeq.FieldByName("ULTSEQ")->AsInteger(), 4);
    }

    // An entity without a court code stops the list there: a warning, no
    // keys, no refresh, no purge.
    // The ledger grid: the code green, the month teal, the selected cell
    // orange; the entity and key grids green with the whole-row rule.
    void gridsDrawEachCell_data()
    {
        QTest::addColumn<QString>("grade");
        colunasCelula();
        QTest::newRow("último código") << "Grid" << 0 << 0 << false << "#EAF4EA/#000000";
        QTest::newRow("mês") << "Grid" << 0 << 1 << false << "#6BB6B6/#000000";
        QTest::newRow("mês, par") << "Grid" << 1 << 1 << false << "#98CBCB/#000000";
        QTest::newRow("mês, selecionado") << "Grid" << 1 << 1 << true << "#FFB66C/#000000";
        QTest::newRow("entidade") << "GridEnt" << 1 << 2 << false << "#FFFFFF/#000000";
        QTest::newRow("chave, selecionada") << "GridTabela" << 0 << 0 << true << "#F7DE9C/#000000";
    }
    void gridsDrawEachCell()
    {
        QFETCH(QString, grade);
        const Celula c = celula();
        Mundo m(base());
        TFrmSeqGerencia frm;
        const TDBGrid *g = grade == "Grid" ? frm.Grid : grade == "GridEnt" ? frm.GridEnt : frm.GridTabela;
        QCOMPARE(aparencia(*g, c), c.esperado);
    }

    void anEntityWithoutCourtCodeWarnsAndSkipsTheRefresh()
    {
        Mundo m(base() + "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO D''ÁGUA', NULL);" +
                ledger("PAGAMENTO", "05", 3, 2025));
        TFrmSeqGerencia frm;
        QCOMPARE(m.textos(), QStringList{"Atenção: A entidade FUNDO D'ÁGUA não possui código do TCE informado em seu "
                                         "cadastro. \r Verifique em Parâmetros, Config. da Entidade!"});
        QCOMPARE(frm._DMSeqGerencia->CdsEnt.RecordCount(), 2);
        QVERIFY(!frm._DMSeqGerencia->CdsTabela.Active() || frm._DMSeqGerencia->CdsTabela.IsEmpty());
        QCOMPARE(m.conta("1 = 1"), 1);
    }

    // "&Atualizar Dados" on one key: months with 0 take the month's
    // greatest code, up to the lock month (by the month column or by the
    // entry date's month); a recorded code stays; month "13" is passed
    // over; no other key is touched.
    void refreshOfOneKey_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("trava");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QList<int>>("esperados");  // months 03, 04, 05, 06
        const QString diario =
            "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 9, 2026, '03');"
            "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 9, 2026, '04');"
            "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 12, 2026, '05');"
            "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, NULL, 2026, '06');"
            "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 30, 2026, '13');"
            "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES) VALUES (4126, 50, 2026, '06');"
            "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 60, 2025, '06');";
        QTest::newRow("no lock") << "DIARIOCONTABILIDADE" << "NULL" << diario << QList<int>{9, 7, 12, 0};
        QTest::newRow("locked at April") << "DIARIOCONTABILIDADE" << "'2026-04-30'" << diario << QList<int>{9, 7, 0, 0};
        // Payments are limited by the entry date's month, not by MES.
        const QString pagamentos =
            "INSERT INTO PR_PAGAMENTOS (IDPESSOA, CODIGO, ANO, MES, DTLAN) VALUES (4125, 5, 2026, '03', '2026-03-02');"
            "INSERT INTO PR_PAGAMENTOS (IDPESSOA, CODIGO, ANO, MES, DTLAN) VALUES (4125, 8, 2026, '05', '2026-04-28');";
        QTest::newRow("payments locked at April") << "PAGAMENTO" << "'2026-04-30'" << pagamentos << QList<int>{5, 7, 8, 0};
        // Fuel rows have no entry date: the lock limits their month.
        const QString combustivel =
            "INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 4, 2026, '03');"
            "INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 6, 2026, '06');";
        QTest::newRow("fuel locked at April") << "CONSUMOCOMBUSTIVEL" << "'2026-04-30'" << combustivel
                                              << QList<int>{4, 7, 0, 0};
        const QString conciliacao =
            "INSERT INTO ORVANDEL_CONCILIACAO (IDPESSOA, SEQ, EXERC, MES) VALUES (4125, 2, 2026, '03');"
            "INSERT INTO ORVANDEL_CONCILIACAO (IDPESSOA, SEQ, EXERC, MES) VALUES (4125, 3, 2026, '06');";
        QTest::newRow("reconciliation locked at April") << "CONCILIACAO" << "'2026-04-30'" << conciliacao
                                                        << QList<int>{2, 7, 0, 0};
        QTest::newRow("reconciliation without lock") << "CONCILIACAO" << "NULL" << conciliacao << QList<int>{2, 7, 0, 3};
    }
    void refreshOfOneKey()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, trava);
        QFETCH(QString, origem);
        QFETCH(QList<int>, esperados);
        // The ledger is complete (the start-up pass skips every key); month
        // 04 already holds 7.
        QString completo;
        for (const ChaveLedger &c : chavesLedger())
            completo += mesesLedger(c.tabela, c.tabela == tabela ? QMap<QString, int>{{"04", 7}} : QMap<QString, int>{});
        Mundo m(base(trava) + completo + origem);
        TFrmSeqGerencia frm;
        QCOMPARE(m.conta("ULTSEQ <> 0"), 1);
        escolheChave(frm, tabela);
        frm.BtnAtu->click();
        QCOMPARE(m.textos(), QStringList{});
        QList<int> lidos;
        for (const char *mes : {"03", "04", "05", "06"})
            lidos << m.ultseq(tabela, QLatin1String(mes));
        QCOMPARE(lidos, esperados);
        QCOMPARE(m.conta("MES = '13'"), 0);
        QCOMPARE(m.conta("ULTSEQ <> 0 AND TABELA <> '" + tabela + "'"), 0);
        QCOMPARE(frm._DMSeqGerencia->CdsSeq.RecordCount(), 13);
    }

    // The transfers' refresh: the first pass fills a month from the staging
    // table, the second pass a month whose row this very refresh inserted;
    // both are saved.
    void transfersRefreshKeepsItsFillsAndTheInsertedRows()
    {
        Mundo m(base() + kConta +
                "INSERT INTO PR_TRANSFERENCIAFINANCEIRA (IDPESSOA, CODIGO, ANO, MES, DTLAN) "
                "VALUES (4125, 4, 2026, '02', '2026-02-10');" +
                transferenciaPaga(1, "2026-03-10", 6));
        TFrmSeqGerencia frm;
        // The key keeps its first three months, all without a code.
        DM->Conexao.ExecSQL("DELETE FROM PR_SEQGERENCIA WHERE TABELA = 'TRANSFERENCIAFINANCEIRA' AND MES > '02'");
        DM->Conexao.ExecSQL("UPDATE PR_SEQGERENCIA SET ULTSEQ = 0");
        escolheChave(frm, "TRANSFERENCIAFINANCEIRA");
        frm.BtnAtu->click();
        QCOMPARE(m.textos(), QStringList{});
        QCOMPARE(m.ultseq("TRANSFERENCIAFINANCEIRA", "02"), 4);
        QCOMPARE(m.ultseq("TRANSFERENCIAFINANCEIRA", "03"), 6);
        QCOMPARE(m.conta("TABELA = 'TRANSFERENCIAFINANCEIRA'"), 13);
    }

    // A correction typed into the grid and saved closes the form; one
    // followed by "Fechar" is lost.
    void aCorrectionIsSavedOrDropped()
    {
        Mundo m(base());
        {
            TFrmSeqGerencia frm;
            escolheChave(frm, "PAGAMENTO");
            corrige(frm, "03", 42);
            frm.RzBitBtn2->click();
        }
        QCOMPARE(m.ultseq("PAGAMENTO", "03"), 0);
        TFrmSeqGerencia frm;
        escolheChave(frm, "PAGAMENTO");
        corrige(frm, "03", 42);
        frm.btnOK->click();
        QCOMPARE(m.textos(), QStringList{": Salvo com sucesso!"});
        QCOMPARE(frm.result(), int(QDialog::Accepted));
        QCOMPARE(m.ultseq("PAGAMENTO", "03"), 42);
        QCOMPARE(m.conta("ULTSEQ <> 0"), 1);
    }

    // A sequence is a count: a negative or broken number is refused where it
    // is typed, and the month keeps what it had.
    void aNegativeOrBrokenSequenceIsRefused_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");  // empty: taken
        QTest::newRow("negative") << "-5"
                                  << "Atenção: O campo \"Último Seq.\" aceita apenas números inteiros, sem sinal: "
                                     "\"-5\" não foi aceito.";
        QTest::newRow("letters") << "abc" << "Atenção: 'abc' não é um valor inteiro válido";
        QTest::newRow("a count") << "17" << "";
    }
    void aNegativeOrBrokenSequenceIsRefused()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        Mundo m(base());
        TFrmSeqGerencia frm;
        escolheChave(frm, "PAGAMENTO");
        escolheMes(frm, "03");
        TClientDataSet &seq = frm._DMSeqGerencia->CdsSeq;
        seq.Edit();
        try {
            seq.FieldByName("ULTSEQ")->setAsString(digitado);
        } catch (const std::exception &e) {
            AppException(e);
        }
        QCOMPARE(m.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(seq.FieldByName("ULTSEQ")->AsString(), mensagem.isEmpty() ? digitado : QStringLiteral("0"));
    }

    // The row changed in the database since it was loaded: the save is
    // refused, reported, rolled back, and the window keeps the correction
    // for another try.
    void aRefusedSaveKeepsTheWindowAndTheCorrections()
    {
        Mundo m(base());
        TFrmSeqGerencia frm;
        escolheChave(frm, "PAGAMENTO");
        corrige(frm, "03", 42);
        corrige(frm, "04", 43);
        DM->Conexao.ExecSQL("UPDATE PR_SEQGERENCIA SET ULTSEQ = 99 WHERE TABELA = 'PAGAMENTO' AND MES = '04'");
        frm.btnOK->click();
        QCOMPARE(m.dialogs.shown.size(), 1);
        QVERIFY2(m.textos().at(0).startsWith("Erro: Erro ao Gravar o Registro!"), qPrintable(m.textos().at(0)));
        QVERIFY(frm.result() != int(QDialog::Accepted));
        QCOMPARE(m.ultseq("PAGAMENTO", "03"), 0);
        QCOMPARE(m.ultseq("PAGAMENTO", "04"), 99);
        TClientDataSet &seq = frm._DMSeqGerencia->CdsSeq;
        escolheMes(frm, "03");
        QCOMPARE(seq.FieldByName("ULTSEQ")->AsInteger(), 42);
        escolheMes(frm, "04");
        QCOMPARE(seq.FieldByName("ULTSEQ")->AsInteger(), 43);
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // Choosing another entity shows its lock and its rows.
    void choosingAnEntityShowsItsLockAndRows()
    {
        Mundo m(base("'2026-03-31'") + "UPDATE TABEMPRESA SET TRAVADIARIO = '2026-07-31' WHERE EMPRESA = 2;" +
                ledger("PAGAMENTO", "01", 5, 2026, 4126));
        TFrmSeqGerencia frm;
        QCOMPARE(frm.LblTravaDiario->text(), QStringLiteral("Travado até: 03 - Março"));
        escolheChave(frm, "PAGAMENTO");
        QCOMPARE(frm._DMSeqGerencia->CdsSeq.RecordCount(), 13);
        QVERIFY(frm._DMSeqGerencia->CdsEnt.Locate(QStringLiteral("Empresa"), 2));
        QCOMPARE(frm.IDPESSOA, QStringLiteral("4126"));
        QCOMPARE(frm.LblTravaDiario->text(), QStringLiteral("Travado até: 07 - Julho"));
        QCOMPARE(frm._DMSeqGerencia->CdsSeq.RecordCount(), 1);
    }
};
ORV_TEST(TestSeqGerencia)
#include "tst_seqgerencia.moc"
