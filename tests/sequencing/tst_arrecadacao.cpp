// The revenue collection journal and its reversals on a small fixture:
// codes, revenue codes, payer documents, a deduction, reversals pointing at
// their collection (a discount's through the reversed instalment), a
// collection without its revenue code refused.
#include "common/TestRegistry.h"
#include "platform/db/Database.h"
#include "sequencing/MundoAtualiza.h"

#include <QTest>

using orvtest::kErroAtualiza;
using orvtest::kSucessoAtualiza;

namespace {
QString entrada(int nlanc, int ficha, const QString &data, const QString &valor, const QString &resto = {})
{
    return QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (%1, %2, '%3', %4);")
               .arg(nlanc)
               .arg(ficha)
               .arg(data, valor) +
           (resto.isEmpty() ? QString()
                            : QStringLiteral("UPDATE RECEIT SET %1 WHERE NLANC = %2;").arg(resto).arg(nlanc));
}

// Revenue lines of the town hall: a code whose origin is synthetic, one
// whose origin is not, a transfer code (origin type 2), a deduction line,
// an extra-budgetary line; a line of the chamber.
const QString kBase =
    QStringLiteral(
        "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('12.345.678/0001-90', 'PREFEITURA', '2026', 1);"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '4125');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '4999');"
        "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, TIPO) VALUES ('1112.01.01', '1112.01.00', 'A');"
        "INSERT INTO RECTAB (CODRE, TIPO) VALUES ('1112.01.00', 'S');"
        "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, TIPO) VALUES ('1321.00.01', '1321.00.99', 'A');"
        "INSERT INTO RECTAB (CODRE, TIPO) VALUES ('1321.00.99', 'A');"
        "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, TIPO) VALUES ('1913.01.01', '1913.01.00', 'A');"
        "INSERT INTO RECTAB (CODRE, TIPO) VALUES ('1913.01.00', 'S');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (60, 1, 'N', '1112.01.01');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (61, 1, 'N', '1321.00.01');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (62, 1, 'N', '1913.01.01');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (63, 1, 'N', '9512.01.01');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (64, 1, 'S', '1112.01.01');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (65, 2, 'N', '1112.01.01');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (66, 1, 'N', '1999.99.99');"
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (500, 'EMPRESA', 1, '11.222.333/0001-44');"
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (501, 'PESSOA', 2, '123.456.789-00');"
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (502, 'SEM DOCUMENTO', 2, '');"
        // Instalment 1.2 reverses 1.1, whose discount on line 60 was
        // collected as entry 113.
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA) VALUES (1, 2, 1);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 1, 60, 'S', 3);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 2, 60, 'S', -3);"
        // What the journal held: February, and March of the year before.
        "INSERT INTO PR_DIARIOARRECADACAO (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 4, 2026, '02');"
        "INSERT INTO PR_DIARIOARRECADACAO (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 50, 2025, '03');") +
    entrada(101, 60, "2026-03-10", "100", "CODIF = 500") + entrada(102, 61, "2026-03-05", "50", "CODIF = 501") +
    entrada(103, 62, "2026-03-10", "20") + entrada(104, 63, "2026-03-12", "-7", "CODIF = 502, FICHADEDUZ = 60") +
    entrada(105, 64, "2026-03-10", "1") + entrada(106, 65, "2026-03-10", "1") +
    entrada(107, 60, "2025-03-20", "9") +   // March of another year: numbered with the month
    entrada(108, 60, "2026-04-01", "1") + entrada(113, 60, "2026-03-11", "3", "PKEMP = 1, NUMSUB = 1") +
    // The reversals: of a collection, of a deduction, of a collection not
    // in the journal, of a discount.
    entrada(109, 60, "2026-03-15", "-100", "CODIF = 500, NLANC_ANULA = 101, HISTO = 'ESTORNO D''AGUA'") +
    entrada(110, 63, "2026-03-16", "7", "NLANC_ANULA = 104") + entrada(111, 61, "2026-03-17", "-5", "NLANC_ANULA = 999") +
    entrada(112, 60, "2026-03-18", "-3", "PKEMP = 1, NUMSUB = 2");

const QString kDiario = "SELECT CODIGO, RECEIT, ANO, MES, RECEITA, TIPOORIG, TIPOARREC, TIPODOC, DOC, DTLAN, "
                        "CAST(VALOR AS VARCHAR(20)) FROM PR_DIARIOARRECADACAO ORDER BY ANO, MES, CODIGO";
const QString kDiarioAntes = "50=-=2025=03=-=-=-=-=-=-=- 4=-=2026=02=-=-=-=-=-=-=-";
const QString kEstornos = "SELECT CODIGO, RECEIT, CODORIG, RECEIT_ORIG, CAST(VALOR AS VARCHAR(20)), MOTIVO, MES, ANO "
                          "FROM PR_ESTORNODIARIOARRECADACAO ORDER BY CODIGO";
}  // namespace

class TestArrecadacao : public QObject {
    Q_OBJECT
private slots:
    // The month's collections of every year in date order after
    // February's code, March of the year before cleared; the reversals
    // point at their collection, 0 when it is not in the journal. A second
    // run writes the same rows.
    void collectionsAndReversalsOfTheMonth()
    {
        orvtest::MundoAtualiza m(kBase);
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(m.executa({"CkDiarioArrec", "CkDiarioArrecEst"}, 3), QStringList{kSucessoAtualiza});
            QCOMPARE(m.codigos(kDiario),
                     QStringLiteral("4=-=2026=02=-=-=-=-=-=-=- "
                                    "5=107=2026=03=1112.01.01=1=1=3=12345678000190=2025-03-20=9.00 "
                                    "6=102=2026=03=1321.00.99=1=1=2=12345678900=2026-03-05=50.00 "
                                    "7=101=2026=03=1112.01.01=1=1=3=11222333000144=2026-03-10=100.00 "
                                    "8=103=2026=03=1913.01.01=2=1=3=12345678000190=2026-03-10=20.00 "
                                    "9=113=2026=03=1112.01.01=1=1=3=12345678000190=2026-03-11=3.00 "
                                    "10=104=2026=03=9112.01.01=1=1=2==2026-03-12=7.00"));
            QCOMPARE(m.codigos(kEstornos), QStringLiteral("1=109=7=101=100.00=ESTORNO D'AGUA=03=2026 "
                                                          "2=110=10=104=7.00=-=03=2026 "
                                                          "3=111=0=999=5.00=-=03=2026 "
                                                          "4=112=9=0=3.00=-=03=2026"));
            QCOMPARE(m.razao("DIARIOARRECADACAO"), QStringLiteral("03=10"));
            QCOMPARE(m.razao("ESTORNODIARIOARRECADACAO"), QStringLiteral("03=4"));
        }
    }

    // A collection whose line has no revenue code is refused by its entry:
    // the journal keeps its rows, the reversals still run.
    void collectionWithoutRevenueCodeIsRefused()
    {
        orvtest::MundoAtualiza m(kBase + entrada(114, 66, "2026-03-09", "1"));
        QCOMPARE(m.executa({"CkDiarioArrec", "CkDiarioArrecEst"}, 3),
                 (QStringList{"Aviso: Diário Arrecadacao: atualização não realizada para o mês 03; o mês mantém os "
                              "registros que tinha.\nreceita sem o código de receita (RECTAB): RECEIT NLANC 114",
                              kErroAtualiza}));
        QCOMPARE(m.codigos(kDiario), kDiarioAntes);
        QCOMPARE(m.razao("DIARIOARRECADACAO"), QString());
        QCOMPARE(m.razao("ESTORNODIARIOARRECADACAO"), QStringLiteral("03=3"));
    }
};

ORV_TEST(TestArrecadacao)
#include "tst_arrecadacao.moc"
