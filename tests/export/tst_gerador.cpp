/*
 * Tests the export dialog TFrmGeraArquivos from end to end. Covered are folder choice, the entity
 * and month lists, layout presets and search, and a run with its progress, cancels and waits. Also
 * covered are the error log, the marking of sent rows and the remittance archive packed at the
 * end. Each test builds a Gerador world, which opens a program folder and database, registers the
 * layout modules and prepares the dialog with a main window behind it. Tests either keep the real
 * module dispatchers or replace them through usaLayouts with a given list of described layouts.
 * Results are read from the file list rows, the dialogs recorded by the scripted dialog queue, the
 * output folder and the archive's entries.
 */
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/FormRegistry.h"
#include "core/LogErros.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "export/DmGeraArquivos.h"
#include "export/Layout.h"
#include "export/UGeraArquivos.h"
#include "layouts/Layouts.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "platform/db/OpenTransactions.h"
#include "platform/io/IniFile.h"
#include "platform/io/Paths.h"
#include "platform/io/Zip.h"
#include "platform/text/Errors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/GroupBar.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QFrame>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabBar>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {
// A client row with working year 2022 and entity 1. Gerador puts it before a fixture only when no
// year is given.
const QString kCliente =
    QStringLiteral("INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2022', 1);");
// A town hall entity, type 1, with a seven-digit court code; the monthly preset ticks all 222
// layouts for it.
const QString kPrefeitura =
    QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'Prefeitura', '1', '1234567');");
// A chamber entity, type 2, under the same entity number; the monthly preset ticks only 180
// layouts for it.
const QString kCamara =
    QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'Camara', '2', '7654321');");

// The closing message of a run that packed its archive.
const QString kSucesso = QStringLiteral("Atenção: Arquivos gerados com sucesso.");
// The closing message of a run with findings; \r is the line break the message boxes use.
const QString kComErros =
    QStringLiteral("Atenção: Arquivo(s) gerado(s) com erro(s)! \rVerifique o relatório de Log de erros.");

// The dialog in its world: program folder and working year 2022 (or the
// year of a fixture that brings its own client row), the data modules, the
// program's modules registered, the main window (its group bar) and the
// dialog shown.
struct Gerador : orvtest::MundoPrograma {
    // The main window, kept alive for the whole test because the run disables and re-enables its
    // GbPrinc.
    std::unique_ptr<TFrmPrincipalOrvandel> principal;
    // The dialog under test; it owns the engine that g() returns.
    std::unique_ptr<TFrmGeraArquivos> frm;

    explicit Gerador(const QString &fixture, const QString &extraIni = {}, const QString &ano = {})
        : MundoPrograma(ano.isEmpty() ? QStringLiteral("2022") : ano, ano.isEmpty() ? kCliente + fixture : fixture,
                        extraIni)
    {
        // The program's layout modules are registered before the dialog is built.
        layouts::registraModulos();
        orvtest::instalaLeiDiarias(pasta.dados);
        // MEXER follows the same working year as the client row.
        tce->MEXER = ano.isEmpty() ? QStringLiteral("2022") : ano;
        principal = std::make_unique<TFrmPrincipalOrvandel>();
        // The global pointer lets the dialog reach the main window, whose GbPrinc the run disables
        // and re-enables.
        FrmPrincipalOrvandel = principal.get();
        frm = std::make_unique<TFrmGeraArquivos>();
        // FormShow prepares the entity list, the folder and the presets; tests that need the
        // window on screen also call show().
        frm->FormShow();
    }
    // The dialog goes first while the main window still exists. The global pointer is cleared
    // before the window it points at is freed, so it never points at a deleted window.
    ~Gerador()
    {
        frm.reset();
        FrmPrincipalOrvandel = nullptr;
        principal.reset();
    }
    // The engine the dialog owns, reached through its _DMGerar member.
    TDmGerar &g() { return *frm->_DMGerar; }
    // setCurrentIndex does not emit activated, which Qt sends only for user choices. The signal is
    // emitted by hand so the dialog reacts as it would to a click in the list.
    void escolhe(QComboBox *c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The names of the ticked layout boxes, in the order CaixasLayout gives them.
    QStringList marcadas() const
    {
        QStringList r;
        for (TCheckBox *ck : frm->CaixasLayout())
            if (ck->isChecked())
                r << ck->objectName().mid(5);
        return r;
    }
    // STATUS of each row of the file list, "Name.txt=1".
    QStringList statuses()
    {
        QStringList r;
        // Walks the engine's file list in its stored order.
        TClientDataSet &l = g().CdsArquivos;
        for (l.First(); !l.Eof(); l.Next())
            r << l.FieldByName("ARQUIVO")->AsString() + "=" + l.FieldByName("STATUS")->AsString();
        return r;
    }
    // A manual output folder.
    QString saida()
    {
        // A fresh folder under the test's temporary directory, with a final separator.
        const QString s = pasta.dir.path() + "/saida/";
        QDir().mkpath(s);
        // Unticking the automatic folder makes the run use EdPasta as typed.
        frm->CkPastas->setChecked(false);
        frm->EdPasta->setText(s);
        return s;
    }
};

// Test layouts on the entity table: one row per entity; an optional row
// check.
LayoutDescrito layoutTeste(const QString &nome, const QString &where = {},
                           std::function<bool(TDmGerar &, TClientDataSet &)> checagem = {})
{
    // Module Teste is no real module, and the title repeats the name.
    LayoutDescrito l;
    l.nome = nome;
    l.modulo = "Teste";
    l.titulo = nome;
    // The optional WHERE goes between the table and ORDER BY. For example, "WHERE EMPRESA > 99"
    // returns no row from a fixture with entities 1 and 2.
    l.consulta = [where](TDmGerar &) { return "SELECT EMPRESA, NOME FROM TABEMPRESA " + where + " ORDER BY EMPRESA"; };
    // EMPRESA is written as three digits and NOME as read, so entity 1 gives 001|Prefeitura|.
    l.campos = {num("EMPRESA", 3), lido("NOME")};
    // A check that returns true marks its row as having a finding.
    l.checagem = std::move(checagem);
    return l;
}

void usaLayouts(TFrmGeraArquivos &frm, std::vector<LayoutDescrito> layouts)
{
    // One dispatcher replaces the real ones. It captures the layouts by value, so they outlive the
    // call that set them.
    frm._DMGerar->Dispatchers = {[layouts](TDmGerar &g) {
        // The error log is prepared once per run, before the first layout.
        DM_TCE->PreparaLogErros();
        for (const LayoutDescrito &l : layouts) {
            // A cancel taken during one layout stops the next ones from starting.
            if (g.PararProgresso)
                return;
            g.GeraLayout(l);
        }
    }};
}

QByteArray ler(const QString &caminho)
{
    // nativePath turns the path into the system's form before opening.
    QFile f(nativePath(caminho));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void grava(const QString &caminho, const QByteArray &b)
{
    QFile f(nativePath(caminho));
    // On a failed open, QVERIFY records the failure and returns from this helper; the test itself
    // goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}
}  // namespace

class TestGerador : public QObject {
    Q_OBJECT
private slots:
    void automaticFolderPerMonth_data()
    {
        // The month list index (0 is January) and the folder suffix expected under the server
        // folder.
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("sufixo");
        // Indices 0 to 8 share one suffix and 9 to 11 another; September and October sit on each
        // side of the change.
        QTest::newRow("January") << 0 << "001\\202200\\";
        QTest::newRow("September") << 8 << "001\\202200\\";
        QTest::newRow("October") << 9 << "001\\202201\\";
        QTest::newRow("December") << 11 << "001\\202201\\";
    }
    void automaticFolderPerMonth()
    {
        QFETCH(int, mes);
        QFETCH(QString, sufixo);
        Gerador s(kPrefeitura);
        // Choosing the month alone recomputes the automatic folder.
        s.frm->CbMes->setCurrentIndex(mes);
        // The server folder ends with a backslash, as the program composes it.
        QVERIFY(s.dm->VarLocalServidor.endsWith("Orvandel2014\\"));
        // The program composes the folder with "\"; the field shows it as the system writes it.
        QCOMPARE(s.dm->VarLocalArquivos, s.dm->VarLocalServidor + sufixo);
        // EdPasta shows the composed folder with the system's separators.
        QCOMPARE(s.frm->EdPasta->text(), QDir::toNativeSeparators(nativePath(s.dm->VarLocalServidor + sufixo)));
        // No separator of the other kind remains: no backslash on Linux, no slash on Windows.
        QVERIFY(!s.frm->EdPasta->text().contains(QDir::separator() == QLatin1Char('/') ? '\\' : '/'));
        // Choosing the month also created the folder.
        QVERIFY(directoryExists(s.frm->EdPasta->text()));
        // A manual folder keeps what the user typed when the month changes.
        s.frm->CkPastas->setChecked(false);
        s.frm->EdPasta->setText("/manual/");
        // Any month other than the one tested.
        s.frm->CbMes->setCurrentIndex(mes == 0 ? 1 : 0);
        QCOMPARE(s.frm->EdPasta->text(), QStringLiteral("/manual/"));
    }

    void entityListAndDebugMarker_data()
    {
        QTest::addColumn<bool>("marcador");
        QTest::newRow("no marker") << false;
        QTest::newRow("marker beside the program") << true;
    }
    void entityListAndDebugMarker()
    {
        QFETCH(bool, marcador);
        Gerador s(kPrefeitura + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (12, 'Fundo', '3', '99');");
        if (marcador) {
            // A marker file placed beside the program makes the dialog show its tabs.
            grava(s.pasta.dir.path() + "/tce_debug.config", "");
            // A fresh dialog is built and prepared so that it sees the marker.
            s.frm = std::make_unique<TFrmGeraArquivos>();
            s.frm->FormShow();
        }
        // Both entities are listed.
        QCOMPARE(s.frm->cbent->count(), 2);
        // The code is padded to three digits and the name shown in capitals.
        QCOMPARE(s.frm->cbent->itemText(0), QStringLiteral("001 - PREFEITURA"));
        QCOMPARE(s.frm->cbent->itemText(1), QStringLiteral("012 - FUNDO"));
        // The tabs show only with the marker.
        QCOMPARE(s.frm->AbasVisiveis(), marcador);
        QCOMPARE(s.frm->PageGeral->tabBar()->isVisibleTo(s.frm.get()), marcador);
        // The run page is current either way.
        QCOMPARE(s.frm->PageGeral->currentWidget(), s.frm->TsGerar);
    }

    // The selection page takes the run page's place, its tab shown and the
    // run page's tab hidden, and gives it back.
    void selectionPageAndBack()
    {
        Gerador s(kPrefeitura);
        TFrmGeraArquivos &f = *s.frm;
        // The tab bar is hidden while the run page shows.
        QTabBar *abas = f.PageGeral->tabBar();
        QVERIFY(!abas->isVisibleTo(&f));
        QVERIFY(f.BtnOk->isVisibleTo(&f));
        // This button opens the layout selection page.
        f.RzBitBtn2->click();
        QCOMPARE(f.PageGeral->currentWidget(), f.TabSelecionar);
        QVERIFY(f.CkTodos->isVisibleTo(&f));
        QVERIFY(abas->isVisibleTo(&f));
        QCOMPARE(abas->isTabVisible(0), false);  // TsGerar
        QCOMPARE(abas->isTabVisible(1), true);   // TabSelecionar
        QCOMPARE(abas->isTabVisible(2), false);  // TsMemo
        // This button goes back to the run page.
        f.RzBitBtn4->click();
        QCOMPARE(f.PageGeral->currentWidget(), f.TsGerar);
        QVERIFY(f.BtnOk->isVisibleTo(&f));
        QCOMPARE(abas->isTabVisible(0), true);
        QCOMPARE(abas->isTabVisible(1), false);
    }

    // "Licitações" opens the main window's tender send-month form, or says
    // that it is not there yet.
    void tenderButtonOpensTheSendMonthForm()
    {
        Gerador s(kPrefeitura);
        // Type index 1 is the tender re-send package, which shows the tender button.
        s.escolhe(s.frm->CbTipo, 1);
        // An empty registration: the button finds no form and tells the user so.
        registerForm("SbEnvioLic", {});
        s.frm->btnLicitacao->click();
        QCOMPARE(s.textos(), QStringList{"Aviso: Esta função ainda não está disponível nesta versão do Orvandel."});
        QWidget *pai = nullptr;
        // A form whose creator only records the parent it was given.
        registerForm("SbEnvioLic", {[&](QWidget *w) { pai = w; }, {}});
        s.frm->btnLicitacao->click();
        // The form is unregistered again, so later tests find none.
        registerForm("SbEnvioLic", {});
        // The form was created with the dialog as its parent.
        QCOMPARE(pai, s.frm.get());
        // The second click added no message.
        QCOMPARE(s.textos().size(), 1);
    }

    void entityWithoutCourtCodeStopsTheList()
    {
        // The chamber has no court code.
        Gerador s(kPrefeitura + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'Camara', '2', NULL);");
        // Only the town hall is listed, after the warning about the chamber.
        QCOMPARE(s.frm->cbent->count(), 1);
        QCOMPARE(s.textos(), QStringList{"Atenção: A entidade Camara não possui código do TCE informado em seu "
                                         "cadastro. \r Verifique em Parâmetros, Config. da Entidade!"});
        // The entity listed can still be exported: choosing the month gives its folder.
        s.frm->CbMes->setCurrentIndex(9);
        // Month index 9 gives the suffix that October's row checks.
        QCOMPARE(s.frm->EdPasta->text(), displayPath(s.dm->VarLocalServidor + "001\\202201\\"));
    }

    void resendWithoutTendersIsRefused()
    {
        // The tender was sent in month 04, not in the month chosen below.
        Gerador s(kPrefeitura + "INSERT INTO CADLIC (PROCLIC, NUMLIC, EMPRESA, ENVIOTCE) VALUES (1, '17', 1, '04');");
        s.saida();
        // Month index 2, whose send month is '03'.
        s.frm->CbMes->setCurrentIndex(2);
        s.escolhe(s.frm->CbTipo, 1);
        bool chamado = false;
        // A dispatcher that only records whether it was called.
        s.g().Dispatchers = {[&](TDmGerar &) { chamado = true; }};
        s.frm->BtnOk->click();
        // The run was refused before any dispatcher ran.
        QVERIFY(!chamado);
        QCOMPARE(s.textos(), QStringList{"Aviso: Não existe licitação configurada para o Tipo de Pacote "
                                         "\"REENVIO DE LICITAÇÃO\" neste mês."});
        // The refusal is shown with the error icon.
        QCOMPARE(s.dialogs.shown.last().icon, ui::Icon::Error);
        // The dialog is idle again and the selection usable.
        QVERIFY(!s.frm->Executando());
        QVERIFY(s.frm->BtnOk->isEnabled());
        QVERIFY(s.frm->PnSelecao->isEnabled());
    }

    void tendersOfTheSendMonth_data()
    {
        // Tender numbers sent in March for entity 1, and the LICITACAO_SEL text expected.
        QTest::addColumn<QString>("numeros");
        QTest::addColumn<QString>("esperado");
        // With no tender the list is the literal 0.
        QTest::newRow("none") << "" << "0";
        // Each number quoted, joined by " , " with spaces around.
        QTest::newRow("two") << "17,23" << " '17' , '23' ";
    }
    void tendersOfTheSendMonth()
    {
        QFETCH(QString, numeros);
        QFETCH(QString, esperado);
        // Tender 90 belongs to another month and tender 91 to another entity; neither may appear
        // in the list.
        QString fixture = kPrefeitura +
                          "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'Outra', '1', '555');"
                          "INSERT INTO CADLIC (PROCLIC, NUMLIC, EMPRESA, ENVIOTCE) VALUES (90, '90', 1, '04');"
                          "INSERT INTO CADLIC (PROCLIC, NUMLIC, EMPRESA, ENVIOTCE) VALUES (91, '91', 2, '03');";
        int n = 0;
        for (const QString &num : numeros.split(',', Qt::SkipEmptyParts))
            fixture += QString("INSERT INTO CADLIC (PROCLIC, NUMLIC, EMPRESA, ENVIOTCE) VALUES ('%1/26', %2, 1, '03');")
                           .arg(++n, 6, 10, QLatin1Char('0'))
                           .arg(num);
        Gerador s(fixture);
        s.saida();
        s.frm->CbMes->setCurrentIndex(2);
        // With no dispatchers the click only fills the engine's run parameters, which are checked
        // below.
        s.g().Dispatchers.clear();
        s.frm->BtnOk->click();
        // LICITACAO_SEL holds only entity 1's tenders of month '03'.
        QCOMPARE(s.g().LICITACAO_SEL, esperado);
        // IDPESSOA is the town hall's court code.
        QCOMPARE(s.g().IDPESSOA, QStringLiteral("1234567"));
        // MES1 is the month as a quoted two-digit text.
        QCOMPARE(s.g().MES1, QStringLiteral("'03'"));
        // _CbEnt is the entity code padded to three digits.
        QCOMPARE(s.g()._CbEnt, QStringLiteral("001"));
        QCOMPARE(s.g()._CbMes_Index, 2);
    }

    void presetsPerRemittance_data()
    {
        // The entity row, the action taken, the answer queued for the question it asks, the number
        // of layouts ticked afterwards and some names that must be among them.
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("marcadas");
        QTest::addColumn<QStringList>("algumas");
        QTest::addColumn<int>("mes");       // -1: the month list is left enabled
        QTest::addColumn<QString>("remessa");  // radio button selected afterwards, empty: none
        // The Gerar value expected for AcaoXAcao2012 in the selection.
        QTest::addColumn<QString>("acaoXAcao2012");
        // Zero means no question is asked, so no answer is queued.
        const int nenhuma = 0;
        // The monthly preset ticks every box for a town hall.
        QTest::newRow("monthly, town hall") << kPrefeitura << "mensal" << nenhuma << 222
                                            << QStringList{"PessoaAM", "AcaoAno", "EmpenhoCOVID"} << -1 << "CkMensal"
                                            << "N";
        // For a chamber the monthly preset leaves 42 layouts unticked.
        QTest::newRow("monthly, chamber") << kCamara << "mensal" << nenhuma << 180
                                          << QStringList{"PessoaAM", "OrgaoOficial", "Empenho"} << -1 << "CkMensal"
                                          << "N";
        // Confirming the opening remittance ticks its 12 layouts, fixes the month at January and
        // ticks AcaoXAcao2012.
        QTest::newRow("opening, yes") << kPrefeitura << "abertura" << int(ui::mrYes) << 12
                                      << QStringList{"PlanoContabil", "SaldoAnteriorCaixa", "SaldoAnteriorDivida"} << 0
                                      << "CkAbertura" << "S";
        // Declining the opening remittance keeps the monthly preset.
        QTest::newRow("opening, no") << kPrefeitura << "abertura" << int(ui::mrNo) << 222 << QStringList{"PessoaAM"}
                                     << -1 << "CkMensal" << "N";
        // The closing remittance ticks 2 layouts and fixes the month at December.
        QTest::newRow("closing, yes") << kCamara << "encerramento" << int(ui::mrYes) << 2
                                      << QStringList{"MovimentoContabilMensal", "DiarioContabilidade"} << 11
                                      << "CkEncerramento" << "N";
        // The tender re-send package ticks 18 layouts and selects no remittance button.
        QTest::newRow("tender re-send") << kPrefeitura << "reenvio" << nenhuma << 18
                                        << QStringList{"SituacaoLicitacao", "CancelamentoVencedorLicitacao"} << -1 << ""
                                        << "N";
        // Back to the normal package: no remittance is selected, so nothing
        // is ticked until the user picks one.
        QTest::newRow("back to normal") << kPrefeitura << "normal" << nenhuma << 0 << QStringList{} << -1 << ""
                                        << "N";
    }
    void presetsPerRemittance()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, acao);
        QFETCH(int, resposta);
        QFETCH(int, marcadas);
        QFETCH(QStringList, algumas);
        QFETCH(int, mes);
        QFETCH(QString, remessa);
        QFETCH(QString, acaoXAcao2012);
        Gerador s(empresa);
        TFrmGeraArquivos &f = *s.frm;
        // There are 222 layout boxes whatever the entity.
        QCOMPARE(f.CaixasLayout().size(), 222);
        QCOMPARE(s.marcadas().size(), empresa == kCamara ? 180 : 222);  // the form opens with the monthly preset
        // A month other than those the presets fix, so a change can be seen.
        f.CbMes->setCurrentIndex(5);
        // The answer is queued before the click that asks the question.
        if (resposta)
            s.dialogs.answers.enqueue(resposta);
        if (acao == "abertura")
            f.CkAbertura->click();
        else if (acao == "encerramento")
            f.CkEncerramento->click();
        else if (acao == "reenvio")
            s.escolhe(f.CbTipo, 1);
        else if (acao == "normal") {
            // The re-send package first, then back to the normal one.
            s.escolhe(f.CbTipo, 1);
            s.escolhe(f.CbTipo, 0);
        }
        const QStringList m = s.marcadas();
        QCOMPARE(m.size(), marcadas);
        for (const QString &a : algumas)
            QVERIFY2(m.contains(a), qPrintable(a));
        // Samples of the layouts the chamber preset leaves out.
        if (empresa == kCamara && acao == "mensal") {
            for (const char *fora : {"Acao", "CadastroSecretario", "SituacaoConvenio", "LicitacaoXAcao"})
                QVERIFY2(!m.contains(fora), fora);
        }
        // A preset that fixes the month also locks the month and type lists.
        if (mes >= 0) {
            QCOMPARE(f.CbMes->currentIndex(), mes);
            QVERIFY(!f.CbMes->isEnabled());
            QCOMPARE(f.CbTipo->currentIndex(), 0);
            QVERIFY(!f.CbTipo->isEnabled());
            // The folder followed the month the preset chose.
            QVERIFY(f.pastaInformada().endsWith(QDir::toNativeSeparators(mes == 0 ? "/202200/" : "/202201/")));
        } else {
            // Otherwise the month chosen above stays and the list stays usable.
            QCOMPARE(f.CbMes->currentIndex(), 5);
            QVERIFY(f.CbMes->isEnabled());
        }
        // Exactly one remittance button is selected: the one the row names, or none.
        for (QRadioButton *r : {f.CkMensal, f.CkAbertura, f.CkEncerramento})
            QCOMPARE(r->isChecked(), r->objectName() == remessa);
        // The tender button panel shows only for the re-send package, which also sets REENVIO.
        QCOMPARE(f.pnbotao->isVisibleTo(&f), acao == "reenvio");
        QCOMPARE(s.g().REENVIO, acao == "reenvio");
        if (acao == "reenvio") {
            QVERIFY(!f.CkMensal->isEnabled());
            QVERIFY(!f.CkAbertura->isEnabled());
        }

        // GerarArquivo writes the boxes into the selection the dispatchers read.
        f.GerarArquivo();
        TClientDataSet &sel = s.g().CdsGerarArquivos;
        // The selection has 223 rows, one more than there are boxes.
        QCOMPARE(sel.RecordCount(), 223);
        QVERIFY(sel.Locate("Arquivo", "AcaoXAcao2012"));
        // AcaoXAcao2012's Gerar follows the remittance: S only in the opening row.
        QCOMPARE(sel.FieldByName("Gerar")->AsString(), acaoXAcao2012);
        for (const QString &a : algumas) {
            QVERIFY(sel.Locate("Arquivo", a));
            QCOMPARE(sel.FieldByName("Gerar")->AsString(), QStringLiteral("S"));
        }
    }

    void moduleBoxAndSearch()
    {
        Gerador s(kPrefeitura);
        TFrmGeraArquivos &f = *s.frm;
        // The clear button unticks every layout box.
        f.BtnLimparClick();
        QVERIFY(s.marcadas().isEmpty());
        // The tax module box ticks that module's two layouts and nothing else.
        f.CkModTributario->click();
        QCOMPARE(s.marcadas(), (QStringList{"DiarioArrecadacao", "EstornoDiarioArrecadacao"}));
        QVERIFY(f.CkPastas->isChecked());  // the folder switch is no layout box
        // The search text has an accent and lower case.
        f.EdPesquisa->setText("licitação");
        // Every caption naming a tender, whatever its accents and case.
        QCOMPARE(f.lblContador->text(), QStringLiteral("18 Ocorrências"));
        // The match gets the highlight colour; other boxes keep the plain one.
        QCOMPARE(ui::controlColor(f.CaixaLayout("ContratoXLicitacao")), QColor(209, 202, 163));
        QCOMPARE(ui::controlColor(f.CaixaLayout("Contrato")), QColor(236, 233, 216));
        // What the user sees: the match painted in the counter's colour
        // beside its caption, the others not.
        auto fundo = [](QWidget *ck) {
            const QImage img = ck->grab().toImage();
            return img.pixelColor(img.width() - 2, img.height() / 2);
        };
        QCOMPARE(fundo(f.CaixaLayout("ContratoXLicitacao")), QColor(209, 202, 163));
        QCOMPARE(fundo(f.CaixaLayout("Contrato")), QColor(236, 233, 216));
        // Blank text counts as no search: the counter hides and the highlight goes.
        f.EdPesquisa->setText("  ");
        QVERIFY(f.lblContador->isHidden());
        QCOMPARE(ui::controlColor(f.CaixaLayout("ContratoXLicitacao")), QColor(236, 233, 216));
    }

    // The folder chosen in the picker shows as the system writes it, with
    // its final separator.
    void pickedFolderShowsAsTheSystemWritesIt()
    {
        Gerador s(kPrefeitura);
        // The picker button works with the manual folder.
        s.frm->CkPastas->setChecked(false);
        // The queued folder is what the scripted picker returns.
        s.dialogs.folders.enqueue(QDir::toNativeSeparators(s.pasta.dir.path() + "/escolhida"));
        s.frm->RzBitBtn1->click();
        // The picker was asked once, with this title.
        QCOMPARE(s.dialogs.folderRequests, QList<QString>{"Pasta onde os arquivos serão salvos"});
        // A final separator is added to the chosen folder.
        QCOMPARE(s.frm->EdPasta->text(), QDir::toNativeSeparators(s.pasta.dir.path() + "/escolhida/"));
    }

    void cancelWhileIdleClosesAndSavesTheFolder()
    {
        Gerador s(kPrefeitura);
        s.frm->show();
        QVERIFY(s.frm->isVisible());
        s.frm->CkPastas->setChecked(false);
        // Mixed separators, kept exactly as typed.
        s.frm->EdPasta->setText("/saida\\manual\\");
        s.frm->BtnCancel->click();
        // While idle, Cancel closes the dialog as rejected.
        QVERIFY(!s.frm->isVisible());
        QCOMPARE(s.frm->result(), int(QDialog::Rejected));
        // The program's ini file is found whatever the case of its name.
        const TIniFile ini(findNoCase(s.pasta.dir.path(), "Drav.ini"));
        // N saves the manual folder choice, and PASTACAMINHO saves the text typed.
        QCOMPARE(ini.ReadString("ORVANDEL2013", "PASTAAUTOMATICA", ""), QStringLiteral("N"));
        QCOMPARE(ini.ReadString("ORVANDEL2013", "PASTACAMINHO", ""), QStringLiteral("/saida\\manual\\"));
        // The next dialog starts from the saved folder.
        TFrmGeraArquivos outro;
        outro.FormShow();
        QVERIFY(!outro.CkPastas->isChecked());
        // It starts from the saved text, shown by displayPath.
        QCOMPARE(outro.EdPasta->text(), displayPath(QStringLiteral("/saida\\manual\\")));
    }

    void fullRunPacksExactlyThisRunsFiles()
    {
        // Two entities, so PessoaAM gets two lines.
        Gerador s(kPrefeitura + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'Fundo', '3', '99');");
        const QString saida = s.saida();
        // Left from earlier runs: neither belongs to this remittance.
        grava(saida + "DiarioContabilidade.txt", "antigo\r\n");
        QDir().mkpath(saida + "sub");
        grava(saida + "sub/Outro.TXT", "antigo\r\n");
        s.frm->CbMes->setCurrentIndex(2);
        // LeiAto unticked: its row is 4 and no file is written.
        s.frm->CaixaLayout("LeiAto")->setChecked(false);
        // All start true, so a check that never ran fails the compares below.
        bool durante[4] = {true, true, true, true};
        usaLayouts(*s.frm, {layoutTeste("PessoaAM", {},
                                        [&](TDmGerar &, TClientDataSet &) {
                                            // Read from inside a row check, while the run is under
                                            // way.
                                            durante[0] = s.frm->BtnOk->isEnabled();
                                            durante[1] = s.frm->PnSelecao->isEnabled();
                                            durante[2] = s.frm->GridArquivos->SortOnTitleClick;
                                            durante[3] = s.principal->GbPrinc->isEnabled();
                                            return false;
                                        }),
                            layoutTeste("LeiAto"), layoutTeste("OrgaoOficial", "WHERE EMPRESA > 99")});
        // The real click: the run, the packing and the final message.
        s.frm->BtnOk->click();

        // During the run the start button, the selection panel, title sorting and the main
        // window's group bar were all disabled.
        QCOMPARE(durante[0], false);
        QCOMPARE(durante[1], false);
        QCOMPARE(durante[2], false);
        QCOMPARE(durante[3], false);
        // Afterwards all four are usable again.
        QVERIFY(s.frm->BtnOk->isEnabled());
        QVERIFY(s.frm->PnSelecao->isEnabled());
        QVERIFY(s.frm->GridArquivos->SortOnTitleClick);
        QVERIFY(s.principal->GbPrinc->isEnabled());

        // 1 written, 4 unselected, 2 written with no row.
        QCOMPARE(s.statuses(), (QStringList{"PessoaAM.txt=1", "LeiAto.txt=4", "OrgaoOficial.txt=2"}));
        QCOMPARE(ler(saida + "PessoaAM.txt"), QByteArray("001|Prefeitura|\r\n002|Fundo|\r\n"));
        QCOMPARE(s.textos(), QStringList{kSucesso});
        // The archive's name carries the entity code and the month: 001 and 03 for month index 2.
        const QString zip = saida + "ORVANDEL_001_03.zip";
        // Only this run's written files go in, each under its bare name.
        QCOMPARE(zipEntries(zip), (QStringList{"PessoaAM.txt", "OrgaoOficial.txt"}));
        QCOMPARE(zipEntry(zip, "PessoaAM.txt"), QByteArray("001|Prefeitura|\r\n002|Fundo|\r\n"));
        // The window title shows the output folder.
        QCOMPARE(s.frm->windowTitle(), saida);
        // The period lock moves only after a run with errors.
        QVERIFY(s.dm->Conexao.selectValue("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").isNull());

        // Title clicks sort the list once the run is over.
        s.frm->GridArquivos->horizontalHeader()->sectionClicked(1);
        // A title click sorts by that column's field: column 1 is ARQUIVO.
        QCOMPARE(s.g().CdsArquivos.IndexFieldNames(), QStringLiteral("ARQUIVO"));
    }

    void runThroughTheModuleDispatchers_data()
    {
        // Whether BaixaOrgaoOficial is ticked, with its boxless follower.
        QTest::addColumn<bool>("baixa");
        QTest::newRow("Baixa ticked: its follower too") << true;
        QTest::newRow("Baixa unticked") << false;
    }
    void runThroughTheModuleDispatchers()
    {
        QFETCH(bool, baixa);
        Gerador s(kPrefeitura);
        const QString saida = s.saida();
        s.frm->CbMes->setCurrentIndex(2);
        // Everything unticked first, then only the boxes under test.
        s.frm->BtnLimparClick();
        // A layout that writes an empty file (STATUS 2) yet goes into the archive.
        s.frm->CaixaLayout("InexistenciaDocumentoPessoa")->setChecked(true);
        s.frm->CaixaLayout("BaixaOrgaoOficial")->setChecked(baixa);
        s.frm->CaixaLayout("ResponsavelModulo")->setChecked(!baixa);  // the box searched before it stands elsewhere
        // The real module dispatchers run.
        s.frm->BtnOk->click();

        TClientDataSet &l = s.g().CdsArquivos;
        QVERIFY(l.Locate("ARQUIVO", "InexistenciaOrgaoOficial.txt"));
        // The follower is written only when its box is ticked.
        QCOMPARE(l.FieldByName("STATUS")->AsInteger(), baixa ? 2 : 4);
        QVERIFY(l.Locate("ARQUIVO", "InexistenciaDocumentoPessoa.txt"));
        QCOMPARE(l.FieldByName("STATUS")->AsInteger(), 2);
        QCOMPARE(s.textos(), QStringList{kSucesso});
        const QStringList esperados = baixa ? QStringList{"InexistenciaDocumentoPessoa.txt", "BaixaOrgaoOficial.txt",
                                                          "InexistenciaOrgaoOficial.txt"}
                                            : QStringList{"InexistenciaDocumentoPessoa.txt", "ResponsavelModulo.txt"};
        // The archive holds the ticked files, the followers and the empty ones, in run order.
        QCOMPARE(zipEntries(saida + "ORVANDEL_001_03.zip"), esperados);
        // Every module's error log was written in the data folder.
        for (const char *log : {"ERROLOG_CAD.XML", "ERROLOG_CON.XML", "ERROLOG_TRB.XML"})
            QVERIFY2(QFile::exists(s.pasta.dados + log), log);
        // TIPO_IDPESSOA and IDPESSOA_EXECUTORA are filled during the run.
        QCOMPARE(s.g().TIPO_IDPESSOA, QStringLiteral("1"));
        QVERIFY(!s.g().IDPESSOA_EXECUTORA.isEmpty());
    }

    void entityWithoutCourtCodeIsRefused()
    {
        // No entity row at all: only the client row.
        Gerador s{QString()};  // no entity at all
        s.saida();
        // The entity list is empty.
        QCOMPARE(s.frm->cbent->count(), 0);
        bool chamado = false;
        // A dispatcher that records whether it was called.
        s.g().Dispatchers = {[&](TDmGerar &) { chamado = true; }};
        s.frm->BtnOk->click();
        QVERIFY(!chamado);
        // The refusal carries the custom caption, not the warning one.
        QCOMPARE(s.textos(), QStringList{ui::captionOf(ui::mtCustom) +
                                         ": Entidade não possui Código do Órgão do TCE cadastrado no sistema"});
        QVERIFY(s.frm->BtnOk->isEnabled());
    }

    void failureInsideARunLeavesTheDialogIdle()
    {
        Gerador s(kPrefeitura);
        s.frm->CkPastas->setChecked(false);
        // The folder does not exist, so creating the first file fails.
        s.frm->EdPasta->setText(s.pasta.dir.path() + "/naoexiste/");
        s.frm->CbMes->setCurrentIndex(2);
        usaLayouts(*s.frm, {layoutTeste("PessoaAM")});
        s.frm->BtnOkClick();  // the error reaches the global handler
        // One message, from the global handler, naming the folder.
        QCOMPARE(s.textos().size(), 1);
        QVERIFY2(s.textos().first().contains("Não é possível criar o arquivo: " + s.pasta.dir.path() + "/naoexiste/"),
                 qPrintable(s.textos().first()));
        // The failure still left the dialog idle, the main window usable and no progress window.
        QVERIFY(!s.frm->Executando());
        QVERIFY(s.frm->BtnOk->isEnabled());
        QVERIFY(s.frm->PnSelecao->isEnabled());
        QVERIFY(s.principal->GbPrinc->isEnabled());
        QVERIFY(s.frm->findChildren<TFrmAguarde *>().isEmpty());  // the progress window is gone
    }

    void emptyFolderIsRefused()
    {
        Gerador s(kPrefeitura);
        s.frm->CkPastas->setChecked(false);
        // Blank text counts as no folder.
        s.frm->EdPasta->setText("  ");
        bool chamado = false;
        s.g().Dispatchers = {[&](TDmGerar &) { chamado = true; }};
        s.frm->BtnOk->click();
        // Refused before any dispatcher ran.
        QVERIFY(!chamado);
        QCOMPARE(s.textos(), QStringList{"Atenção: Informe a pasta onde os arquivos serão salvos."});
        QVERIFY(s.frm->BtnOk->isEnabled());
    }

    // Whatever form the output folder was typed in, relative to the
    // program's current folder or not, the archive holds the files under
    // their bare names.
    void archiveHoldsBareNamesWhateverTheFolderTyped_data()
    {
        // The folder typed; empty keeps the absolute folder that saida() set.
        QTest::addColumn<QString>("digitada");
        QTest::newRow("relative") << "saida";
        QTest::newRow("relative with a separator") << "saida/";
        QTest::newRow("relative with a Windows separator") << "saida\\";
        QTest::newRow("from the current folder") << "./saida";
        QTest::newRow("through another folder") << "outra/../saida/";
        // The absolute case.
        QTest::newRow("absolute") << QString();
    }
    void archiveHoldsBareNamesWhateverTheFolderTyped()
    {
        QFETCH(QString, digitada);
        Gerador s(kPrefeitura);
        // The real folder, whatever is typed below.
        const QString saida = s.saida();
        QDir().mkpath(s.pasta.dir.path() + "/outra");
        const QString atual = QDir::currentPath();
        // Relative forms are resolved against the temporary directory, which holds saida.
        QVERIFY(QDir::setCurrent(s.pasta.dir.path()));
        // The current folder is put back however the test ends.
        auto volta = qScopeGuard([&] { QDir::setCurrent(atual); });
        if (!digitada.isEmpty())
            s.frm->EdPasta->setText(digitada);
        s.frm->CbMes->setCurrentIndex(2);
        usaLayouts(*s.frm, {layoutTeste("PessoaAM"), layoutTeste("OrgaoOficial")});
        s.frm->BtnOk->click();
        QCOMPARE(s.textos(), QStringList{kSucesso});
        // Each file under its bare name, with no folder part.
        QCOMPARE(zipEntries(saida + "ORVANDEL_001_03.zip"), (QStringList{"PessoaAM.txt", "OrgaoOficial.txt"}));
    }

    void secondRunAsksBeforeReplacing_data()
    {
        // The answer to the replace question.
        QTest::addColumn<int>("resposta");
        QTest::newRow("yes replaces") << int(ui::mrYes);
        QTest::newRow("no keeps the old archive") << int(ui::mrNo);
    }
    void secondRunAsksBeforeReplacing()
    {
        QFETCH(int, resposta);
        Gerador s(kPrefeitura);
        const QString saida = s.saida();
        s.frm->CbMes->setCurrentIndex(2);
        usaLayouts(*s.frm, {layoutTeste("PessoaAM")});
        const QString zip = saida + "ORVANDEL_001_03.zip";
        // An old archive whose bytes are not a zip.
        grava(zip, "velho");
        s.dialogs.answers.enqueue(resposta);
        s.frm->BtnOk->click();
        // The question names the archive, and the run reports success either way.
        QCOMPARE(s.textos(), (QStringList{"Confirmação: Substituir Arquivo Existente: " + zip + "?", kSucesso}));
        if (resposta == ui::mrYes)
            QCOMPARE(zipEntries(zip), QStringList{"PessoaAM.txt"});
        else
            QCOMPARE(ler(zip), QByteArray("velho"));
    }

    void runWithEveryLayoutUntickedMakesNoArchive()
    {
        Gerador s(kPrefeitura);
        const QString saida = s.saida();
        s.frm->CbMes->setCurrentIndex(2);
        // Every box unticked.
        s.frm->BtnLimparClick();
        usaLayouts(*s.frm, {layoutTeste("PessoaAM"), layoutTeste("LeiAto")});
        s.frm->BtnOk->click();
        // Both layouts are 4.
        QCOMPARE(s.statuses(), (QStringList{"PessoaAM.txt=4", "LeiAto.txt=4"}));
        QCOMPARE(s.textos(), QStringList{"Atenção: Nenhum arquivo foi gerado: nenhum layout selecionado gravou "
                                         "arquivo. \rO pacote da remessa não foi criado."});
        QVERIFY(!QFile::exists(saida + "ORVANDEL_001_03.zip"));
        // No file was written at all, not even an empty one.
        QVERIFY(QDir(saida).entryList(QDir::Files).isEmpty());
    }

    // Another station's run of the same entity holds it (an attachment of
    // its own, a transaction it has not committed): this run waits for it a
    // bounded time and then starts, or says so and does nothing. Another
    // entity's run does not wait. Whatever the end, the run lets its
    // entity go.
    void anotherStationOnTheEntityIsWaitedForOrTold_data()
    {
        // Entity 2 is held in the "another entity" row, so the run on entity 1 does not wait.
        QTest::addColumn<int>("empresa");  // the entity the other station holds
        // Empty, release, or cancel at 300 ms.
        QTest::addColumn<QString>("enquantoEspera");  // what happens 300 ms into the run
        QTest::addColumn<QStringList>("ditos");       // empty: the run was made
        const QString outra = "Atenção: Outra estação está gerando os arquivos ou atualizando as sequências desta "
                              "entidade neste momento.\r\r"
                              "Aguarde a outra estação terminar e gere novamente. Nada foi gerado nem marcado "
                              "como enviado.";
        QTest::newRow("same entity, held throughout") << 1 << "" << QStringList{outra};
        QTest::newRow("same entity, let go while waiting") << 1 << "libera" << QStringList{};
        QTest::newRow("same entity, cancelled while waiting")
            << 1 << "cancela" << QStringList{ui::captionOf(ui::mtCustom) + ": Progresso Cancelado"};
        QTest::newRow("another entity") << 2 << "" << QStringList{};
    }
    void anotherStationOnTheEntityIsWaitedForOrTold()
    {
        QFETCH(int, empresa);
        QFETCH(QString, enquantoEspera);
        QFETCH(QStringList, ditos);
        const bool gera = ditos.isEmpty();
        Gerador s(kPrefeitura + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'Fundo', '3', '99');");
        const QString saida = s.saida();
        s.frm->CbMes->setCurrentIndex(2);
        usaLayouts(*s.frm, {layoutTeste("PessoaAM")});
        // Without a timer, 500 ms is a short wait that ends in the refusal. With a timer, 30 s
        // keeps the run waiting until the 300 ms event acts.
        s.g().EsperaEntidadeMs = enquantoEspera.isEmpty() ? 500 : 30000;
        // The database file behind the test's connection.
        const QString banco = s.pasta.dados + "DRAV2022.FDB";
        // The statement that reserves an entity; the run reserves its own entity the same way.
        const QString reserva = "UPDATE OR INSERT INTO ORVANDEL_GERACAO (EMPRESA) VALUES (?) MATCHING (EMPRESA)";
        // A second connection stands for the other station.
        db::Connection outra(banco);
        db::holdsAcrossDialogs(outra);  // the other station's run
        // The uncommitted reservation below holds the entity's row.
        outra.StartTransaction(false);
        // The other station reserves the entity the row names.
        outra.ExecSQL(reserva, {empresa});
        // Stays true if no timer fires, and is read only when one does.
        bool okDuranteEspera = true;
        if (!enquantoEspera.isEmpty())
            QTimer::singleShot(300, [&] {
                // The start button's state during the wait.
                okDuranteEspera = s.frm->BtnOk->isEnabled();
                if (enquantoEspera == "libera")
                    outra.Rollback();
                else
                    s.frm->BtnCancel->click();
            });
        // The run waits for the entity, then either runs or refuses.
        s.frm->BtnOk->click();

        if (gera) {
            // A run that was made packs its archive.
            QCOMPARE(s.textos(), QStringList{kSucesso});
            QVERIFY(QFile::exists(saida + "ORVANDEL_001_03.zip"));
        } else {
            QCOMPARE(s.textos(), ditos);
            // A refused or cancelled run writes no file.
            QVERIFY(QDir(saida).entryList(QDir::Files).isEmpty());
        }
        // A second run could not be started while waiting; the dialog is
        // idle again afterwards.
        if (!enquantoEspera.isEmpty())
            QVERIFY(!okDuranteEspera);
        // The dialog is idle again afterwards.
        QVERIFY(s.frm->BtnOk->isEnabled());
        // Only the "libera" row already rolled back.
        if (outra.InTransaction())
            outra.Rollback();
        // A fresh connection tries to reserve entity 1.
        db::Connection depois(banco);
        depois.StartTransaction(false);
        // If the run still held its reservation, this statement would hit a lock conflict.
        depois.ExecSQL(reserva, {1});  // a lock conflict if the run still held it
        depois.Rollback();
    }

    void runWithErrorsMovesTheLockAndMakesNoArchive()
    {
        Gerador s(kPrefeitura);
        const QString saida = s.saida();
        s.frm->CbMes->setCurrentIndex(2);
        usaLayouts(*s.frm, {layoutTeste("PessoaAM", {}, [](TDmGerar &g, TClientDataSet &) {
                                // A finding on each row, logged with the row's SEQ.
                                g.Log("PessoaAM", "achado", "corrigir", g.SEQ);
                                return true;
                            })});
        s.frm->BtnOk->click();
        // Rows with findings end at 0.
        QCOMPARE(s.statuses(), QStringList{"PessoaAM.txt=0"});
        // The error message comes first and no success follows.
        QCOMPARE(s.textos().first(), kComErros);
        QVERIFY(!s.textos().contains(kSucesso));
        QVERIFY(!QFile::exists(saida + "ORVANDEL_001_03.zip"));
        // A run with findings moves the period lock to the end of March 2022.
        QCOMPARE(s.dm->Conexao.selectValue("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").toDate(),
                 QDate(2022, 3, 31));
    }

    void packingFailureIsReportedWithoutSuccess()
    {
        Gerador s(kPrefeitura);
        const QString saida = s.saida();
        s.frm->CbMes->setCurrentIndex(2);
        // The archive's place is taken by a folder: it cannot be written.
        QDir().mkpath(saida + "ORVANDEL_001_03.zip.novo.tmp/x");
        usaLayouts(*s.frm, {layoutTeste("PessoaAM")});
        s.frm->BtnOk->click();
        // The file itself was written.
        QCOMPARE(s.statuses(), QStringList{"PessoaAM.txt=1"});
        QCOMPARE(s.textos().size(), 1);
        // The message names the archive and puts the reason after a \r.
        QVERIFY2(s.textos().first().startsWith("Atenção: Não foi possível criar o pacote da remessa " + saida +
                                               "ORVANDEL_001_03.zip: \r"),
                 qPrintable(s.textos().first()));
        // Shown with the error icon.
        QCOMPARE(s.dialogs.shown.first().icon, ui::Icon::Error);
        // No archive was made.
        QVERIFY(!QFile::exists(saida + "ORVANDEL_001_03.zip"));
    }

    // The registers module of the demo town hall through the dialog, as the
    // program's run command builds it: its twelve files, the module's log as
    // the viewer shows it and the remittance archive; then the same with a
    // person whose CPF is wrong.
    void registersModuleOfTheDemo_data()
    {
        // Extra fixture SQL and the PessoaAM status expected.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("statusPessoa");
        // The demo as it is: every file written.
        QTest::newRow("clean") << QString() << 1;
        // A person whose CPF is wrong: PessoaAM ends at 0.
        QTest::newRow("a wrong CPF") << "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
                                        "VALUES (2, '111.444.777-00', 'CPF ERRADO', 'RUA C', 4106902, 'PR', '80000-000');"
                                     << 0;
    }
    void registersModuleOfTheDemo()
    {
        QFETCH(QString, extra);
        QFETCH(int, statusPessoa);
        // Demo scripts with year 2026; they bring their own client row.
        Gerador s(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") + extra, {},
                  "2026");
        // The first entity in the list is 001.
        QCOMPARE(s.frm->cbent->currentText().left(3), QStringLiteral("001"));
        const QString saida = s.frm->pastaInformada();  // the automatic folder of January
        // The January folder of 2026.
        QVERIFY(saida.endsWith(QDir::toNativeSeparators("/001/202600/")));
        // A full run with the demo's selection.
        s.frm->BtnOk->click();

        QStringList cadastros;
        TClientDataSet &l = s.g().CdsArquivos;
        for (l.First(); !l.Eof(); l.Next())
            if (l.FieldByName("TIPO")->AsString() == "Cadastros")
                cadastros << l.FieldByName("ARQUIVO")->AsString() + "=" + l.FieldByName("STATUS")->AsString();
        const QString pessoa = "PessoaAM.txt=" + QString::number(statusPessoa);
        // The twelve registers files in dispatch order.
        const QStringList doze = {pessoa,
                                  "LeiAto.txt=1",
                                  "InexistenciaDocumentoPessoa.txt=2",
                                  "DocumentoPessoaAM.txt=1",
                                  "PublicacaoOrgaoOficial.txt=1",
                                  "CadastroSecretario.txt=1",
                                  "BaixaSecretario.txt=1",
                                  "OrgaoOficial.txt=1",
                                  "BaixaOrgaoOficial.txt=2",
                                  "InexistenciaOrgaoOficial.txt=2",
                                  "ResponsavelModulo.txt=1",
                                  "BaixaResponsavelModulo.txt=1"};
        QCOMPARE(cadastros, doze);
        // A run with a finding makes no archive and leaves every law for the next run.
        QCOMPARE(s.textos().value(0), statusPessoa == 1 ? kSucesso : kComErros + "\r" + kRegistrosNaoMarcados);
        // 8 laws are marked sent in the clean run; with the finding only the 3 marked before
        // remain.
        QCOMPARE(s.dm->Conexao.selectValue("SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S'").toInt(),
                 statusPessoa == 1 ? 8 : 3);  // the demo sent three of them before

        std::vector<RelLogErros> mostrados;
        // The report viewer is swapped for a collector and put back after the call.
        const auto antes = visualizaRelatorio;
        visualizaRelatorio = [&](const RelLogErros &r) { mostrados.push_back(r); };
        // Only the messages of the log viewing remain.
        s.dialogs.shown.clear();
        // Shows the registers module's last log.
        MostraLogModulo("ERROLOG_CAD.XML", "das Tabelas Cadastrais.");
        visualizaRelatorio = antes;
        // January's archive.
        const QString zip = nativePath(saida + "ORVANDEL_001_01.zip");
        if (statusPessoa == 1) {
            QVERIFY(mostrados.empty());
            // With no finding, the user is told there are no errors and no report opens.
            QCOMPARE(s.textos(), QStringList{"Aviso: Não existe(m) erro(s) para a última geração de arquivos\r"
                                             "das Tabelas Cadastrais."});
            const QStringList entradas = zipEntries(zip);
            for (const QString &linha : doze)
                QVERIFY2(entradas.contains(linha.section('=', 0, 0)), qPrintable(linha));
            // The archive entry matches the written file.
            QCOMPARE(zipEntry(zip, "OrgaoOficial.txt"), ler(saida + "OrgaoOficial.txt"));
        } else {
            // One report with one file and the CPF finding.
            QCOMPARE(mostrados.size(), size_t(1));
            QCOMPARE(mostrados[0].arquivos.size(), size_t(1));
            QCOMPARE(mostrados[0].arquivos[0].nome, QStringLiteral("PessoaAM"));
            QCOMPARE(mostrados[0].arquivos[0].linhas[0].achados[0].descricao, QStringLiteral("CPF Inválido."));
            // No archive for a run with findings.
            QVERIFY(!QFile::exists(zip));
        }
    }

    // The assets module of the demo through the dialog: its three files
    // written, nothing found, all of them in the archive.
    void assetsModuleOfTheDemo()
    {
        // The demo with the assets scripts.
        Gerador s(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                      orvtest::dbScript("demo/drav_patrimonio.sql"),
                  {}, "2026");
        const QString saida = s.frm->pastaInformada();
        s.frm->BtnOk->click();

        QStringList patrimonio;
        TClientDataSet &l = s.g().CdsArquivos;
        for (l.First(); !l.Eof(); l.Next())
            if (l.FieldByName("TIPO")->AsString() == QStringLiteral("Patrimônio"))
                patrimonio << l.FieldByName("ARQUIVO")->AsString() + "=" + l.FieldByName("STATUS")->AsString();
        // Each asset file written with rows.
        QCOMPARE(patrimonio, (QStringList{"Bem.txt=1", "BaixaBem.txt=1", "VeiculoEquipamento.txt=1"}));
        QCOMPARE(s.textos().value(0), kSucesso);
        const QString zip = nativePath(saida + "ORVANDEL_001_01.zip");
        const QStringList entradas = zipEntries(zip);
        // Every asset file is in the archive.
        for (const char *f : {"Bem.txt", "BaixaBem.txt", "VeiculoEquipamento.txt"})
            QVERIFY2(entradas.contains(QString::fromLatin1(f)), f);
        QCOMPARE(zipEntry(zip, "Bem.txt"), ler(saida + "Bem.txt"));
    }

    // The public works module of the demo through the dialog: its files
    // written (the opening ones not, in a monthly remittance), nothing
    // found, all of them in the archive.
    void worksModuleOfTheDemo()
    {
        // The demo with planning and public works scripts.
        Gerador s(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                      orvtest::dbScript("demo/drav_planejamento.sql") + orvtest::dbScript("demo/drav_obras.sql"),
                  {}, "2026");
        const QString saida = s.frm->pastaInformada();
        s.frm->BtnOk->click();

        QStringList obras;
        TClientDataSet &l = s.g().CdsArquivos;
        for (l.First(); !l.Eof(); l.Next())
            if (l.FieldByName("TIPO")->AsString() == QStringLiteral("Obras Públicas"))
                obras << l.FieldByName("ARQUIVO")->AsString() + "=" + l.FieldByName("STATUS")->AsString();
        // The works files in run order: 1 with rows, 2 empty.
        QCOMPARE(obras, (QStringList{"EmpenhoXIntervencao.txt=1", "Intervencao.txt=1", "IntervencaoXBem.txt=1",
                                     "ResponsabilidadeTecnica.txt=1", "PlanilhaOrcamento.txt=1", "MatriculaINSS.txt=2",
                                     "CancelamentoMatriculaINSS.txt=2", "CNDObra.txt=2", "Acompanhamento.txt=1",
                                     "Medicao.txt=1", "PlanilhaExecucaoIndiretaContrato.txt=1",
                                     "PlanilhaExecucaoIndiretaAditivo.txt=2", "ExecucaoIndiretaContrato.txt=2",
                                     "ExecucaoIndiretaAditivo.txt=2", "Paralisacao.txt=1",
                                     "DocumentoAcompanhamento.txt=1", "AcaoXIntervencao.txt=1"}));
        QCOMPARE(s.textos().value(0), kSucesso);
        const QString zip = nativePath(saida + "ORVANDEL_001_01.zip");
        const QStringList entradas = zipEntries(zip);
        // Every works file, the empty ones included, is in the archive.
        for (const QString &f : obras)
            QVERIFY2(entradas.contains(f.section('=', 0, 0)), qPrintable(f));
        QCOMPARE(zipEntry(zip, "AcaoXIntervencao.txt"), ler(saida + "AcaoXIntervencao.txt"));
        // The whole line of the one intervention row, compared byte for byte.
        QCOMPARE(ler(saida + "AcaoXIntervencao.txt"), QByteArray("4125|4125|2001|1101|0001|2026|\r\n"));
    }

    // The treasury module of the demo through the dialog, in January and in
    // the opening remittance: its files written, nothing found, all of them
    // in the archive (what each holds is the treasury tests' business).
    void treasuryModuleOfTheDemo_data()
    {
        // Whether the opening remittance is chosen, and how many treasury files are expected.
        QTest::addColumn<bool>("abertura");
        QTest::addColumn<int>("arquivos");
        QTest::newRow("January") << false << 16;  // all but the opening balances
        QTest::newRow("opening") << true << 4;    // the accounts, their sources, the opening balances
    }
    void treasuryModuleOfTheDemo()
    {
        QFETCH(bool, abertura);
        QFETCH(int, arquivos);
        Gerador s(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                      orvtest::dbScript("demo/drav_tesouraria.sql"),
                  {}, "2026");
        if (abertura) {
            // Confirms the opening remittance.
            s.dialogs.answers.enqueue(int(ui::mrYes));  // only the opening remittance's files
            s.frm->CkAbertura->click();
            // The remittance question is cleared, so the first recorded text is the run's result.
            s.dialogs.shown.clear();
        }
        const QString saida = s.frm->pastaInformada();
        s.frm->BtnOk->click();

        QCOMPARE(s.textos().value(0), kSucesso);
        const QString zip = nativePath(saida + "ORVANDEL_001_01.zip");
        const QStringList entradas = zipEntries(zip);
        int escritos = 0;
        TClientDataSet &l = s.g().CdsArquivos;
        for (l.First(); !l.Eof(); l.Next())
            if (l.FieldByName("TIPO")->AsString() == QStringLiteral("Tesouraria")) {
                const QString arquivo = l.FieldByName("ARQUIVO")->AsString();
                const int status = l.FieldByName("STATUS")->AsInteger();
                // Unselected layouts are skipped.
                if (status == 4)
                    continue;
                // Every other file was written (1 or 2) and packed.
                QVERIFY2(status == 1 || status == 2, qPrintable(arquivo));
                QVERIFY2(entradas.contains(arquivo), qPrintable(arquivo));
                ++escritos;
            }
        QCOMPARE(escritos, arquivos);
        // The opening balances file is packed only in the opening remittance.
        QCOMPARE(entradas.contains("SaldoAnteriorContaBancaria.txt"), abertura);
        QCOMPARE(zipEntry(zip, "ContaBancariaBACEN.txt"), ler(saida + "ContaBancariaBACEN.txt"));
    }

    // The commitments and settlements of the demo town hall through the
    // dialog, in March: every file of the group written (the COVID-19 one is
    // not sent any more), nothing found, all of them in the archive.
    void commitmentsAndSettlementsOfTheDemo()
    {
        Gerador s(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                      orvtest::dbScript("demo/drav_contabil.sql"),
                  {}, "2026");
        // The journal's file looks its events up in the court's plan.
        QDir().mkpath(s.pasta.root + "PELMOR");
        QVERIFY(QFile::copy(orvtest::freshPcasp(orvtest::dbScript("demo/pcasp.sql")),
                            s.pasta.root + "PELMOR/TCE_PCASP.FDB"));
        // March.
        s.frm->CbMes->setCurrentIndex(2);
        const QString saida = s.frm->pastaInformada();
        s.frm->BtnOk->click();

        const QStringList grupo = {"Empenho.txt=1",
                                   "DetalheEmpenho.txt=1",
                                   "EmpenhoXLicitacao.txt=2",
                                   "EstornoEmpenho.txt=1",
                                   "Liquidacao.txt=1",
                                   "DocumentoFiscalLiquidacao.txt=1",
                                   "LiquidacaoQuantitativaEmpenho.txt=1",
                                   "EstornoLiquidacao.txt=1",
                                   "EstornoDocumentoFiscalLiquidacao.txt=1",
                                   "EstornoLiquidacaoQuantitativaEmpenho.txt=1"};
        // EmpenhoCOVID's name is kept in the filter, so any row it left would appear in the list
        // and break the compare.
        QStringList nomes = {"EmpenhoCOVID.txt"};
        for (const QString &f : grupo)
            nomes << f.section('=', 0, 0);
        QStringList escritos;
        for (const QString &f : s.statuses())
            if (nomes.contains(f.section('=', 0, 0)))
                escritos << f;
        // The group's files in run order; EmpenhoCOVID left no row.
        QCOMPARE(escritos, grupo);
        QCOMPARE(s.textos().value(0), kSucesso);
        const QString zip = nativePath(saida + "ORVANDEL_001_03.zip");
        const QStringList entradas = zipEntries(zip);
        for (const QString &f : grupo)
            QVERIFY2(entradas.contains(f.section('=', 0, 0)), qPrintable(f));
        // The archive entry matches the written file.
        QCOMPARE(zipEntry(zip, "EstornoEmpenho.txt"), ler(saida + "EstornoEmpenho.txt"));
    }

    // The fuel, payroll and tax modules of the demo through the dialog:
    // their files written (none for the payroll), nothing found, all of them
    // in the archive.
    void fuelPayrollAndTaxModulesOfTheDemo()
    {
        // The demo with assets, internal control and tax scripts.
        Gerador s(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                      orvtest::dbScript("demo/drav_patrimonio.sql") +
                      orvtest::dbScript("demo/drav_controle_tributario.sql"),
                  {}, "2026");
        const QString saida = s.frm->pastaInformada();
        s.frm->BtnOk->click();

        QStringList arquivos;
        TClientDataSet &l = s.g().CdsArquivos;
        for (l.First(); !l.Eof(); l.Next()) {
            const QString tipo = l.FieldByName("TIPO")->AsString();
            // Rows with no TIPO are collected as well.
            if (tipo == QStringLiteral("Controle Interno") || tipo == QStringLiteral("Tributário") || tipo.isEmpty())
                arquivos << l.FieldByName("ARQUIVO")->AsString() + "=" + l.FieldByName("STATUS")->AsString();
        }
        // The fuel, tax and untyped files; none for the payroll.
        QCOMPARE(arquivos, (QStringList{"HodometroHorimetro.txt=1", "ConsumoCombustivel.txt=1",
                                        "EntradaExtraCombustivel.txt=2", "SaidaExtraCombustivel.txt=2",
                                        "EstoqueCombustivel.txt=1", "DiarioArrecadacao.txt=1",
                                        "EstornoDiarioArrecadacao.txt=1"}));
        QCOMPARE(s.textos().value(0), kSucesso);
        const QString zip = nativePath(saida + "ORVANDEL_001_01.zip");
        const QStringList entradas = zipEntries(zip);
        // Every one of them is in the archive.
        for (const QString &f : arquivos)
            QVERIFY2(entradas.contains(f.section('=', 0, 0)), qPrintable(f));
        QCOMPARE(zipEntry(zip, "DiarioArrecadacao.txt"), ler(saida + "DiarioArrecadacao.txt"));
    }

    // The contracts module of the demo through the dialog: its files
    // written (the four always empty), nothing found, all of them in the
    // archive.
    void contractsModuleOfTheDemo()
    {
        QString demo;
        // The scripts load in this order, each after the ones it builds on.
        for (const char *f : {"drav", "drav_cadastros", "drav_licitacoes", "drav_contabil", "drav_obras", "drav_contratos"})
            demo += orvtest::dbScript(QStringLiteral("demo/%1.sql").arg(QLatin1String(f)));
        Gerador s(demo, {}, "2026");
        // The journal's file of the accounting demo looks its events up in
        // the court's plan.
        QDir().mkpath(s.pasta.root + "PELMOR");
        QVERIFY(QFile::copy(orvtest::freshPcasp(orvtest::dbScript("demo/pcasp.sql")),
                            s.pasta.root + "PELMOR/TCE_PCASP.FDB"));
        const QString saida = s.frm->pastaInformada();
        s.frm->BtnOk->click();

        QStringList contratos;
        TClientDataSet &l = s.g().CdsArquivos;
        for (l.First(); !l.Eof(); l.Next())
            if (l.FieldByName("TIPO")->AsString() == QStringLiteral("Contratos"))
                contratos << l.FieldByName("ARQUIVO")->AsString() + "=" + l.FieldByName("STATUS")->AsString();
        // The contracts files in run order; the four aditive kinds with no rows end at 2.
        QCOMPARE(contratos, (QStringList{"Contrato.txt=1", "ContratoXConvenio.txt=1", "ParteContrato.txt=1",
                                         "ValorContratado.txt=1", "RecursoOrcamentarioContrato.txt=1",
                                         "ContratoXLicitacao.txt=1", "NumeroAditivoContrato.txt=1",
                                         "AditivoContrato.txt=1", "AditivoValorContrato.txt=1",
                                         "AditivoPrazoContrato.txt=1", "AditivoCessaoContrato.txt=2",
                                         "AditivoSubContratacao.txt=2", "AditivoRescisaoContrato.txt=2",
                                         "AditivoRedimensionamentoContrato.txt=2", "OutroAditivoContrato.txt=1",
                                         "PublicacaoContrato.txt=1", "PublicacaoAditivoContrato.txt=1",
                                         "ContratoXConvenioSIT.txt=1"}));
        QCOMPARE(s.textos().value(0), kSucesso);
        const QString zip = nativePath(saida + "ORVANDEL_001_01.zip");
        const QStringList entradas = zipEntries(zip);
        for (const QString &f : contratos)
            QVERIFY2(entradas.contains(f.section('=', 0, 0)), qPrintable(f));
        // Both contract lines compared byte for byte, accented letters included, with their padded
        // values.
        QCOMPARE(ler(saida + "Contrato.txt"),
                 QByteArray("4125|1|1|4|2026|46523015000135|2026-01-06|CONSTRU\xc7\xc3O DA UNIDADE B\xc1SICA DE "
                            "SA\xda" "DE DO BAIRRO ALTO|2026-01-12|2026-11-30|01|N|N|N|02|1||3||0000001250000.00|\r\n"
                            "4125|2|1|12|2026|46523015000135|2026-01-14|PUBLICA\xc7\xc3O DOS ATOS OFICIAIS DO "
                            "MUNIC\xcdPIO|2026-01-15|2026-12-31||N|N|S|01|3||99||0000000018000.00|\r\n"));
        // The archive entry matches the written file.
        QCOMPARE(zipEntry(zip, "ParteContrato.txt"), ler(saida + "ParteContrato.txt"));
    }

    // The sent-once rows of a run are marked only when its archive replaces
    // the old one; every other ending keeps the old archive and marks nothing.
    void rowsAreMarkedSentOnlyWithTheRemittance_data()
    {
        // The ending to bring about, and a text the recorded messages must contain.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        // The archive replaces the old one: both rows are marked.
        QTest::newRow("archive made") << "limpo" << kSucesso;
        // A cancel during the second layout: nothing marked.
        QTest::newRow("cancelled halfway") << "cancela" << "Atenção: " + kRegistrosNaoMarcados;
        // Packing fails: nothing marked.
        QTest::newRow("packing fails") << "pacote" << "Não foi possível criar o pacote da remessa";
        // Replacement declined: success, the old archive kept and nothing marked.
        QTest::newRow("replacement declined") << "mantem" << kSucesso + "\rO pacote da remessa existente foi mantido. " + kRegistrosNaoMarcados;
        // A row held by another station: the message names the register.
        QTest::newRow("rows locked by another station") << "travado"
                                                        << "bloqueados por outra estação: Fontes de Recursos";
    }
    void rowsAreMarkedSentOnlyWithTheRemittance()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        Gerador s(kPrefeitura + "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (1, 1, 'Livre');"
                                "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (1, 2, 'Saúde');");
        const QString saida = s.saida();
        s.frm->CbMes->setCurrentIndex(2);
        const QString zip = saida + "ORVANDEL_001_03.zip";
        grava(zip, "velho");
        // Only the kept-archive case declines the replace question.
        s.dialogs.answers.enqueue(caso == "mantem" ? ui::mrNo : ui::mrYes);
        LayoutDescrito fontes;
        fontes.nome = "LeiAto";
        fontes.modulo = "Teste";
        fontes.consulta = [](TDmGerar &) {
            // Only rows not yet sent are read, so a marked row would not come back.
            return QStringLiteral("SELECT VINCODIGO, VINCODIGONOME FROM VINCODIGO WHERE COALESCE(ENVIADO_TCE, 'N') <> 'S' "
                                  "ORDER BY VINCODIGO");
        };
        // Four-digit codes: 1 becomes 0001.
        fontes.campos = {num("VINCODIGO", 4), texto("VINCODIGONOME", 20)};
        // The update that marks each written row as sent, keyed by VINCODIGO.
        fontes.sqlEnviado = "UPDATE VINCODIGO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.VINCODIGO = ?";
        fontes.chaveEnviado = {"VINCODIGO"};
        // PessoaAM clicks Cancel in the cancel case; otherwise it only writes.
        usaLayouts(*s.frm, {fontes, layoutTeste("PessoaAM", {}, [&](TDmGerar &, TClientDataSet &) {
                                if (caso == "cancela")
                                    s.frm->BtnCancel->click();
                                return false;
                            })});
        if (caso == "pacote")
            QDir().mkpath(zip + ".novo.tmp/x");  // the new archive's place is taken
        std::unique_ptr<db::Connection> outra;
        if (caso == "travado") {
            // Another station changes a row of the run and has not committed.
            outra = std::make_unique<db::Connection>(s.dm->Conexao.DatabaseName);
            // The other connection keeps its transaction open while the run's dialogs are shown.
            db::holdsAcrossDialogs(*outra);
            outra->StartTransaction();
            // Row 2 is held by an uncommitted update.
            outra->ExecSQL("UPDATE VINCODIGO SET VINCODIGONOME = 'Outra estação' WHERE VINCODIGO = 2");
            // The run waits 300 ms for the held row before giving up.
            s.g().EsperaEnviadosMs = 300;
        }
        s.frm->BtnOk->click();
        // The other station's change is undone after the run.
        if (outra)
            outra->Rollback();

        QVERIFY(!s.frm->Executando());
        // The run left no transaction open on the main connection.
        QVERIFY(!s.dm->Conexao.InTransaction());
        QVERIFY2(s.textos().join('\n').contains(mensagem), qPrintable(s.textos().join('\n')));
        const int marcados = s.dm->Conexao.selectValue("SELECT COUNT(*) FROM VINCODIGO WHERE ENVIADO_TCE = 'S'").toInt();
        // Neither the new archive's nor the old archive's temporary names are left behind.
        QVERIFY(!QFile::exists(zip + ".novo") && !QFile::exists(zip + ".anterior"));
        if (caso == "limpo") {
            QCOMPARE(marcados, 2);
            QCOMPARE(zipEntries(zip), (QStringList{"LeiAto.txt", "PessoaAM.txt"}));
            // Both fund sources are in the packed file.
            QCOMPARE(zipEntry(zip, "LeiAto.txt"), QByteArray("0001|Livre|\r\n0002|Sa\xfa" "de|\r\n"));
        } else {
            QCOMPARE(marcados, 0);
            // The old archive's bytes are kept in every case but the first.
            QCOMPARE(ler(zip), QByteArray("velho"));
            if (caso != "cancela")
                QVERIFY(s.textos().last().contains(kRegistrosNaoMarcados));
        }
    }

    // The message of a marking that another station holds up names the
    // register of the held row, whichever of the run's registers it is,
    // and keeps the engine's text apart, after the user's sentences.
    void theHeldRegisterIsNamed_data()
    {
        // The update another station leaves uncommitted, and the register name expected.
        QTest::addColumn<QString>("retido");
        QTest::addColumn<QString>("cadastro");
        QTest::newRow("a law") << "UPDATE PR_LEIATO SET TIPO = 'Outra estação' WHERE CODIGO = 2" << "Leis e Atos";
        QTest::newRow("a funding source") << "UPDATE VINCODIGO SET VINCODIGONOME = 'Outra' WHERE VINCODIGO = 1"
                                          << "Fontes de Recursos";
    }
    void theHeldRegisterIsNamed()
    {
        QFETCH(QString, retido);
        QFETCH(QString, cadastro);
        Gerador s(kPrefeitura + "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (1, 1, 'Livre');" +
                  orvtest::lei(1, "TB, ENVIADO_TCE", "'PARAMORC', 'N'") + orvtest::lei(2, "TB, ENVIADO_TCE", "'PARAMORC', 'N'"));
        s.frm->CbMes->setCurrentIndex(2);
        auto layout = [](const char *nome, const char *tabela, const char *chave) {
            LayoutDescrito l;
            l.nome = nome;
            l.modulo = "Teste";
            l.consulta = [=](TDmGerar &) {
                // %1 is the table and %2 the key column.
                return QStringLiteral("SELECT %2 FROM %1 ORDER BY 1").arg(QLatin1String(tabela), QLatin1String(chave));
            };
            l.campos = {num(chave, 4)};
            // The marking update for the same table and key.
            l.sqlEnviado = QStringLiteral("UPDATE %1 Z SET Z.ENVIADO_TCE = 'S' WHERE Z.%2 = ?")
                               .arg(QLatin1String(tabela), QLatin1String(chave));
            l.chaveEnviado = {QLatin1String(chave)};
            return l;
        };
        // Under the names of two layouts the month's run selects.
        usaLayouts(*s.frm, {layout("PessoaAM", "VINCODIGO", "VINCODIGO"), layout("LeiAto", "PR_LEIATO", "CODIGO")});
        // Another station changes one row of the run and has not committed.
        db::Connection outra(s.dm->Conexao.DatabaseName);
        db::holdsAcrossDialogs(outra);
        outra.StartTransaction();
        // This row belongs to one of the two layouts; the run's marking of it waits.
        outra.ExecSQL(retido);
        // The run gives up after 300 ms.
        s.g().EsperaEnviadosMs = 300;
        s.frm->BtnOk->click();
        outra.Rollback();
        // Every sentence of ours comes first; the engine's English comes
        // last, in a paragraph of its own under the label for support.
        const QString caixa = s.dialogs.shown.last().text;
        // The first sentence names the register held.
        QVERIFY2(caixa.startsWith("Registros desta remessa estão bloqueados por outra estação: " + cadastro + " ("),
                 qPrintable(caixa));
        // The label that opens the database's own text.
        const QString rotulo = QStringLiteral("\r\rMensagem do banco de dados, para o suporte:\r");
        const qsizetype r = caixa.indexOf(rotulo);
        // The label appears once, after some text of ours.
        QVERIFY2(r > 0 && caixa.lastIndexOf(rotulo) == r, qPrintable(caixa));
        const QString nossas = caixa.left(r);
        const QString doBanco = caixa.mid(r + rotulo.size());
        // Our part says the archive was not replaced and ends with the not-marked sentence.
        QVERIFY2(nossas.contains("\rO pacote da remessa não foi substituído.\r") &&
                     nossas.endsWith(kRegistrosNaoMarcados),
                 qPrintable(caixa));
        // The engine's lines, as the box's line breaks, and nothing of ours.
        QVERIFY2(doBanco.contains("update conflicts with concurrent update\r"), qPrintable(caixa));
        // The database's part has only \r breaks and none of our wording.
        QVERIFY2(!doBanco.contains('\n') && !doBanco.contains("remessa"), qPrintable(caixa));
        // Nothing was marked in either table.
        QCOMPARE(s.dm->Conexao.selectValue("SELECT (SELECT COUNT(*) FROM VINCODIGO WHERE ENVIADO_TCE = 'S') + "
                                           "(SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S') FROM RDB$DATABASE")
                     .toInt(),
                 0);
    }

    void cancelDuringARunStopsIt()
    {
        // Two entities, so the second row of LeiAto would be written after the click.
        Gerador s(kPrefeitura + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'Fundo', '3', '99');");
        // Shown, so that closing could be seen if the click closed the dialog.
        const QString saida = s.saida();
        s.frm->show();
        s.frm->CbMes->setCurrentIndex(2);
        usaLayouts(*s.frm, {layoutTeste("PessoaAM"), layoutTeste("LeiAto", {},
                                                                 [&](TDmGerar &, TClientDataSet &) {
                                                                     // The click the window takes between two rows.
                                                                     s.frm->BtnCancel->click();
                                                                     return false;
                                                                 }),
                            layoutTeste("OrgaoOficial")});
        s.frm->BtnOk->click();
        // PessoaAM was written and LeiAto stopped; OrgaoOficial never started.
        QCOMPARE(s.statuses(), (QStringList{"PessoaAM.txt=1", "LeiAto.txt=-1"}));
        // The cancel is reported with the custom caption.
        QCOMPARE(s.textos(), QStringList{ui::captionOf(ui::mtCustom) + ": Progresso Cancelado"});
        QVERIFY(!QFile::exists(saida + "ORVANDEL_001_03.zip"));
        // OrgaoOficial's file was not written.
        QVERIFY(!QFile::exists(saida + "OrgaoOficial.txt"));
        // The period lock did not move.
        QVERIFY(s.dm->Conexao.selectValue("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1").isNull());
        QVERIFY(!s.frm->Executando());
        QVERIFY(s.frm->BtnOk->isEnabled());
        QVERIFY(s.principal->GbPrinc->isEnabled());
        QVERIFY(s.frm->isVisible());  // the click stopped the run, it did not close the dialog
    }

    // A click on Cancel in the middle of a long layout is queued like any
    // other: the run lets the window take it within the pump's interval
    // (the check below waits that long), and the writer stops at the next
    // row, with the lines of the rows before it in the file.
    void queuedCancelStopsALongLayoutAtTheNextRow()
    {
        Gerador s(kPrefeitura);
        const QString saida = s.saida();
        s.frm->show();
        s.frm->CbMes->setCurrentIndex(2);
        // The row whose check queues the click.
        constexpr int kLinhaDoClique = 300;
        LayoutDescrito l;
        l.nome = "PessoaAM";
        l.modulo = "Teste";
        l.titulo = "PessoaAM";
        l.consulta = [](TDmGerar &) {
            // A recursive query producing 1 to 1000.
            return QStringLiteral("WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL "
                                  "SELECT I + 1 FROM N WHERE I < 1000) SELECT I FROM N");
        };
        l.campos = {num("I", 4)};
        l.checagem = [&s](TDmGerar &g, TClientDataSet &) {
            // The 300th row queues the click and sleeps past the pump interval, so the next pump
            // takes the click.
            if (g.SEQ == kLinhaDoClique) {
                QMetaObject::invokeMethod(s.frm->BtnCancel, "click", Qt::QueuedConnection);
                QThread::msleep(ui::kPumpIntervalMs + 5);
            }
            return false;
        };
        usaLayouts(*s.frm, {l, layoutTeste("LeiAto")});
        s.frm->BtnOk->click();
        // The file stopped: -1; LeiAto never started.
        QCOMPARE(s.statuses(), QStringList{"PessoaAM.txt=-1"});
        const QByteArray arquivo = ler(saida + "PessoaAM.txt");
        // Exactly 300 lines: the row that queued the click is written, and the next row is not.
        QCOMPARE(arquivo.count('\n'), kLinhaDoClique);
        // The last line is 0300|.
        QVERIFY(arquivo.endsWith(QByteArray::number(kLinhaDoClique).rightJustified(4, '0') + "|\r\n"));
        QCOMPARE(s.textos(), QStringList{ui::captionOf(ui::mtCustom) + ": Progresso Cancelado"});
        QVERIFY(!s.frm->Executando());
    }

    // A click on Cancel while a layout's rows are read is taken during the
    // read: between batches of a register read into memory (the persons
    // register is kept for later look-ups), or while the database sorts the
    // rows a layout streams. The read stops there, no line is written and
    // the dataset is left closed.
    void queuedCancelStopsTheRead_data()
    {
        // Whether the rows go into a register kept in memory, and the query.
        QTest::addColumn<bool>("mantido");
        QTest::addColumn<QString>("sql");
        // A recursive generator of 1 to 1000.
        const QString n = "WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL "
                          "SELECT I + 1 FROM N WHERE I < 1000) ";
        // The rows go into CdsPessoa.
        QTest::newRow("a kept register") << true << n + "SELECT I FROM N";
        // The database would fail on one of the last rows it sorts: stopped
        // well before, the run ends as cancelled, not on that error.
        QTest::newRow("streamed rows the database sorts")
            << false
            << n + "SELECT A.I AS I FROM N A CROSS JOIN N B "
                   "ORDER BY MOD(A.I * 7919 + B.I * 104729, 1000003) + 1 / (A.I * 1000 + B.I - 1000500)";
    }
    // In the second row the cross join gives 1,000,000 rows, and ORDER BY makes the database sort
    // them all before the first is returned. The divisor is zero when A.I is 1000 and B.I is 500,
    // so only the cancel keeps that error from ending the run.
    void queuedCancelStopsTheRead()
    {
        QFETCH(bool, mantido);
        QFETCH(QString, sql);
        Gerador s(kPrefeitura);
        s.frm->show();
        s.frm->CbMes->setCurrentIndex(2);
        LayoutDescrito l;
        l.nome = "PessoaAM";
        l.modulo = "Teste";
        l.titulo = "PessoaAM";
        // The kept register replaces the layout's own dataset.
        if (mantido)
            l.dados = []() -> TClientDataSet & { return DM_TCE->CdsPessoa; };
        l.consulta = [&s, sql](TDmGerar &) {
            // Clicked just before the read: the window takes the click at
            // the read's first question, the pump's interval being over.
            QMetaObject::invokeMethod(s.frm->BtnCancel, "click", Qt::QueuedConnection);
            QThread::msleep(ui::kPumpIntervalMs + 5);
            return sql;
        };
        l.campos = {num("I", 4)};
        usaLayouts(*s.frm, {l, layoutTeste("LeiAto")});
        s.frm->BtnOk->click();
        QCOMPARE(s.statuses(), QStringList{"PessoaAM.txt=-1"});
        // The file holds not a single line.
        QVERIFY(!ler(s.saida() + "PessoaAM.txt").contains('\n'));  // not a line written
        // The dataset read is closed: CdsPessoa when kept, DM->CdsAux otherwise.
        QVERIFY(!(mantido ? DM_TCE->CdsPessoa : DM->CdsAux).Active());
        // The cancel is reported, not the database error.
        QCOMPARE(s.textos(), QStringList{ui::captionOf(ui::mtCustom) + ": Progresso Cancelado"});
        QVERIFY(!s.frm->Executando());
    }

    // The click taken while a field of the line is being built (a look-up
    // that logs lets the window work): the row's line is still written to
    // the open file, which the writer then closes as stopped.
    void cancelWhileALineIsBuilt()
    {
        // Two entities, so a second line would follow.
        Gerador s(kPrefeitura + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'Fundo', '3', '99');");
        const QString saida = s.saida();
        s.frm->show();
        s.frm->CbMes->setCurrentIndex(2);
        LayoutDescrito l = layoutTeste("PessoaAM");
        // An extra field whose building logs a finding and clicks Cancel.
        l.campos.push_back(lido([&s](TDmGerar &g, TClientDataSet &) {
            g.Log("PessoaAM", "Sem lei.", " R", g.SEQ);
            s.frm->BtnCancel->click();
            return QStringLiteral("x");
        }));
        usaLayouts(*s.frm, {l, layoutTeste("LeiAto")});
        s.frm->BtnOk->click();
        // The file is stopped at -1.
        QCOMPARE(s.statuses(), QStringList{"PessoaAM.txt=-1"});
        // The first entity's line is written in full, x included; the second's is not.
        QCOMPARE(ler(saida + "PessoaAM.txt"), QByteArray("001|Prefeitura|x|\r\n"));
        QCOMPARE(s.textos(), QStringList{ui::captionOf(ui::mtCustom) + ": Progresso Cancelado"});
        QVERIFY(!s.frm->Executando());
    }
};

// Registers the dialog tests with the runner; the moc include follows for the Q_OBJECT class.
ORV_TEST(TestGerador)
#include "tst_gerador.moc"
