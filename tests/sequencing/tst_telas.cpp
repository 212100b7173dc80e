// The program links the export and the sequence update data modules
// together: each keeps its own bridge to its dialog's controls, under the
// same name inside its class, so one translation unit sees both and neither
// module ever takes the other's.
#include "common/TestRegistry.h"
#include "export/DmGeraArquivos.h"
#include "sequencing/UDmAtualiza.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <type_traits>

class TstTelas : public QObject {
    Q_OBJECT
private slots:
    void cadaModuloTemSuaTela()
    {
        static_assert(!std::is_same_v<TDmGerar::TTela, TDmAtualiza::TTela>);
        QPlainTextEdit memo;
        QLabel trava;
        TDmGerar::TTela gerar;
        gerar.MEMO = &memo;
        TDmAtualiza::TTela atualiza;
        atualiza.lbTravaDiario = &trava;
        atualiza.MEMO = &memo;
        QCOMPARE(gerar.MEMO.data(), static_cast<QObject *>(&memo));
        QCOMPARE(atualiza.lbTravaDiario.data(), static_cast<QObject *>(&trava));
        QCOMPARE(atualiza.opcoes.size(), size_t(32));
        QVERIFY(!atualiza.opcoes.front());
    }
};

ORV_TEST(TstTelas)
#include "tst_telas.moc"
