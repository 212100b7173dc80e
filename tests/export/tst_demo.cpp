// The demo municipality end to end, as a new user meets it after building
// it: January's sequence update with "Todos" for every entity, then each
// entity's monthly run, then the town hall's daily package of January,
// every one of them clean.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/LogErros.h"
#include "core/UPrincipalOrvandel.h"
#include "export/DmGeraArquivos.h"
#include "export/DmGeraDiario.h"
#include "export/UGeraArquivos.h"
#include "export/UGeraDiario.h"
#include "components/EvDateEdit.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "layouts/Layouts.h"
#include "platform/db/Database.h"
#include "platform/io/Paths.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DataControls.h"
#include "sequencing/UAtualizaViewliq.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// The demo's working year with its court plan and the data files the demo
// maker puts beside the databases, and the main window.
struct Demo : orvtest::MundoPrograma {
    std::unique_ptr<TFrmPrincipalOrvandel> principal;

    Demo() : MundoPrograma("2026", orvtest::demoCompleto())
    {
        layouts::registraModulos();
        tce->MEXER = QStringLiteral("2026");
        const QString demo = QStringLiteral(ORV_SOURCE_DIR "/db/demo/");
        for (const char *nome : {"LDOMETAS.XML", "LDOMARGEM.XML", "LDORENUNCIA.XML", "LeiDiarias2013.xml"})
            QFile::copy(demo + QLatin1String(nome), pasta.dados + QLatin1String(nome));
        QFile::copy(demo + QStringLiteral("PR_TipoDetalhamentoBem.XML"),
                    pasta.root + QStringLiteral("PELMOR/PR_TipoDetalhamentoBem.XML"));
        QFile::remove(pasta.root + QStringLiteral("PELMOR/TCE_PCASP.FDB"));
        if (!QFile::copy(orvtest::freshPcasp(orvtest::dbScript(QStringLiteral("demo/pcasp.sql"))),
                         pasta.root + QStringLiteral("PELMOR/TCE_PCASP.FDB")))
            qFatal("the demo's court plan could not be copied");
        principal = std::make_unique<TFrmPrincipalOrvandel>();
        FrmPrincipalOrvandel = principal.get();
    }
    ~Demo()
    {
        FrmPrincipalOrvandel = nullptr;
        principal.reset();
    }
    int contagem(const QString &sql) { return DM->Conexao.selectValue(sql).toInt(); }
    // Every finding of the error logs in the working year's folder, as
    // "ARQUIVO|DESCRICAO", so a failed run says what it found.
    QStringList achados() const
    {
        QStringList r;
        for (const QString &arquivo : QDir(pasta.dados).entryList({QStringLiteral("ERROLOG_*.XML")})) {
            TClientDataSet log(QStringLiteral("Log"));
            log.LoadFromFile(pasta.dados + arquivo);
            for (log.First(); !log.Eof(); log.Next())
                r << log.FieldByName(QStringLiteral("ARQUIVO"))->AsString() + QLatin1Char('|') +
                         log.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        }
        return r;
    }
};
}  // namespace

class TestDemo : public QObject {
    Q_OBJECT
private slots:
    void sequenceUpdateMonthlyRunAndDailyPackageAreClean()
    {
        Demo d;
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
    }
};
ORV_TEST(TestDemo)
#include "tst_demo.moc"
