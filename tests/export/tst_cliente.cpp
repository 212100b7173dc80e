// The program on a municipality's own database: the accounting product's
// schema alone, with the demo's rows. It starts there, makes what it keeps
// for itself, and the sequence update of January, the monthly run of every
// module and the daily package of January end as they end on our own demo
// world, writing the same files byte for byte.
#include "common/TestRegistry.h"
#include "components/EvDateEdit.h"
#include "core/ObjetosProprios.h"
#include "core/UPrincipalOrvandel.h"
#include "export/DmGeraArquivos.h"
#include "export/UGeraArquivos.h"
#include "export/UGeraDiario.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "layouts/Layouts.h"
#include "platform/db/Database.h"
#include "platform/io/Zip.h"
#include "platform/ui/DataControls.h"
#include "sequencing/UAtualizaViewliq.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// What one world's January left: the messages of each step, in order, and
// each file written, by its folder and name.
struct Resultado {
    QStringList mensagens;
    QMap<QString, QByteArray> arquivos;
};

QMap<QString, QByteArray> arquivosDe(const QString &pasta, const QString &rotulo)
{
    QMap<QString, QByteArray> r;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files)) {
        if (nome.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
            // The archive's own bytes carry the time it was made: its
            // entries are compared, each with its bytes.
            for (const QString &entrada : zipEntries(pasta + nome))
                r.insert(rotulo + nome + QLatin1Char(':') + entrada, zipEntry(pasta + nome, entrada));
            continue;
        }
        QFile f(pasta + nome);
        r.insert(rotulo + nome, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return r;
}

Resultado janeiro(orvtest::Base base)
{
    Resultado r;
    orvtest::MundoPrograma w("2026", orvtest::demoCompleto(), {}, base);
    orvtest::instalaLeiDiarias(w.pasta.dados);
    // The court plan database of the demo.
    const QString pcasp = w.pasta.root + QStringLiteral("PELMOR/TCE_PCASP.FDB");
    QFile::remove(pcasp);
    if (!QFile::copy(orvtest::freshPcasp(orvtest::dbScript("demo/pcasp.sql")), pcasp))
        qFatal("the court plan database could not be copied into %s", qPrintable(pcasp));
    layouts::registraModulos();

    TFrmPrincipalOrvandel principal;
    FrmPrincipalOrvandel = &principal;
    if (!principal.FormShow())
        r.mensagens << QStringLiteral("<the start failed>");
    r.mensagens << w.textos();
    if (!objetosFaltantes(w.dm->Conexao).empty())
        r.mensagens << QStringLiteral("<the start left own objects missing>");
    w.dialogs.shown.clear();

    {
        // Every step of the town hall's January.
        TFrmAtualizaViewliq seq;
        seq.FormShow();
        seq.cbent->setCurrentIndex(0);
        seq.CbMes->setCurrentIndex(0);
        for (TCheckBox *c : seq.Opcoes())
            if (c->isEnabled())
                c->setChecked(true);
        seq.BtnOkClick();
        r.mensagens << w.textos();
        w.dialogs.shown.clear();
    }
    {
        // Every module's layouts, the town hall's January.
        TFrmGeraArquivos mensal;
        mensal.FormShow();
        const QString saida = w.pasta.dir.path() + QStringLiteral("/mensal/");
        QDir().mkpath(saida);
        mensal.EdPasta->setText(saida);
        mensal.CbMes->setCurrentIndex(0);
        mensal.MarcarGeral(true);
        mensal.BtnOk->click();
        r.mensagens << w.textos();
        w.dialogs.shown.clear();
        r.arquivos.insert(arquivosDe(saida, QStringLiteral("mensal/")));
    }
    {
        TFrmEmpenhosWeb diario;
        diario.FormShow();
        const QString saida = w.pasta.dir.path() + QStringLiteral("/diario/");
        QDir().mkpath(saida);
        diario.EdPasta->setText(saida);
        diario.INI->setDateText(QStringLiteral("01/01/2026"));
        diario.FIM->setDateText(QStringLiteral("31/01/2026"));
        diario.BtnOk->click();
        r.mensagens << w.textos();
        w.dialogs.shown.clear();
        r.arquivos.insert(arquivosDe(saida, QStringLiteral("diario/")));
    }
    FrmPrincipalOrvandel = nullptr;
    return r;
}

}  // namespace

class TestCliente : public QObject {
    Q_OBJECT
private slots:
    void aMunicipalitysDatabaseRunsAsOurs()
    {
        // The product's schema alone has none of the program's objects.
        {
            db::Connection c(orvtest::freshCliente());
            QCOMPARE(objetosFaltantes(c).size(), objetosProprios().size());
        }
        const Resultado cliente = janeiro(orvtest::Base::Cliente);
        const Resultado nosso = janeiro(orvtest::Base::Programa);
        QCOMPARE(cliente.mensagens, nosso.mensagens);
        // The start says nothing; the sequence update ends as on our world
        // (the demo's March payments keep a discount whose cheque the cash
        // book lacks, which renumbering the later months finds); the monthly
        // run and the daily package end clean.
        const QStringList &m = cliente.mensagens;
        QVERIFY2(m.size() >= 3, qPrintable(m.join('\n')));
        QVERIFY2(m[m.size() - 3] == "Aviso: Ocorreu erro na atualização de sequencias" ||
                     m[m.size() - 3] == "Aviso: Atualização de Códigos Realizada com Sucesso",
                 qPrintable(m.join('\n')));
        QCOMPARE(m.mid(m.size() - 2),
                 (QStringList{"Atenção: Arquivos gerados com sucesso.", "Aviso: Arquivos gerados com sucesso."}));
        QCOMPARE(cliente.arquivos.keys(), nosso.arquivos.keys());
        for (auto i = nosso.arquivos.cbegin(); i != nosso.arquivos.cend(); ++i)
            QVERIFY2(cliente.arquivos.value(i.key()) == i.value(), qPrintable(i.key()));
        QVERIFY(nosso.arquivos.contains("mensal/Empenho.txt"));
        QVERIFY(nosso.arquivos.contains("diario/Empenho.txt"));
    }
};
ORV_TEST(TestCliente)

#include "tst_cliente.moc"
