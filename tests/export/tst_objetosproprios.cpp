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

QStringList nomes(const std::vector<const ObjetoProprio *> &objetos)
{
    QStringList r;
    for (const ObjetoProprio *o : objetos)
        r << o->nome;
    return r;
}

const QStringList kTodos = {"ORVANDEL_GERACAO", "IDX_VIEWLIQ_IDSOLIC",    "IX_DESFOR_BANCO_CODIF",
                            "GEN_PR_LEIATO",    "PR_LEIATO_MAIOR_CODIGO", "PR_LEIATO_PUBLICACOES"};

// A station's user that may read and write the product's tables, run its
// procedures and generators, but not define anything: what a municipality's
// database administrator often gives.
const QString kUsuarioSemDdl = QStringLiteral(
    "SET TERM ^ ;"
    "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN "
    "FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO "
    "EXECUTE STATEMENT 'GRANT ALL ON ' || N || ' TO ESTACAO'; "
    "FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO "
    "EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE ' || N || ' TO ESTACAO'; "
    "FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO "
    "EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE ' || N || ' TO ESTACAO'; "
    "END^"
    "SET TERM ; ^");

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
        QCOMPARE(nomes(objetosFaltantes(c)), kTodos);
        const QStringList antes = esquemaDoProduto(c);
        QVERIFY(criaObjetosFaltantes(c).empty());
        QCOMPARE(nomes(objetosFaltantes(c)), QStringList());
        QVERIFY(criaObjetosFaltantes(c).empty());
        QStringList depois = esquemaDoProduto(c);
        // Only what was added: the table's column and key, the indexes.
        QStringList acrescentados;
        for (const QString &d : depois)
            if (!antes.contains(d))
                acrescentados << d.section(QLatin1Char(':'), 0, 0);
        for (const QString &a : antes)
            QVERIFY2(depois.contains(a), qPrintable(a));
        acrescentados.sort();
        QCOMPARE(acrescentados, (QStringList{"GEN_PR_LEIATO", "IDX_VIEWLIQ_IDSOLIC", "IX_DESFOR_BANCO_CODIF", "ORVANDEL_GERACAO.EMPRESA",
                                             "PK_ORVANDEL_GERACAO", "PR_LEIATO_MAIOR_CODIGO", "PR_LEIATO_PUBLICACOES"}));
        // The law codes' generator follows the codes given.
        c.ExecSQL("INSERT INTO PR_LEIATO (CODIGO) VALUES (41)");
        QCOMPARE(c.selectValue("SELECT GEN_ID(GEN_PR_LEIATO, 0) FROM RDB$DATABASE").toInt(), 41);
        // The reservation works on it.
        c.StartTransaction(false);
        c.ExecSQL("UPDATE OR INSERT INTO ORVANDEL_GERACAO (EMPRESA) VALUES (1) MATCHING (EMPRESA)");
        c.Rollback();
    }

    // An index the product keeps on the same column serves: none is added
    // beside it.
    void aProductIndexOnTheColumnServes()
    {
        db::Connection c(orvtest::freshCliente("CREATE INDEX LIQUIDACAO_PELA_SOLICITACAO ON VIEWLIQ (IDSOLIC);"));
        QVERIFY(!nomes(objetosFaltantes(c)).contains("IDX_VIEWLIQ_IDSOLIC"));
        QVERIFY(criaObjetosFaltantes(c).empty());
        QCOMPARE(c.selectValue("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_VIEWLIQ_IDSOLIC'").toInt(),
                 0);
    }

    // Two stations starting at the same moment both make the objects: one
    // makes each, the other finds it made, neither reports a failure.
    void twoStationsCreatingAtOnceEndClean()
    {
        for (int rodada = 0; rodada < 3; ++rodada) {
            const QString banco = orvtest::freshCliente();
            std::vector<FalhaObjeto> falhas[2];
            std::unique_ptr<QThread> estacoes[2];
            for (int i = 0; i < 2; ++i)
                estacoes[i].reset(QThread::create([&banco, &falhas, i] {
                    db::Connection c(banco);
                    falhas[i] = criaObjetosFaltantes(c);
                }));
            for (auto &e : estacoes)
                e->start();
            for (auto &e : estacoes)
                QVERIFY(e->wait(120000));
            for (const auto &f : falhas)
                QVERIFY2(f.empty(), f.empty() ? "" : qPrintable(textoFalhaObjetos(f)));
            db::Connection c(banco);
            QCOMPARE(nomes(objetosFaltantes(c)), QStringList());
        }
    }

    // A station whose user may not define objects starts on a database that
    // lacks them: one warning names each object and why; the monthly run
    // then refuses to start with the table's message, writing nothing. With
    // a user that may, the next run makes the table and starts.
    void refusedCreationIsToldAndTheRunDoesNotStart()
    {
        orvtest::MundoPrograma w("2026",
                                 orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                                     kUsuarioSemDdl,
                                 {}, orvtest::Base::Cliente);
        layouts::registraModulos();
        w.dm->Conexao.Settings.user = QStringLiteral("ESTACAO");
        TFrmPrincipalOrvandel principal;
        FrmPrincipalOrvandel = &principal;
        QVERIFY(principal.FormShow());
        const QString porque = QStringLiteral(": ") + kSemPermissao + QStringLiteral(".");
        QCOMPARE(w.textos(),
                 QStringList{
                     "Atenção: O Orvandel não conseguiu criar na base de dados os objetos de que precisa:"
                     "\r- a tabela ORVANDEL_GERACAO (reserva da entidade durante a geração dos arquivos)" + porque +
                     "\r- o índice IDX_VIEWLIQ_IDSOLIC da tabela VIEWLIQ (velocidade da geração do módulo contábil)" +
                     porque +
                     "\r- o índice IX_DESFOR_BANCO_CODIF da tabela DESFOR_BANCO (velocidade da geração da tesouraria)" +
                     porque + "\r- o gerador GEN_PR_LEIATO (maior código de lei e ato já usado)" + porque +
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

        w.dialogs.shown.clear();
        auto frm = std::make_unique<TFrmGeraArquivos>();
        frm->FormShow();
        const QString saida = w.pasta.dir.path() + "/saida/";
        QDir().mkpath(saida);
        frm->EdPasta->setText(saida);
        frm->BtnOk->click();
        const QString recusa =
            "A geração dos arquivos não pode ser feita: falta na base de dados a tabela ORVANDEL_GERACAO (reserva "
            "da entidade durante a geração dos arquivos), que o Orvandel não conseguiu criar: " +
            kSemPermissao +
            ".\r\rNada foi gerado nem marcado como enviado. Peça ao responsável pela base de dados que dê ao "
            "usuário permissão para criar tabelas (ou tente de novo quando nenhuma outra estação estiver usando a "
            "base de dados).";
        QCOMPARE(w.textos(), QStringList{"Atenção: " + recusa});
        QCOMPARE(w.dialogs.shown.first().icon, ui::Icon::Error);
        QCOMPARE(QDir(saida).entryList(QDir::Files), QStringList());
        QVERIFY(frm->BtnOk->isEnabled());

        // The owner's station: the run itself makes the table and starts.
        frm.reset();
        w.dm->Conexao.Close();
        w.dm->Conexao.Settings.user = QStringLiteral("KELDRAV8");
        TDmGerar g;
        ParametrosExecucao p;
        p.entidade = QStringLiteral("001");
        p.mes = 1;
        p.pasta = saida;
        QCOMPARE(g.IniciaExecucao(p), InicioExecucao::Pronta);
        QCOMPARE(g.TextoDoInicio(InicioExecucao::Pronta), QString());
        g.DescartaExecucao();
        QVERIFY(!nomes(objetosFaltantes(w.dm->Conexao)).contains("ORVANDEL_GERACAO"));
        FrmPrincipalOrvandel = nullptr;
    }
};
ORV_TEST(TestObjetosProprios)

#include "tst_objetosproprios.moc"
