// The plan's movement steps on a small plan: a plan law, a guidelines law,
// another law, and two amendment laws of March and April.
#include "MundoPassos.h"
#include "common/TestRegistry.h"

#include <QTest>

using namespace passos;

namespace {
const QString kPlano = QStringLiteral(
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, ANOFIM, DTENVIO, DTINIALT, JUSTIFICA) "
    "VALUES (10, 'PPA', '2026', '2029', '2025-08-20', NULL, 'PLANO D''OESTE');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, ANOFIM, DTENVIO) VALUES (11, 'LDO', '2026', '2026', '2025-07-01');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, ANOFIM, DTENVIO, DTINIALT, JUSTIFICA) "
    "VALUES (12, 'PPA', '2026', '2029', '2026-03-01', '2026-03-15', 'INCLUSAO');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, ANOFIM, DTENVIO, DTINIALT, JUSTIFICA) "
    "VALUES (13, 'PPA', '2026', '2029', '2026-04-01', '2026-04-10', 'ALTERACAO');"
    "INSERT INTO CAD_LEISDIVERSAS (CODLEI, ANOINI, MODULO) VALUES (20, '2027', '5');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, CLASSIF, OBJETIVO, TCE_PUBLICO) VALUES ('0010', 'SAUDE', 1, 'CUIDAR', '3');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, CLASSIF, OBJETIVO) VALUES ('0020', 'GESTAO', 2, 'GERIR');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0030', 'OBRAS');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, CODLEI_LDO, TIPO_LANC, PPA, LDO, JUSTIF) "
    "VALUES (1, '0010', 10, 11, 'NV', 'S', 'S', 'ATENDER');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC, PPA, LDO, JUSTIF) "
    "VALUES (2, '0020', 10, 'NV', 'S', 'N', 'O''BRA');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC, PPA, LDO) VALUES (3, '0030', 12, 'IN', 'S', 'N');"
    "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (1, 13, 'EX');"
    "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (2, 12, 'AL');"
    "INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('UN', 7);"
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, UNIDADE, PRODUTO_TCE) VALUES (2001, 'ATIVIDADE', '2', 'UN', 5);"
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES (1005, 'PROJETO', '1');"
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES (3001, 'ESPECIAL', '2');"
    // 101 new, sent in January; 102 new of the chamber, sent in March; 103
    // new with another law; 104 included in March; 101 amended in April.
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PROJATIV, TIPO_LANC, ENVIOTCE, FUNCAO, SUBFUNCAO, "
    "META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) "
    "VALUES (101, 10, 1, 1, 2001, 'NV', '01', '10', '301', 1, 2, 3, 4, 100, 200, NULL, 400);"
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PROJATIV, TIPO_LANC, ENVIOTCE, NATUREZA) "
    "VALUES (102, 10, 2, 2, 1005, 'NV', '03', '3');"
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PROJATIV, TIPO_LANC, ENVIOTCE, CODLEI_DIVERSAS) "
    "VALUES (103, 10, 2, 1, 3001, 'NV', '01', 20);"
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PROJATIV, TIPO_LANC, TIPOMOVTCE) "
    "VALUES (104, 12, 3, 1, 1005, 'IN', '3');"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO, NATUREZA) "
    "VALUES (51, 101, 1, 13, 'EX', '5');"
    "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, TIPO_LANC, DESCRICAO, NATURINDIC, INDICER, UNIDADE) "
    "VALUES (1, 10, 1, 'NV', 'VACINAS D''AGUA', 'O', 12.5, 'UN');"
    "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, TIPO_LANC, DESCRICAO, TIPOINDIC, INDICER, UNIDADE) "
    "VALUES (2, 12, 2, 'IN', 'LEITOS', '999', 3, 'XX');"
    "INSERT INTO PPA_METAALT (CODMETA, CODPROG, CODLEI, SITUACAO, INDICER) VALUES (1, 1, 13, 'AL', 15);");

const QString kProgramas = QStringLiteral(
    "SELECT SEQ_ORDCRO, TABELA, PROGRAMA, CODLEI, TIPOMOV, DTMOV, DESCRICAO, FINALISTICO, OBJETIVO, NOTA, CODLEI_MOV "
    "FROM PR_MOVIMENTOPROGRAMA WHERE IDPESSOA = 4125 ORDER BY SEQ_ORDCRO, TIPOMOV, PROGRAMA, CODLEI, TABELA");
const QString kIndicadores = QStringLiteral(
    "SELECT SEQ_ORDCRO, CODMETA, CODLEI, TIPOMOV, DTMOV, TIPOINDICADOR, TIPONATUREZA, DESCRICAO, PUBLICOALVO, DTBASE, "
    "MEDIDA, MEDIDAESPERADA, NOTA FROM PR_MOVIMENTOINDICADOR WHERE IDPESSOA = 4125 "
    "ORDER BY SEQ_ORDCRO, CODMETA, TIPOMOV");
const QString kAcoes = QStringLiteral(
    "SELECT SEQ_ORDCRO, IDPESSOA, CODACAO, CODLEI, TABELA, TIPOMOV, DTMOV, ANOFUNCAO, NATUREZA, TIPOACAO, DESCRICAO, "
    "CODPRODUTO, MEDIDA, DTINICIO, DTFIM, NOTA FROM PR_MOVIMENTOACAO ORDER BY SEQ_ORDCRO, CODACAO, CODLEI, TABELA");
}  // namespace

class TestMovimentoPlano : public QObject {
    Q_OBJECT
private slots:
    // January adds the new programs of every law table; a later month the
    // programs included and amended by its laws, dated by the amendment
    // (a program included in March is sent in March).
    void programMovementsOfEachMonth()
    {
        Mundo m(kPlano);
        for (int mes : {1, 3, 4})
            QCOMPARE(m.executa({"CkMovimentoProgr"}, mes), QStringList{kSucesso});
        QCOMPARE(m.linhas(kProgramas).split(' ').join('\n'),
                 QStringLiteral("1=PPA_CADASTRO=0010=10=1=01.01=SAUDE=S=CUIDAR=PLANO D'OESTE=0\n"
                                "1=PPA_CADASTRO=0010=11=1=01.01=SAUDE=S=CUIDAR==0\n"
                                "1=PPA_CADASTRO=0020=10=1=01.01=GESTAO=N=GERIR=PLANO D'OESTE=0\n"
                                "1=CAD_LEISDIVERSAS=0020=20=1=01.01=GESTAO=N=GERIR=PLANO D'OESTE=0\n"
                                "3=PPA_CADASTRO=0030=12=1=15.03=OBRAS===INCLUSAO=0\n"
                                "3=PPA_CADASTRO=0020=12=2=15.03=GESTAO=N=GERIR=INCLUSAO=0\n"
                                "4=PPA_CADASTRO=0010=13=4=10.04=SAUDE=S=CUIDAR=ALTERACAO=0")
                     .replace(' ', '\n'));
    }

    // Each movement step on re-running an earlier month: the later months it
    // deletes are rebuilt with it, the same rows as before; another entity's
    // rows stay.
    void rerunKeepsTheLaterMonths_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("programs") << "CkMovimentoProgr" << kProgramas;
        QTest::newRow("indicators") << "CkIndicador" << kIndicadores;
        QTest::newRow("actions") << "CkAcao" << kAcoes;
    }
    void rerunKeepsTheLaterMonths()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, consulta);
        Mundo m(kPlano + "INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, SEQ_ORDCRO) VALUES (4999, '0010', 3);"
                         "INSERT INTO PR_MOVIMENTOINDICADOR (IDPESSOA, CODMETA, SEQ_ORDCRO) VALUES (4999, 1, 3);");
        for (int mes : {1, 3, 4})
            QCOMPARE(m.executa({opcao}, mes), QStringList{kSucesso});
        const QString antes = m.linhas(consulta);
        QVERIFY(antes.contains(QStringLiteral("4=")));
        QCOMPARE(m.executa({opcao}, 3), QStringList{kSucesso});
        QCOMPARE(m.linhas(consulta), antes);
        QCOMPARE(m.linhas("SELECT COUNT(*) FROM PR_MOVIMENTOPROGRAMA WHERE IDPESSOA = 4999"), QStringLiteral("1"));
        QCOMPARE(m.linhas("SELECT COUNT(*) FROM PR_MOVIMENTOINDICADOR WHERE IDPESSOA = 4999"), QStringLiteral("1"));
    }

    // Indicators: the target public 0 without the program's court code, the
    // type 0 when empty, the unit's court code 0 without one; an amendment
    // dated and based on its law's amendment date, with its own index.
    void indicatorMovements()
    {
        Mundo m(kPlano);
        for (int mes : {1, 3, 4})
            QCOMPARE(m.executa({"CkIndicador"}, mes), QStringList{kSucesso});
        QCOMPARE(m.linhas(kIndicadores).split(' ').join('\n'),
                 QStringLiteral("1=1=10=1=01.01=0=O=VACINAS D'AGUA=3=20.08=7=12.50=PLANO D'OESTE\n"
                                "3=2=12=1=15.03=999=-=LEITOS=0=01.03=0=3.00=INCLUSAO\n"
                                "4=1=13=2=10.04=0=O=VACINAS D'AGUA=3=10.04=7=15.00=ALTERACAO")
                     .replace(' ', '\n'));
    }

    // Actions of every entity: January's new actions of each law table, a
    // later month's new actions sent in it, its included and amended ones;
    // texts without quotes; four yearly rows a movement dated in the month.
    void actionMovementsAndTheirYears()
    {
        Mundo m(kPlano);
        QCOMPARE(m.executa({"CkAcao"}, 1), QStringList{kSucesso});
        QCOMPARE(m.linhas(kAcoes).split(' ').join('\n'),
                 QStringLiteral("1=4125=101=10=PPA_CADASTRO=1=01.01=2026=99=2=ATENDER=5=7=01.01=31.12=PLANO DOESTE\n"
                                "1=4125=101=11=PPA_CADASTRO=1=01.01=2026=99=2=ATENDER=5=7=01.01=31.12=\n"
                                "1=4999=102=10=PPA_CADASTRO=1=01.01=2026=3=1=OBRA=0=0=01.01=31.12=PLANO DOESTE\n"
                                "1=4125=103=10=PPA_CADASTRO=1=01.01=2026=99=3=OBRA=0=0=01.01=31.12=PLANO DOESTE\n"
                                "1=4125=103=20=CAD_LEISDIVERSAS=1=01.01=2026=99=2=OBRA=0=0=01.01=31.12=PLANO DOESTE")
                     .replace(' ', '\n'));
        QCOMPARE(m.linhas("SELECT CODLEI, ANO, SEQ_ORDCRO, METAFISICA, RECURSO, NOTA FROM PR_MOVIMENTOACAOANO "
                          "WHERE CODACAO = 101 AND CODLEI = 10 ORDER BY ANO"),
                 QStringLiteral("10=2026=1=1.00=100.00=PLANO DOESTE 10=2027=1=2.00=200.00=PLANO DOESTE "
                                "10=2028=1=3.00=0.00=PLANO DOESTE 10=2029=1=4.00=400.00=PLANO DOESTE"));
        // The other law's movement counts its years from that law's first.
        QCOMPARE(m.linhas("SELECT MIN(ANO), MAX(ANO) FROM PR_MOVIMENTOACAOANO WHERE CODACAO = 103 AND CODLEI = 20"),
                 QStringLiteral("2027=2030"));
        QCOMPARE(m.linhas("SELECT COUNT(*) FROM PR_MOVIMENTOACAOANO"), QStringLiteral("20"));
        QVERIFY(m.memo.toPlainText().contains(QStringLiteral("-- Salva na tabela PR_MOVIMENTOACAOANO")));

        QCOMPARE(m.executa({"CkAcao"}, 3), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkAcao"}, 4), QStringList{kSucesso});
        QCOMPARE(m.linhas(kAcoes + QStringLiteral(" ROWS 6 TO 10")).split(' ').join('\n'),
                 QStringLiteral("3=4999=102=10=PPA_CADASTRO=1=01.01=2026=3=1=OBRA=0=0=01.01=31.12=PLANO DOESTE\n"
                                "3=4125=104=12=PPA_CADASTRO=3=15.03=2026=99=1==0=0=15.03=31.12=INCLUSAO\n"
                                "4=4125=101=13=PPA_CADASTRO=4=10.04=2026=5=2=ATENDER=5=7=10.04=31.12=ALTERACAO")
                     .replace(' ', '\n'));
        // The yearly rows of March and April's movements; January's stay.
        QCOMPARE(m.linhas("SELECT EXTRACT(MONTH FROM DTMOV), COUNT(*) FROM PR_MOVIMENTOACAOANO GROUP BY 1 ORDER BY 1"),
                 QStringLiteral("1=20 3=4 4=4"));
    }

    // A movement the database refuses halfway: the step is rolled back and
    // the month keeps the rows it had.
    void failureHalfwayKeepsTheMonth()
    {
        Mundo m(kPlano);
        QCOMPARE(m.executa({"CkMovimentoProgr"}, 3), QStringList{kSucesso});
        const QString antes = m.linhas(kProgramas);
        m.recusa("PR_MOVIMENTOPROGRAMA", "INSERT", "NEW.PROGRAMA = 30");
        const QStringList textos = m.executa({"CkMovimentoProgr"}, 3);
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos[0].contains("Registro recusado"), qPrintable(textos[0]));
        QCOMPARE(textos[1], kErro);
        QCOMPARE(m.linhas(kProgramas), antes);
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // The non-correlated actions of the town hall: January numbers the new
    // actions from 1, then that month's included ones; a later month
    // continues after the greatest code of the earlier months' included
    // actions and amendments, and refuses while one of them has none.
    void nonCorrelatedActionCodes()
    {
        Mundo m(kPlano + "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PROJATIV, TIPO_LANC) "
                         "VALUES (105, 12, 2, 1, 1005, 'IN');"
                         "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, EMPRESA, PROJATIV, TIPO_LANC) "
                         "VALUES (106, 10, 2, 1, 1005, 'NV');"
                         "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO) "
                         "VALUES (52, 106, 2, 13, 'AL');");
        const QString codigos = QStringLiteral(
            "SELECT 'A' || CODACAO, SEQ_ORDCRO_NCORR FROM PPA_ACOES UNION ALL "
            "SELECT 'X' || CODALT, SEQ_ORDCRO_NCORR FROM PPA_ACAOALT ORDER BY 1");
        QCOMPARE(m.executa({"CkAcao_NCorr"}, 4),
                 (QStringList{"Aviso: Ações com código sequencial nulo para o mês 3", "Aviso: Operação cancelada", kErro}));
        QCOMPARE(m.linhas(codigos), QStringLiteral("A101=- A102=- A103=- A104=- A105=- A106=- X51=- X52=-"));

        QCOMPARE(m.executa({"CkAcao_NCorr"}, 1), QStringList{kSucesso});
        // 106 (program 2, no other law); 101 is correlated, 103 has another
        // law, 102 is the chamber's.
        QCOMPARE(m.linhas(codigos), QStringLiteral("A101=- A102=- A103=- A104=- A105=- A106=1 X51=- X52=-"));
        QCOMPARE(m.executa({"CkAcao_NCorr"}, 3), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkAcao_NCorr"}, 4), QStringList{kSucesso});
        QCOMPARE(m.linhas(codigos), QStringLiteral("A101=- A102=- A103=- A104=1 A105=2 A106=1 X51=- X52=3"));
        QCOMPARE(m.linhas("SELECT COUNT(*) FROM PR_SEQGERENCIA"), QStringLiteral("0"));
    }
};

ORV_TEST(TestMovimentoPlano)
#include "tst_movimento_plano.moc"
