// The demo municipality end to end, as a new user meets it after building
// it: January's sequence update with "Todos" for every entity, then each
// entity's monthly run, then the town hall's daily package of January,
// every one of them clean.
#include "common/TestRegistry.h"
#include "components/EvDateEdit.h"
#include "core/BaseDados.h"
#include "export/UGeraArquivos.h"
#include "export/UGeraDiario.h"
#include "fixtures/MundoDemo.h"
#include "platform/db/Database.h"
#include "platform/io/Paths.h"
#include "platform/ui/DataControls.h"
#include "sequencing/UAtualizaViewliq.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestDemo : public QObject {
    Q_OBJECT
private slots:
    void sequenceUpdateMonthlyRunAndDailyPackageAreClean()
    {
        orvtest::MundoDemo d;
        d.dialogs.shown.clear();
        atualizaTodasAsEntidades(1);
        const QString sucesso = QStringLiteral("Aviso: Atualização de Códigos Realizada com Sucesso");
        QCOMPARE(d.textos(), (QStringList{sucesso, sucesso, sucesso}));
        // The treasury's staging rows are the program's, from the cash book.
        QVERIFY(d.contagem("SELECT COUNT(*) FROM PR_MOVIMENTODIARIOBANCO WHERE IDPESSOA = 4125 AND MES = '01'") > 0);

        for (int entidade = 0; entidade < 3; ++entidade) {
            d.dialogs.shown.clear();
            TFrmGeraArquivos mensal;
            mensal.FormShow();
            mensal.cbent->setCurrentIndex(entidade);
            emit mensal.cbent->activated(entidade);
            const QString saida = mensal.pastaInformada();
            mensal.BtnOk->click();
            QVERIFY2(d.achados().isEmpty(), qPrintable(mensal.cbent->currentText() + QLatin1Char('\n') +
                                                        d.achados().join(QLatin1Char('\n'))));
            QCOMPARE(d.textos(), QStringList{"Atenção: Arquivos gerados com sucesso."});
            QVERIFY2(QFile::exists(nativePath(saida + QStringLiteral("ORVANDEL_%1_01.zip")
                                                            .arg(entidade + 1, 3, 10, QLatin1Char('0')))),
                     qPrintable(saida));
        }

        d.dialogs.shown.clear();
        const QString pacote = d.pasta.dir.path() + QStringLiteral("/diario/");
        QDir().mkpath(pacote);
        TFrmEmpenhosWeb diario;
        diario.FormShow();
        diario.EdPasta->setText(pacote);
        diario.INI->setDateText(QStringLiteral("01/01/2026"));
        diario.FIM->setDateText(QStringLiteral("31/01/2026"));
        diario.BtnOk->click();
        QVERIFY2(d.achados().isEmpty(), qPrintable(d.achados().join(QLatin1Char('\n'))));
        QCOMPARE(d.textos(), QStringList{"Aviso: Arquivos gerados com sucesso."});
        // The waiver discarded late on the last day of January is one of
        // the package's days.
        QFile descarte(nativePath(pacote + QStringLiteral("DescarteLicitacao.txt")));
        QVERIFY(descarte.open(QIODevice::ReadOnly));
        QVERIFY(descarte.readAll().startsWith("4125|7|2026|7|"));
    }
};
ORV_TEST(TestDemo)
#include "tst_demo.moc"
