#include "common/TestRegistry.h"
#include "core/Aguarde.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/LogErros.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DataControls.h"
#include "validation/UVerificaInconsistencia.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

namespace {
const QString kLimpo = QStringLiteral("Atenção: Verificação concluída sem erros.");
const QString kEncontradas =
    QStringLiteral("Atenção: Inconsistências encontradas!\rVerifique o relatório de Log de erros.");
const QString kCancelada = QStringLiteral("Atenção: Análise cancelada pelo usuário!");
const QStringList kLogs = {"ERROLOG_PLA.XML", "ERROLOG_CAD.XML", "ERROLOG_LIC.XML", "ERROLOG_PAT.XML",
                           "ERROLOG_CON.XML", "ERROLOG_OBR.XML", "ERROLOG_TES.XML"};

// The demo municipality, every script in the order the demo maker runs them.
QString demo()
{
    return orvtest::demoCompleto();
}

// The demo with a fault for the scans of each module in January (the
// planning module's: the guidelines law's data files are missing; the
// accounting module's: an agreement's sphere, the commitments' and the
// payments' journal totals).
const QString kUmaFalhaPorModulo = QStringLiteral(
    "DELETE FROM PR_LEIATO WHERE ESCOPO_COD = 16;"
    "UPDATE CADPROLIC SET LOTELIC = 'A' WHERE NUMLIC = '2401';"
    "UPDATE PT_CADTIP SET CODIGO_TCE_TIP = NULL;"
    "UPDATE CONDIA_TCE SET CREDI = 5000 WHERE SEQUENCIA = 9603;"
    "UPDATE CONDIA_TCE SET CREDI = 300 WHERE SEQUENCIA = 9621;"
    "UPDATE CADCONV SET TIPOESFERA = 'Z';"
    "UPDATE CADFISCAL SET CREA = NULL;"
    "UPDATE AGENCIA SET CODCIDADE = NULL WHERE AGENCIA = '1520';");

const QString kSoPrefeitura = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'Prefeitura', '1', '1234567');");

// The dialog in its world: the program folder with the test's database,
// the court plan database, the data modules and the dialog shown.
struct Verificacao : orvtest::MundoPrograma {
    std::unique_ptr<TFrmInconsistencia> frm;

    explicit Verificacao(const QString &fixture, const QString &pcasp = {}) : MundoPrograma("2026", fixture)
    {
        const QString arquivo = pasta.root + QStringLiteral("PELMOR/TCE_PCASP.FDB");
        QFile::remove(arquivo);
        if (!QFile::copy(orvtest::freshPcasp(pcasp), arquivo))
            qFatal("the court plan database could not be copied into %s", qPrintable(arquivo));
        tce->MEXER = QStringLiteral("2026");
        frm = std::make_unique<TFrmInconsistencia>();
        frm->show();
    }
    ~Verificacao() { frm.reset(); }

    // The budget guidelines law's data files of the demo, in the working
    // year's folder as the demo maker puts them.
    void arquivosDaDemo()
    {
        for (const char *nome : {"LDOMETAS.XML", "LDOMARGEM.XML", "LDORENUNCIA.XML"})
            QVERIFY(QFile::copy(QStringLiteral(ORV_SOURCE_DIR "/db/demo/") + QLatin1String(nome),
                                pasta.dados + QLatin1String(nome)));
    }
    QList<TCheckBox *> caixas() const
    {
        return {frm->CkCad, frm->CkPla, frm->CkCon, frm->CkLic, frm->CkPat, frm->CkObr, frm->CkTes};
    }
    void marca(const QStringList &nomes)
    {
        for (TCheckBox *c : caixas())
            c->setChecked(nomes.contains(c->objectName()));
    }
    // Runs the check for the entity and month items given.
    void verifica(int entidade, int mes)
    {
        dialogs.shown.clear();
        frm->cbent->setCurrentIndex(entidade);
        frm->CbMes->setCurrentIndex(mes);
        frm->BtnOk->click();
    }
    // The list's entries as "caption=picture".
    QStringList entradas() const
    {
        QStringList r;
        for (int i = 0; i < frm->Lista->topLevelItemCount(); ++i)
            r << frm->Lista->topLevelItem(i)->text(0) + QLatin1Char('=') +
                     frm->Lista->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return r;
    }
    // A saved log's rows as "ARQUIVO|LINHA|DESCRICAO"; "<missing>" without file.
    QStringList log(const QString &arquivo) const
    {
        const QString caminho = pasta.dados + arquivo;
        if (!QFile::exists(caminho))
            return {QStringLiteral("<missing>")};
        TClientDataSet ds(QStringLiteral("log"));
        ds.LoadFromFile(caminho);
        if (!ds.Active())
            ds.Open();
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName("ARQUIVO")->AsString() + '|' + ds.FieldByName("LINHA")->AsString() + '|' +
                     ds.FieldByName("DESCRICAO")->AsString();
        return r;
    }
    // The layouts a saved log names, in order of first appearance.
    QStringList arquivosDoLog(const QString &arquivo) const
    {
        QStringList r;
        for (const QString &linha : log(arquivo))
            if (!r.contains(linha.section('|', 0, 0)))
                r << linha.section('|', 0, 0);
        return r;
    }
};

// Acts when a scan's progress window with a given notice closes (the scan
// is ending: its findings are logged), or with no notice given when the
// run's first window shows (the first scan is starting): a moment inside a
// check, with the dialog's run in progress.
class NaJanela : public QObject {
public:
    NaJanela(QString aviso, std::function<void()> acao) : aviso_(std::move(aviso)), acao_(std::move(acao))
    {
        qApp->installEventFilter(this);
    }
    ~NaJanela() override { qApp->removeEventFilter(this); }
    bool feito = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool momento = aviso_.isEmpty() ? e->type() == QEvent::Show : e->type() == QEvent::Hide;
        if (!feito && momento)
            if (auto *j = qobject_cast<TFrmAguarde *>(o); j && (aviso_.isEmpty() || j->LblAviso->text() == aviso_)) {
                feito = true;
                acao_();
            }
        return false;
    }

private:
    QString aviso_;
    std::function<void()> acao_;
};
}  // namespace

class TestInconsistencia : public QObject {
    Q_OBJECT
private slots:
    void controlsAsTheyOpen()
    {
        Verificacao v(kSoPrefeitura);
        QCOMPARE(v.frm->PnTitulo->text(), QStringLiteral("  Verificar Inconsistências "));
        QCOMPARE(v.frm->cbent->count(), 1);
        QCOMPARE(v.frm->cbent->currentText(), QStringLiteral("001 - PREFEITURA"));
        QCOMPARE(v.frm->CbMes->count(), 13);
        QCOMPARE(v.frm->CbMes->currentText(), QStringLiteral("00 - Abertura de Exercício"));
        QCOMPARE(v.frm->CbMes->itemText(8), QStringLiteral("08 -  Agosto"));
        QStringList caixas;
        for (TCheckBox *c : v.caixas())
            caixas << c->text() + (c->isChecked() ? "=S" : "=N");
        QCOMPARE(caixas, (QStringList{"Cadastrais=S", "Planejamento=S", "Contábil=S", "Licitação=S", "Patrimônio=S",
                                      "Obras=S", "Tesouraria=S"}));
        QCOMPARE(v.frm->Lista->headerItem()->text(0), QStringLiteral("Status"));
        QCOMPARE(v.frm->BtnOk->text(), QStringLiteral("&Verificar"));
        QCOMPARE(v.frm->BtnCancel->text(), QStringLiteral("Cancela&r"));
        QCOMPARE(v.frm->BtnSair->text(), QStringLiteral("Sair (Esc)"));
        QCOMPARE(v.frm->MEXER, QStringLiteral("2026"));
    }

    // The demo town hall, chamber and fund in the opening month and in
    // January: every module checked, nothing found, every module's log
    // saved empty.
    void demoFindsNothing()
    {
        Verificacao v(demo(), orvtest::dbScript("demo/pcasp.sql"));
        v.arquivosDaDemo();
        QCOMPARE(v.frm->cbent->count(), 3);
        for (int mes : {0, 1})
            for (int entidade = 0; entidade < 3; ++entidade) {
                for (const QString &l : kLogs)
                    QFile::remove(v.pasta.dados + l);
                v.verifica(entidade, mes);
                QCOMPARE(v.entradas(), (QStringList{"Módulo Planejamento=1", "Módulo Cadastro=1", "Módulo Licitação=1",
                                                    "Módulo Patrimônio=1", "Módulo Contábil=1", "Módulo Obras=1",
                                                    "Módulo Tesouraria=1"}));
                for (const QString &l : kLogs)
                    QVERIFY2(v.log(l).isEmpty(), qPrintable(l + ": " + v.log(l).join(" / ")));
                QCOMPARE(v.textos(), QStringList{kLimpo});
                QVERIFY(v.frm->BtnOk->isEnabled());
            }
    }

    // One fault for the scans of each module: in January every module's
    // entry shows it and each log holds its own module's findings; the
    // opening month runs its own variants (no registers check, no
    // guidelines law files, the accounting module's opening balances only).
    // The viewer shows the log the check wrote, and the closing message
    // says what was found.
    void findingsOfEachModuleGoToItsLog_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QStringList>("logs");  // "file=layouts it names"
        QTest::newRow("January") << 1
                                 << QStringList{"Módulo Planejamento=0", "Módulo Cadastro=0", "Módulo Licitação=0",
                                                "Módulo Patrimônio=0",
                                                "Módulo Contábil=0",
                                                "Módulo Obras=0", "Módulo Tesouraria=0"}
                                 << QStringList{"ERROLOG_PLA.XML=MetasAnuaisLDO,RenunciaReceitaLDO,ExpansaoDespesaContinuada",
                                                "ERROLOG_CAD.XML=LeiAto",
                                                "ERROLOG_LIC.XML=VencedorLicitacao",
                                                "ERROLOG_PAT.XML=Bem",
                                                "ERROLOG_CON.XML=Convenio,Empenho,Pagamento",
                                                "ERROLOG_OBR.XML=ResponsabilidadeTecnica",
                                                "ERROLOG_TES.XML=ContaBancaria"};
        QTest::newRow("opening month") << 0
                                       << QStringList{"Módulo Planejamento=1", "Módulo Cadastro=1", "Módulo Licitação=0",
                                                      "Módulo Patrimônio=0", "Módulo Contábil=1", "Módulo Obras=0",
                                                      "Módulo Tesouraria=0"}
                                       << QStringList{"ERROLOG_PLA.XML=", "ERROLOG_CAD.XML=",
                                                      "ERROLOG_LIC.XML=VencedorLicitacao", "ERROLOG_PAT.XML=Bem",
                                                      "ERROLOG_CON.XML=", "ERROLOG_OBR.XML=ResponsabilidadeTecnica",
                                                      "ERROLOG_TES.XML=ContaBancaria"};
    }
    void findingsOfEachModuleGoToItsLog()
    {
        QFETCH(int, mes);
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, logs);
        Verificacao v(demo() + kUmaFalhaPorModulo, orvtest::dbScript("demo/pcasp.sql"));
        v.verifica(0, mes);
        QCOMPARE(v.entradas(), entradas);
        QStringList achados;
        for (const QString &l : kLogs)
            achados << l + '=' + v.arquivosDoLog(l).join(',');
        QCOMPARE(achados, logs);
        QCOMPARE(v.textos(), QStringList{kEncontradas});

        // The viewer's item of a module shows the log this check wrote.
        QStringList mostrados;
        const auto antes = visualizaRelatorio;
        visualizaRelatorio = [&mostrados](const RelLogErros &rel) {
            for (const auto &a : rel.arquivos)
                mostrados << a.nome;
        };
        MostraLogModulo("ERROLOG_LIC.XML", "do Módulo Licitações.");
        visualizaRelatorio = antes;
        QCOMPARE(mostrados, QStringList{"VencedorLicitacao"});
    }

    // Only the ticked modules run, each with its entry and its log; the
    // others' logs are left as they were.
    void onlyTickedModulesRun_data()
    {
        QTest::addColumn<QStringList>("marcadas");
        QTest::addColumn<QStringList>("entradas");
        QTest::newRow("tenders alone") << QStringList{"CkLic"} << QStringList{"Módulo Licitação=1"};
        QTest::newRow("treasury and registers, in the run's order")
            << QStringList{"CkTes", "CkCad"} << QStringList{"Módulo Cadastro=1", "Módulo Tesouraria=1"};
        QTest::newRow("none") << QStringList() << QStringList();
    }
    void onlyTickedModulesRun()
    {
        QFETCH(QStringList, marcadas);
        QFETCH(QStringList, entradas);
        Verificacao v(kSoPrefeitura);
        for (const QString &l : kLogs) {
            QFile f(v.pasta.dados + l);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        v.marca(marcadas);
        v.verifica(0, 0);
        QCOMPARE(v.textos(), QStringList{kLimpo});
        QCOMPARE(v.entradas(), entradas);
        const QStringList arquivos = {"CkPla", "CkCad", "CkLic", "CkPat", "CkCon", "CkObr", "CkTes"};
        for (int i = 0; i < kLogs.size(); ++i) {
            QFile f(v.pasta.dados + kLogs[i]);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray conteudo = f.readAll();
            QCOMPARE(conteudo == "anterior", !marcadas.contains(arquivos[i]));
        }
    }

    // A run without an entity or a month, or for an entity without court
    // code, is refused with a message and runs nothing.
    void runIsRefusedWithoutEntityMonthOrCourtCode_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("entidade");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("textos");
        const QString mensagem = ui::captionOf(ui::mtCustom) + ": ";
        QTest::newRow("no entity") << kSoPrefeitura << -1 << 3 << QStringList{mensagem + "Selecione uma Entidade."};
        QTest::newRow("no month") << kSoPrefeitura << 0 << -1 << QStringList{mensagem + "Selecione um Mês."};
        QTest::newRow("entity gone from the register")
            << kSoPrefeitura + "DELETE FROM TABEMPRESA;" << 0 << 3
            << QStringList{mensagem + "Entidade não possui Código do Órgão do TCE cadastrado no sistema"};
    }
    void runIsRefusedWithoutEntityMonthOrCourtCode()
    {
        QFETCH(QString, fixture);
        QFETCH(int, entidade);
        QFETCH(int, mes);
        QFETCH(QStringList, textos);
        // The entity list is filled from the register, which the last row
        // empties afterwards.
        Verificacao v(kSoPrefeitura);
        if (fixture != kSoPrefeitura)
            DM->Conexao.ExecSQL("DELETE FROM TABEMPRESA");
        v.dialogs.shown.clear();
        v.frm->cbent->setCurrentIndex(entidade);
        v.frm->CbMes->setCurrentIndex(mes);
        v.frm->BtnOk->click();
        QCOMPARE(v.textos(), textos);
        QCOMPARE(v.frm->Lista->topLevelItemCount(), 0);
        for (const QString &l : kLogs)
            QVERIFY(!QFile::exists(v.pasta.dados + l));
    }

    // An entity without court code stops the list after a warning, with
    // nothing chosen; choosing an entity chooses a month too.
    void entityWithoutCourtCodeStopsTheList()
    {
        Verificacao v(kSoPrefeitura +
                      "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'Camara', '2', NULL);"
                      "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'Fundo', '3', '99');");
        QCOMPARE(v.textos(), QStringList{"Atenção: A entidade Camara não possui código do TCE informado em seu cadastro. "
                                         "\r Verifique em Parâmetros, Config. da Entidade!"});
        QCOMPARE(v.frm->cbent->count(), 1);
        QCOMPARE(v.frm->cbent->currentIndex(), -1);
        QCOMPARE(v.frm->CbMes->currentIndex(), -1);
        v.frm->cbent->setCurrentIndex(0);
        QCOMPARE(v.frm->CbMes->currentIndex(), 0);
    }

    // Cancel while a planning scan runs: that scan ends, the module stops
    // with what it found so far and saves it; the later modules empty the
    // log and return without entries or logs. Meanwhile only Cancel
    // answers, and a second run cannot start inside this one.
    void cancelDuringAModule_data()
    {
        QTest::addColumn<QString>("aviso");  // the scan running when Cancel is pressed; empty: the first
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QStringList>("planejamento");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("after findings") << "Movimento de Programa." << 3 << QStringList{"Módulo Planejamento=0"}
                                        << QStringList{"MovimentoIndicador", "MovimentoPrograma"}
                                        << QStringList{kCancelada, kEncontradas};
        QTest::newRow("nothing found yet") << "" << 1 << QStringList() << QStringList{"<missing>"}
                                           << QStringList{kCancelada};
        // The registers module of the opening month has no check to stop
        // before: its entry comes all the same.
        QTest::newRow("opening month") << "" << 0 << QStringList{"Módulo Cadastro=1"}
                                       << QStringList{"<missing>"} << QStringList{kCancelada};
    }
    void cancelDuringAModule()
    {
        QFETCH(QString, aviso);
        QFETCH(int, mes);
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, planejamento);
        QFETCH(QStringList, textos);
        Verificacao v(demo() + kUmaFalhaPorModulo, orvtest::dbScript("demo/pcasp.sql"));
        QStringList ativos;
        int entradasAntes = -1;
        NaJanela durante(aviso, [&] {
            for (QWidget *w : v.frm->findChildren<QWidget *>())
                if (w->isEnabled() && (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)))
                    ativos << w->objectName();
            entradasAntes = v.frm->Lista->topLevelItemCount();
            v.frm->BtnOkClick();  // as a second click on "Verificar" would
            v.frm->BtnCancel->click();
        });
        v.verifica(0, mes);
        QVERIFY(durante.feito);
        QCOMPARE(ativos, QStringList{"BtnCancel"});
        QCOMPARE(entradasAntes, 0);
        QCOMPARE(v.textos(), textos);
        QCOMPARE(v.entradas(), entradas);
        QCOMPARE(v.arquivosDoLog("ERROLOG_PLA.XML"), planejamento);
        for (const QString &l : kLogs.mid(2))
            QCOMPARE(v.log(l), QStringList{"<missing>"});
        QVERIFY(!v.frm->Executando());
        QVERIFY(v.frm->BtnOk->isEnabled());
        QVERIFY(v.frm->isVisible());
    }

    // A database error inside a scan ends the run with the error's message;
    // that module keeps its previous log and the dialog can run again.
    void failingScanEndsTheRunAndLeavesTheDialogReady()
    {
        Verificacao v(kSoPrefeitura);
        DM->Conexao.ExecSQL("DROP TABLE AGENCIA");
        v.marca({"CkLic", "CkTes"});
        v.verifica(0, 0);
        QCOMPARE(v.textos().size(), 1);
        QVERIFY2(v.textos().first().contains("AGENCIA"), qPrintable(v.textos().first()));
        QCOMPARE(v.entradas(), QStringList{"Módulo Licitação=1"});
        QCOMPARE(v.log("ERROLOG_TES.XML"), QStringList{"<missing>"});
        QVERIFY(!v.frm->Executando());
        QVERIFY(v.frm->BtnOk->isEnabled());
        QVERIFY(v.frm->CkTes->isEnabled());
    }
};
ORV_TEST(TestInconsistencia)
#include "tst_inconsistencia.moc"
