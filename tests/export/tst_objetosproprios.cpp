// What the program adds to a municipality's database for itself: made at
// start-up where missing, once, without touching the product's objects; a
// database that refuses them is told in Portuguese, and the run that needs
// the missing table does not start.
#include "common/TestRegistry.h"
#include "core/ObjetosProprios.h"
#include "core/UPrincipalOrvandel.h"
#include "export/DmGeraArquivos.h"
#include "export/UGeraArquivos.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "layouts/Layouts.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"

#include <QDir>
#include <QTest>
#include <QThread>

namespace {

// The product's objects as the system tables describe them: every user
// relation with its columns, every index with its columns, every trigger,
// procedure and generator.
QStringList esquemaDoProduto(db::Connection &c)
{
    QStringList r;
    // Each of the five catalogue queries keeps only user objects, since COALESCE counts a NULL
    // system flag as zero; its first column becomes one entry: a column is
    // "RELATION.FIELD:DOMAIN", an index gives one "INDEX:RELATION:FIELD" row per segment (the LEFT
    // JOIN still yields a row with an empty field for an index without segments), and triggers,
    // procedures and generators are bare names.
    for (const char *sql :
         {"SELECT TRIM(F.RDB$RELATION_NAME) || '.' || TRIM(F.RDB$FIELD_NAME) || ':' || TRIM(F.RDB$FIELD_SOURCE) "
          "FROM RDB$RELATION_FIELDS F JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = F.RDB$RELATION_NAME "
          "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
          "SELECT TRIM(I.RDB$INDEX_NAME) || ':' || TRIM(I.RDB$RELATION_NAME) || ':' || "
          "COALESCE(TRIM(S.RDB$FIELD_NAME), '') FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S ON "
          "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
          "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
          "SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
          "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"})
        for (const auto &linha : db::selectAll(c, QString::fromLatin1(sql)).rows)
            r << linha[0].toString();
    return r;
}

// Keeps the order objetosFaltantes returns, which the tests compare against kTodos entry by entry.
QStringList nomes(const std::vector<const ObjetoProprio *> &objetos)
{
    QStringList r;
    for (const ObjetoProprio *o : objetos)
        r << o->nome;
    return r;
}

// The program's own indexes: name, table, columns, what for.
struct Indice {
    // colunas is comma-separated without spaces, the same form colunasDoIndice returns; finalidade
    // is UTF-8 and appears in brackets in the start-up warning.
    const char *nome, *tabela, *colunas, *finalidade;
};
// The order here is the order the missing indexes are expected in kTodos and in the warning text.
const Indice kIndices[] = {
    {"IDX_VIEWLIQ_IDSOLIC", "VIEWLIQ", "IDSOLIC", "velocidade da geração do módulo contábil"},
    {"IX_DESPES_DATAE", "DESPES", "DATAE", "velocidade da geração do módulo contábil"},
    {"IX_VIEWLIQ_DATAE", "VIEWLIQ", "DATAE", "velocidade da geração do módulo contábil"},
    {"IX_CONDIA_TCE_DATAE", "CONDIA_TCE", "DATAE", "velocidade da geração do módulo contábil"},
    {"IDX_DESPES_PKEMPA", "DESPES", "PKEMPA", "velocidade da geração do módulo contábil"},
    {"IDX_NOTA_LIQUIDACAO", "NOTA", "PKEMP,NUMSUB", "velocidade da geração do módulo contábil"},
    {"IDX_VIEWLIQ_DOCFISCAL_LIQ", "VIEWLIQ_DOCFISCAL", "PKEMP,NUMSUB", "velocidade da geração do módulo contábil"},
    {"IDX_ADIANT_SOLIC_VIAGEM", "ADIANT_SOLIC_VIAGEM", "IDSOLIC", "velocidade da geração do módulo contábil"},
    {"IDX_ADIANT_SOLIC_DESPESA", "ADIANT_SOLIC_DESPESA", "IDSOLIC", "velocidade da geração do módulo contábil"},
    {"IDX_TABMUNICIPIO_NOME", "TABMUNICIPIO", "NOMECIDADE,UF", "velocidade da geração do módulo contábil"},
    {"IX_DESFOR_BANCO_CODIF", "DESFOR_BANCO", "CODIF", "velocidade da geração da tesouraria"},
    {"IDX_CHEQORD_CHEQORD", "CHEQORD", "CHEQORD", "velocidade da geração da tesouraria"},
    {"IDX_ORDCAI_DTLAN", "ORDCAI", "DTLAN", "velocidade da geração da tesouraria"},
    {"IDX_ORDCAI_DTCONCILIA", "ORDCAI", "DTCONCILIA", "velocidade da geração da tesouraria"},
    {"IDX_SUBORD_ORDPG", "SUBORD", "ORDPG", "velocidade da geração da tesouraria"},
    {"IDX_DESCON_CONTA", "DESCON", "CONTA", "velocidade da geração da tesouraria"},
    {"IX_RECEIT_ORDCRE", "RECEIT", "ORDCRE", "velocidade da geração da tesouraria"},
    {"IX_ORDCAI_CHEQORD", "ORDCAI", "CHEQORD", "velocidade da geração da tesouraria"},
    {"IX_ORDCAI_NTRANSF", "ORDCAI", "NTRANSF", "velocidade da geração da tesouraria"},
    {"IX_ORDCAI_ORDCRE", "ORDCAI", "ORDCRE", "velocidade da geração da tesouraria"},
    {"IX_PR_MOVBANCO_ORDCAIREG", "PR_MOVIMENTODIARIOBANCO", "ORDCAIREG", "velocidade da geração da tesouraria"},
    {"IX_PR_MOVCAIXA_ORDCAIREG", "PR_MOVIMENTODIARIOCAIXA", "ORDCAIREG", "velocidade da geração da tesouraria"},
    {"IDX_CONTRATOSADITAMENTO_CONTR", "CONTRATOSADITAMENTO", "CONTRATO", "velocidade da geração dos contratos"},
    {"IDX_DESPES_CONTRATO", "DESPES", "CONTRATO", "velocidade da geração dos contratos"},
    {"IDX_ICADREQ_PLACA", "ICADREQ", "PLACA", "velocidade da geração do controle interno"},
    {"IDX_CADPRO_PROPOSTA_SESSAO", "CADPRO_PROPOSTA", "NUMLIC,CODIF,SESSAO", "velocidade da geração das licitações"},
    {"IX_DESCSUB", "DESCSUB", "PKEMP,NUMSUB,FICHA", "velocidade da atualização dos códigos"},
    {"IX_RATEIO_PAGAMENTO_DTLAN", "RATEIO_PAGAMENTO", "DTLAN", "velocidade da atualização dos códigos"},
    {"IX_DIVIDA_PARCELA_MOV_DTLAN", "DIVIDA_PARCELA_MOV", "DTLAN", "velocidade da atualização dos códigos"},
    {"IX_RATEIO_PAGAMENTO_EMP", "RATEIO_PAGAMENTO", "PKEMP,NUMSUB", "velocidade da atualização dos códigos"},
    {"IX_PR_PAGAMENTOS_EMP", "PR_PAGAMENTOS", "PKEMP,NUMSUB", "velocidade da atualização dos códigos"},
    {"IX_PR_PAGAMENTOS_IDRATEIO", "PR_PAGAMENTOS", "IDRATEIO", "velocidade da atualização dos códigos"},
    {"IX_PR_MOVBANCO_EMP", "PR_MOVIMENTODIARIOBANCO", "PKEMP,NUMSUB", "velocidade da atualização dos códigos"},
    {"IX_PR_MOVCAIXA_EMP", "PR_MOVIMENTODIARIOCAIXA", "PKEMP,NUMSUB", "velocidade da atualização dos códigos"},
    {"IX_PR_DIARIOARRECADACAO_RECEIT", "PR_DIARIOARRECADACAO", "RECEIT", "velocidade da atualização dos códigos"},
    {"IX_PR_DEPOSRESTITU_RECEIT", "PR_DEPOSRESTITU", "RECEIT", "velocidade da atualização dos códigos"},
    {"IX_RECEIT_EMP", "RECEIT", "PKEMP,NUMSUB,FICHA", "velocidade da atualização dos códigos"},
    {"IX_PR_DEPOSRESTITU_EMP", "PR_DEPOSRESTITU", "PKEMP,NUMSUB,FICHA", "velocidade da atualização dos códigos"},
};

QStringList nomesDosIndices()
{
    QStringList r;
    for (const Indice &i : kIndices)
        r << QString::fromLatin1(i.nome);
    return r;
}

// Expected result of objetosFaltantes on a fresh municipality database, in order: the table, every
// index in kIndices order, then the law codes' generator and its two triggers.
const QStringList kTodos = QStringList{"ORVANDEL_GERACAO"} + nomesDosIndices() +
                           QStringList{"GEN_PR_LEIATO", "PR_LEIATO_MAIOR_CODIGO", "PR_LEIATO_PUBLICACOES"};

// The columns of index `nome`, in order, joined by commas.
QString colunasDoIndice(db::Connection &c, const QString &nome)
{
    // Ordered by RDB$FIELD_POSITION so "PKEMP,NUMSUB" comes back in definition order; an index
    // that does not exist yields an empty string.
    QStringList r;
    for (const auto &linha : db::selectAll(c, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS "
                                                             "WHERE RDB$INDEX_NAME = '%1' ORDER BY RDB$FIELD_POSITION")
                                                  .arg(nome))
                             .rows)
        r << linha[0].toString();
    return r.join(QLatin1Char(','));
}

// The reason expected both in the start-up warning and in the run's refusal, since the user
// ESTACAO lacks the right to define objects.
const QString kSemPermissao = QStringLiteral("o usuário ESTACAO não tem permissão para criá-lo nesta base de dados");

}  // namespace

class TestObjetosProprios : public QObject {
    Q_OBJECT
private slots:
    // A municipality's database lacks all of them; they are made, the
    // product's objects are left as they were, and a second pass finds
    // nothing to make.
    void madeOnceWithoutTouchingTheProduct()
    {
        db::Connection c(orvtest::freshCliente());
        // On a fresh database every object is missing, in exactly the kTodos order.
        QCOMPARE(nomes(objetosFaltantes(c)), kTodos);
        // Snapshot taken before creation so the product's objects can be checked unchanged
        // afterwards.
        const QStringList antes = esquemaDoProduto(c);
        // criaObjetosFaltantes returns the failures; empty means each missing object was made.
        QVERIFY(criaObjetosFaltantes(c).empty());
        QCOMPARE(nomes(objetosFaltantes(c)), QStringList());
        // A repeated creation pass must also report no failure once nothing is missing.
        QVERIFY(criaObjetosFaltantes(c).empty());
        QStringList depois = esquemaDoProduto(c);
        // Only what was added: the table's column and key, the indexes.
        QStringList acrescentados;
        // Only rows new after creation count, cut at the first ':':
        // "ORVANDEL_GERACAO.EMPRESA:<domain>" becomes "ORVANDEL_GERACAO.EMPRESA" and an index
        // segment row becomes the index name.
        for (const QString &d : depois)
            if (!antes.contains(d))
                acrescentados << d.section(QLatin1Char(':'), 0, 0);
        // Every row of the product's schema must survive; an altered column domain or index
        // segment would be missing from depois and fail here with its text.
        for (const QString &a : antes)
            QVERIFY2(depois.contains(a), qPrintable(a));
        acrescentados.sort();
        // The new table appears only through its column EMPRESA, because the schema query lists
        // relations by column; PK_ORVANDEL_GERACAO is the index behind its primary key.
        QStringList esperados = nomesDosIndices() + QStringList{"GEN_PR_LEIATO", "ORVANDEL_GERACAO.EMPRESA",
                                                                "PK_ORVANDEL_GERACAO", "PR_LEIATO_MAIOR_CODIGO",
                                                                "PR_LEIATO_PUBLICACOES"};
        esperados.sort();
        // A multi-column index leaves one row per segment, e.g. IDX_CADPRO_PROPOSTA_SESSAO gives
        // three, so duplicates are dropped after sorting.
        acrescentados.removeDuplicates();
        QCOMPARE(acrescentados, esperados);
        // Each index on its columns, in their order.
        for (const Indice &i : kIndices)
            QCOMPARE(colunasDoIndice(c, QString::fromLatin1(i.nome)), QString::fromLatin1(i.colunas));
        // The law codes' generator follows the codes given.
        c.ExecSQL("INSERT INTO PR_LEIATO (CODIGO) VALUES (41)");
        // GEN_ID with step 0 reads the generator without changing it, so 41 here means inserting
        // code 41 moved it to that code.
        QCOMPARE(c.selectValue("SELECT GEN_ID(GEN_PR_LEIATO, 0) FROM RDB$DATABASE").toInt(), 41);
        // The reservation works on it.
        c.StartTransaction(false);
        // UPDATE OR INSERT ... MATCHING inserts the row for EMPRESA 1 or updates it if present;
        // the rollback leaves the reservation table empty again.
        c.ExecSQL("UPDATE OR INSERT INTO ORVANDEL_GERACAO (EMPRESA) VALUES (1) MATCHING (EMPRESA)");
        c.Rollback();
    }

    // An index the product keeps on the index's first column serves: none
    // is added beside it, and nothing is left to make.
    void aProductIndexOnTheColumnServes_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("colunas");
        // One data row per program index, named after the index.
        for (const Indice &i : kIndices)
            QTest::newRow(i.nome) << QString::fromLatin1(i.nome) << QString::fromLatin1(i.tabela)
                                  << QString::fromLatin1(i.colunas);
    }
    void aProductIndexOnTheColumnServes()
    {
        QFETCH(QString, nome);
        QFETCH(QString, tabela);
        QFETCH(QString, colunas);
        // Only the leading column matters: "NUMLIC,CODIF,SESSAO" gives "NUMLIC".
        const QString primeira = colunas.section(QLatin1Char(','), 0, 0);
        // Counts indexes on the table whose first segment (position 0) is that column, whatever
        // their name.
        const QString indices = QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES I INNER JOIN RDB$INDEX_SEGMENTS S ON "
                                               "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME AND S.RDB$FIELD_POSITION = 0 "
                                               "WHERE I.RDB$RELATION_NAME = '%1' AND S.RDB$FIELD_NAME = '%2'")
                                    .arg(tabela, primeira);
        // A fresh database whose script also creates the product's own index DO_PRODUTO on the
        // leading column.
        db::Connection c(
            orvtest::freshCliente(QStringLiteral("CREATE INDEX DO_PRODUTO ON %1 (%2);").arg(tabela, primeira)));
        // The program's index is not reported as missing when the product already leads an index
        // with its column.
        QVERIFY(!nomes(objetosFaltantes(c)).contains(nome));
        QVERIFY(criaObjetosFaltantes(c).empty());
        // The program's index was not made under its own name.
        QCOMPARE(
            c.selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(nome)).toInt(),
            0);
        // Exactly one index leads with the column, DO_PRODUTO, so nothing was added beside it.
        QCOMPARE(c.selectValue(indices).toInt(), 1);
        // Nothing else is left to make either, so the product index satisfies the check on later
        // passes too.
        QCOMPARE(nomes(objetosFaltantes(c)), QStringList());
    }

    // Two stations starting at the same moment both make the objects: one
    // makes each, the other finds it made, neither reports a failure.
    void twoStationsCreatingAtOnceEndClean()
    {
        // Three rounds on new databases give the race between the stations more chances to show.
        for (int rodada = 0; rodada < 3; ++rodada) {
            const QString banco = orvtest::freshCliente();
            // Each thread writes only its own slot, and the slots are read only after both threads
            // have finished.
            std::vector<FalhaObjeto> falhas[2];
            std::unique_ptr<QThread> estacoes[2];
            for (int i = 0; i < 2; ++i)
                estacoes[i].reset(QThread::create([&banco, &falhas, i] {
                    // Each station opens its own connection to the same database, as two machines
                    // would.
                    db::Connection c(banco);
                    falhas[i] = criaObjetosFaltantes(c);
                }));
            // Both threads are started before either is waited on, so their creation passes
            // overlap.
            for (auto &e : estacoes)
                e->start();
            // Each station has up to 120000 ms to finish its pass.
            for (auto &e : estacoes)
                QVERIFY(e->wait(120000));
            for (const auto &f : falhas)
                QVERIFY2(f.empty(), f.empty() ? "" : qPrintable(textoFalhaObjetos(f)));
            db::Connection c(banco);
            // Together the two stations left nothing missing.
            QCOMPARE(nomes(objetosFaltantes(c)), QStringList());
        }
    }

    // A station whose user may not define objects starts on a database that
    // lacks them: one warning names each object and why; the monthly run
    // then refuses to start with the table's message, writing nothing. With
    // a user that may, the next run makes the table and starts.
    void refusedCreationIsToldAndTheRunDoesNotStart()
    {
        // Client database with the demo data plus a user that may not define objects.
        orvtest::MundoPrograma w("2026",
                                 orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                                     orvtest::kUsuarioSemDdl,
                                 {}, orvtest::Base::Cliente);
        layouts::registraModulos();
        // Connects as ESTACAO, the user named in kSemPermissao.
        w.dm->Conexao.Settings.user = QStringLiteral("ESTACAO");
        TFrmPrincipalOrvandel principal;
        // The global main-window pointer refers to this local window until it is reset to nullptr
        // at the end of the test.
        FrmPrincipalOrvandel = &principal;
        // Start-up still succeeds although creating the objects failed.
        QVERIFY(principal.FormShow());
        // Each object's line ends with ": " plus the reason and a full stop.
        const QString porque = QStringLiteral(": ") + kSemPermissao + QStringLiteral(".");
        QString indices;
        // The index lines follow kIndices order, each starting on a new "\r- " line with the
        // purpose in brackets.
        for (const Indice &i : kIndices)
            indices += QStringLiteral("\r- o índice %1 da tabela %2 (%3)")
                           .arg(QString::fromLatin1(i.nome), QString::fromLatin1(i.tabela), QString::fromUtf8(i.finalidade)) +
                       porque;
        // Exactly one message is shown, listing the objects in kTodos order followed by what each
        // group's absence costs.
        QCOMPARE(w.textos(),
                 QStringList{
                     "Atenção: O Orvandel não conseguiu criar na base de dados os objetos de que precisa:"
                     "\r- a tabela ORVANDEL_GERACAO (reserva da entidade durante a geração dos arquivos)" + porque +
                     indices + "\r- o gerador GEN_PR_LEIATO (maior código de lei e ato já usado)" + porque +
                     "\r- o gatilho PR_LEIATO_MAIOR_CODIGO da tabela PR_LEIATO (guarda o maior código de lei e ato "
                     "já usado)" + porque +
                     "\r- o gatilho PR_LEIATO_PUBLICACOES da tabela PR_LEIATO (leva as publicações de uma lei cujo "
                     "código muda)" + porque +
                     "\r\rSem a tabela ORVANDEL_GERACAO, a geração dos arquivos (mensal e diária) não pode ser feita."
                     "\rSem os índices, a geração funciona, porém mais lenta."
                     "\rSem o gerador e os gatilhos das leis e atos, a inclusão de leis e atos não pode ser feita."
                     "\rO Orvandel tentará criá-los de novo na próxima vez em que for aberto. Peça ao responsável "
                     "pela base de dados que dê ao usuário permissão para criá-los (ou abra o "
                     "Orvandel quando nenhuma outra estação estiver usando a base de dados)."});
        // The rest of the program works: the main window's functions are on.
        QVERIFY(principal.findChild<QToolButton *>("SmGeraTXT")->isEnabled());

        // Cleared so that the next textos holds only the generation form's messages.
        w.dialogs.shown.clear();
        auto frm = std::make_unique<TFrmGeraArquivos>();
        frm->FormShow();
        // An output folder that starts empty, so any file in it afterwards would mean the run
        // wrote something.
        const QString saida = w.pasta.dir.path() + "/saida/";
        QDir().mkpath(saida);
        frm->EdPasta->setText(saida);
        // Pressing OK asks for the monthly run, which needs the reservation table that is still
        // missing.
        frm->BtnOk->click();
        const QString recusa =
            "A geração dos arquivos não pode ser feita: falta na base de dados a tabela ORVANDEL_GERACAO (reserva "
            "da entidade durante a geração dos arquivos), que o Orvandel não conseguiu criar: " +
            kSemPermissao +
            ".\r\rNada foi gerado nem marcado como enviado. Peça ao responsável pela base de dados que dê ao "
            "usuário permissão para criar tabelas (ou tente de novo quando nenhuma outra estação estiver usando a "
            "base de dados).";
        QCOMPARE(w.textos(), QStringList{"Atenção: " + recusa});
        // The refusal is shown as an error, not as the start-up's warning.
        QCOMPARE(w.dialogs.shown.first().icon, ui::Icon::Error);
        QCOMPARE(QDir(saida).entryList(QDir::Files), QStringList());
        // The button stays enabled so the user can try again once the rights are granted.
        QVERIFY(frm->BtnOk->isEnabled());

        // The owner's station: the run itself makes the table and starts.
        frm.reset();
        // Closing makes the next open use the new user.
        w.dm->Conexao.Close();
        // A user that may define objects, so the run can make the table itself.
        w.dm->Conexao.Settings.user = QStringLiteral("KELDRAV8");
        TDmGerar g;
        ParametrosExecucao p;
        p.entidade = QStringLiteral("001");
        p.mes = 1;
        p.pasta = saida;
        // IniciaExecucao makes the missing table and reports the run as ready; a ready start has
        // no text to show.
        QCOMPARE(g.IniciaExecucao(p), InicioExecucao::Pronta);
        QCOMPARE(g.TextoDoInicio(InicioExecucao::Pronta), QString());
        // Discards the prepared run without generating anything.
        g.DescartaExecucao();
        // The table now exists, made by the run's start rather than at start-up.
        QVERIFY(!nomes(objetosFaltantes(w.dm->Conexao)).contains("ORVANDEL_GERACAO"));
        FrmPrincipalOrvandel = nullptr;
    }
};
// Registers the test class with the shared test runner.
ORV_TEST(TestObjetosProprios)

#include "tst_objetosproprios.moc"
