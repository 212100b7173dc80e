// The sequence update dialog: what it lists and shows, the remittance
// cascade of its boxes, its hidden keys, the help page, and a run on the
// demo municipality.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/RelAjuda.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "sequencing/UAtualizaViewliq.h"
#include "sequencing/UDmAtualiza.h"

#include <QFile>
#include <QPdfWriter>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {
// One client row for the year 2026 on entity 1; each test appends the TABEMPRESA rows it needs.
const QString kCliente = QStringLiteral("INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2026', 1);");

// The dialog in the program's world, shown; the help pages it would print
// are kept instead.
struct Dialogo : orvtest::MundoPrograma {
    // Owned by the fixture and reset first in the destructor, so the form is gone before the
    // help-page hook is put back.
    std::unique_ptr<TFrmAtualizaViewliq> frm;
    // Help pages captured by the replacement hook, in the order they were raised. This includes
    // pages raised while the form loads in the constructor.
    std::vector<RelAjuda> ajudas;
    // The default member initializer runs before the constructor body, so this holds the global
    // hook as it was before it is replaced.
    std::function<void(const RelAjuda &)> previa = visualizaAjuda;

    // Builds the program world for year 2026 with the given fixture. If marcador is set, it also
    // drops the debug marker file before the form exists.
    explicit Dialogo(const QString &fixture, bool marcador = false) : MundoPrograma("2026", fixture)
    {
        // The court data's MEXER is set to the same year as the fixture's client row.
        tce->MEXER = QStringLiteral("2026");
        // The hook is swapped before the form is built. paymentApportionmentHelpPage checks ajudas
        // right after construction, so a page raised by FormShow must land here and not print.
        visualizaAjuda = [this](const RelAjuda &r) { ajudas.push_back(r); };
        if (marcador) {
            // The marker file is only created, never written. hiddenKeyAndDebugPage expects the
            // tab bar to show exactly when this file exists in the folder.
            QFile f(pasta.dir.path() + QStringLiteral("/tce_debug.config"));
            f.open(QIODevice::WriteOnly);
        }
        // The form is built only after the hook and marker are in place, and FormShow fills its
        // lists from the fixture.
        frm = std::make_unique<TFrmAtualizaViewliq>();
        frm->FormShow();
    }
    ~Dialogo()
    {
        // Destroying the form first means anything it raises on teardown still reaches ajudas
        // while this lambda is still installed.
        frm.reset();
        // Restores the global hook so later tests never call a lambda holding this destroyed
        // fixture.
        visualizaAjuda = previa;
    }
    // Returns the object names of the ticked boxes in Opcoes order, so tests compare whole tick
    // sets as ordered lists.
    QStringList marcadas() const
    {
        QStringList r;
        for (TCheckBox *c : frm->Opcoes())
            if (c->isChecked())
                r << c->objectName();
        return r;
    }
};
}  // namespace

class TestDialogo : public QObject {
    Q_OBJECT
private slots:
    // Every option box in the driver's order with its caption, handed to
    // the engine; the options whose steps this build lacks cannot be ticked.
    void optionsInTheDriversOrder()
    {
        // A single entity with court code 4125, enough for the dialog to choose it.
        Dialogo d(kCliente + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'P', '1', '4125');");
        const auto &opcoes = opcoesAtualizacao();
        // 32 boxes, and the loop below pairs them by index with opcoesAtualizacao entries.
        QCOMPARE(d.frm->Opcoes().size(), size_t(32));
        QCOMPARE(opcoes.front().caption, QStringLiteral("Liquidação Quantitativa de Empenho"));
        QCOMPARE(opcoes.back().caption, QStringLiteral("Conciliação"));
        for (size_t i = 0; i < opcoes.size(); ++i) {
            TCheckBox *c = d.frm->Opcoes()[i];
            QCOMPARE(c->objectName(), opcoes[i].caixa);
            QCOMPARE(c->text(), opcoes[i].caption);
            // The engine's Tela.opcoes points at the very same box objects, so it reads ticks
            // straight from the dialog.
            QCOMPARE(d.frm->_DMAtualiza->Tela.opcoes[i].data(), static_cast<QObject *>(c));
            // A box can be ticked only when its option has steps to run.
            QCOMPARE(c->isEnabled(), !opcoes[i].passos.empty());
        }
        QCOMPARE(d.frm->CbMes->count(), 12);
        // Index 7 is the eighth month. The double space is part of the expected caption.
        QCOMPARE(d.frm->CbMes->itemText(7), QStringLiteral("08 -  Agosto"));
        QVERIFY(d.frm->BtnMovPPA->isHidden());
    }

    // The entities with their code and name, the first one chosen with its
    // lock on the label; an entity without a court code stops the list.
    void entitiesAndTheirLock_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<int>("escolhida");
        QTest::addColumn<QString>("trava");
        QTest::addColumn<QStringList>("mensagens");
        // %1 takes either NULL or a quoted date for TRAVADIARIO.
        const QString prefeitura =
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, TRAVADIARIO) VALUES (1, 'Prefeitura', '1', '4125', %1);";
        QTest::newRow("without lock") << prefeitura.arg("NULL") << QStringList{"001 - PREFEITURA"} << 0
                                      << "Trava não Utilizada." << QStringList{};
        QTest::newRow("locked up to March") << prefeitura.arg("'2026-03-31'") << QStringList{"001 - PREFEITURA"} << 0
                                            << "Travado até: 03 - Março" << QStringList{};
        // Fundo has no CODAUDESP, so listing stops there: Camara (4126) never appears, nothing is
        // chosen, the lock label stays empty and one warning is shown.
        QTest::newRow("entity without court code")
            << prefeitura.arg("NULL") +
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'Fundo', '3', NULL);"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'Camara', '2', '4126');"
            << QStringList{"001 - PREFEITURA"} << -1 << QString()
            << QStringList{"Atenção: A entidade Fundo não possui código do TCE informado em seu cadastro. \r Verifique "
                           "em Parâmetros, Config. da Entidade!"};
    }
    void entitiesAndTheirLock()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, lista);
        QFETCH(int, escolhida);
        QFETCH(QString, trava);
        QFETCH(QStringList, mensagens);
        Dialogo d(kCliente + fixture);
        QStringList itens;
        for (int i = 0; i < d.frm->cbent->count(); ++i)
            itens << d.frm->cbent->itemText(i);
        QCOMPARE(itens, lista);
        QCOMPARE(d.frm->cbent->currentIndex(), escolhida);
        QCOMPARE(d.frm->LblTravaDiario->text(), trava);
        QCOMPARE(d.textos(), mensagens);
        // Only the case with no chosen entity goes on to press OK.
        if (escolhida < 0) {
            // Nothing runs without an entity chosen.
            d.dialogs.shown.clear();
            d.frm->Opcao("CkLiquidacao")->setChecked(true);
            d.frm->BtnOkClick();
            QCOMPARE(d.textos(), QStringList{"Aviso: Selecione uma Entidade!"});
        }
    }

    // The opening and closing remittances fix the month and tick the
    // journal alone, even after "Todos"; the monthly one frees the month
    // and "Todos" again.
    void remittanceCascade()
    {
        Dialogo d(kCliente + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'P', '1', '4125');");
        // Index 4 picks May, so the later checks prove that Abertura moves the month to January.
        d.frm->CbMes->setCurrentIndex(4);
        d.frm->CkTodos->setChecked(true);
        // Every box whose steps this build runs.
        QStringList executaveis;
        for (const auto &o : opcoesAtualizacao())
            if (!o.passos.empty())
                executaveis << o.caixa;
        QCOMPARE(d.marcadas(), executaveis);
        QVERIFY(executaveis.contains("CkAcao"));
        QVERIFY(d.frm->VerificaOpcoes());

        d.frm->CkAbertura->setChecked(true);
        QCOMPARE(d.marcadas(), QStringList{"CkDiario"});
        QCOMPARE(d.frm->CbMes->currentText(), QStringLiteral("01 - Janeiro "));
        QVERIFY(!d.frm->CbMes->isEnabled());
        QVERIFY(!d.frm->CkTodos->isChecked());
        QVERIFY(!d.frm->CkTodos->isEnabled());

        // The closing remittance moves the month to December and keeps it locked.
        d.frm->CkEncerramento->setChecked(true);
        QCOMPARE(d.frm->CbMes->currentText(), QStringLiteral("12 - Dezembro"));
        QVERIFY(!d.frm->CbMes->isEnabled());

        d.frm->CkMensal->setChecked(true);
        QCOMPARE(d.frm->CbMes->currentText(), QStringLiteral("12 - Dezembro"));
        QVERIFY(d.frm->CbMes->isEnabled());
        QVERIFY(d.frm->CkTodos->isEnabled());
        QCOMPARE(d.marcadas(), QStringList{"CkDiario"});
    }

    // Ctrl+F10 shows and hides "Mov. PPA"; the "SQL" page's tab shows only
    // with the debug marker.
    void hiddenKeyAndDebugPage_data()
    {
        QTest::addColumn<bool>("marcador");
        QTest::newRow("without marker") << false;
        QTest::newRow("with marker") << true;
    }
    void hiddenKeyAndDebugPage()
    {
        QFETCH(bool, marcador);
        Dialogo d(kCliente + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'P', '1', '4125');",
                  marcador);
        QCOMPARE(d.frm->AbasVisiveis(), marcador);
        // isVisibleTo is relative to the form, so the check holds even if the form is not on
        // screen.
        QCOMPARE(d.frm->PageGeral->tabBar()->isVisibleTo(d.frm.get()), marcador);
        QCOMPARE(d.frm->PageGeral->currentWidget(), d.frm->TsAtualizar);
        // Ctrl+F10 toggles the button, so two presses bring it back to hidden.
        QTest::keyClick(d.frm.get(), Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(!d.frm->BtnMovPPA->isHidden());
        QTest::keyClick(d.frm.get(), Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(d.frm->BtnMovPPA->isHidden());
    }

    // Discount parts of payment apportionments without their revenue line
    // print the help page, one line per entity and month; nothing else does.
    void paymentApportionmentHelpPage()
    {
        // Rows 1 and 3 are 'DESCONTO' with no FICHAREC and give the two lines. Row 2's CHEQN
        // differs, row 4 has a FICHAREC and row 5 is '123', so none of them adds a line. Entity 1
        // is listed before entity 2 even though its month is later.
        Dialogo d(kCliente + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'P', '1', '4125');"
                             "INSERT INTO RATEIO_PAGAMENTO (ID, DTLAN, CHEQN, FICHAREC, EMPRESA) VALUES (1, '2026-03-04', 'DESCONTO', NULL, 1);"
                             "INSERT INTO RATEIO_PAGAMENTO (ID, DTLAN, CHEQN, FICHAREC, EMPRESA) VALUES (2, '2026-03-09', 'X DESCON', NULL, 1);"
                             "INSERT INTO RATEIO_PAGAMENTO (ID, DTLAN, CHEQN, FICHAREC, EMPRESA) VALUES (3, '2026-02-01', 'DESCONTO', NULL, 2);"
                             "INSERT INTO RATEIO_PAGAMENTO (ID, DTLAN, CHEQN, FICHAREC, EMPRESA) VALUES (4, '2026-05-01', 'DESCONTO', 7, 1);"
                             "INSERT INTO RATEIO_PAGAMENTO (ID, DTLAN, CHEQN, FICHAREC, EMPRESA) VALUES (5, '2026-06-01', '123', NULL, 1);");
        // The page is raised while the dialog loads and is captured by the hook, exactly once.
        QCOMPARE(d.ajudas.size(), size_t(1));
        const RelAjuda &r = d.ajudas.front();
        QCOMPARE(r.LblForm,
                 QStringLiteral("ERRO: Desconto de rateio de pagamento sem vínculo com ficha de receita. (Módulo Contas)"));
        QCOMPARE(r.LblMemo,
                 (QStringList{"", "", "SOLUÇÃO: Acesse o módulo Contas",
                              "          Conta Corrente >> Ordem de Pagamento >> 8 - Efetuar rateio dos cheques p/ os empenhos",
                              "          e execute a rotina para o(s) seguinte(s) mes(es):", "", "Empresa: 1 e Mês: 3", "",
                              "Empresa: 2 e Mês: 2", ""}));
        QCOMPARE(r.LblImportante, QStringList{""});
        QCOMPARE(r.cabecalho.cliente, QStringLiteral("PREFEITURA"));
    }

    // A long help page runs over several pages, each with its header.
    void helpPageRunsOverPages()
    {
        // A page with only a title fits on a single page.
        RelAjuda r;
        r.LblForm = QStringLiteral("Título");
        QPdfWriter pdf(orvtest::scratchDir() + QStringLiteral("/ajuda.pdf"));
        QCOMPARE(r.imprime(&pdf), 1);
        // 200 memo lines cannot fit on one page, so imprime must report more than one.
        for (int i = 0; i < 200; ++i)
            r.LblMemo << QStringLiteral("Empresa: 1 e Mês: %1").arg(i);
        QPdfWriter longo(orvtest::scratchDir() + QStringLiteral("/ajuda2.pdf"));
        QVERIFY(r.imprime(&longo) > 1);
    }

    // The progress window the user sees through a run: opened with the
    // step's notice, its bar set to the month's settlements and filled one
    // a row, carried on over the later month the step renumbers, closed at
    // the end.
    void progressWindowFollowsTheStep()
    {
        // Two March settlements of commitment 1, plus one in April that already holds sequence 5,
        // matching April's PR_SEQGERENCIA ULTSEQ of 5.
        Dialogo d(kCliente +
                  "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'P', '1', '4125');"
                  "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (10, 1, 'N', NULL, 'N');"
                  "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA) VALUES (1, 1, '2026-01-01', 10, 'OR', 10);"
                  "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2026-03-05', 1);"
                  "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '2026-03-06', 1);"
                  "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, LIQSEQ_ORDCRONOL) VALUES (1, 3, '2026-04-06', 1, 5);"
                  "INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (4125, '2026', '04', 'LIQUIDACAO', 5);");
        // Index 2 picks March.
        d.frm->CbMes->setCurrentIndex(2);
        d.frm->Opcao(QStringLiteral("CkLiquidacao"))->setChecked(true);
        QStringList vistas;
        // Wraps the dialog's own progress callback instead of replacing it, so the window still
        // opens and advances, and its state is recorded after each call.
        const TProgresso doDialogo = d.frm->_DMAtualiza->_Aguarde;
        d.frm->_DMAtualiza->_Aguarde = [&](const QString &c, const QString &aviso, const QString &titulo, int qtde) {
            doDialogo(c, aviso, titulo, qtde);
            // Looks for the progress window under the form. After DESTRUIR none remains, which
            // records "sem janela".
            const auto *w = d.frm->findChild<TFrmAguarde *>();
            vistas << c + QStringLiteral(": ") +
                          (w ? QStringLiteral("%1 | %2 %3/%4")
                                   .arg(w->LblAviso->text(), w->lblTitulo->text())
                                   .arg(w->passos())
                                   .arg(w->progresso->maximum())
                             : QStringLiteral("sem janela"));
        };
        d.dialogs.shown.clear();
        d.frm->BtnOkClick();
        QCOMPARE(d.textos(), QStringList{"Aviso: Atualização de Códigos Realizada com Sucesso"});
        const QString janela = QStringLiteral("Liquidação. | Aguarde: Atualizando sequência de dados. ");
        // The trace runs CRIAR 0/0, then TOTAL 0/2 for March's two settlements, and INC to 2/2.
        // TOTAL then raises the maximum to 3 for the April row while keeping 2 steps done, INC
        // reaches 3/3, and DESTRUIR closes the window.
        QCOMPARE(vistas, (QStringList{"CRIAR: " + janela + "0/0", "TOTAL: " + janela + "0/2", "INC: " + janela + "1/2",
                                      "INC: " + janela + "2/2", "TOTAL: " + janela + "2/3", "INC: " + janela + "3/3",
                                      "DESTRUIR: sem janela"}));
    }

    // The demo fund's January through the dialog: its settlements, the
    // settlement annulment and the commitment annulment numbered from 1.
    void numbersJanuaryOfTheDemo()
    {
        Dialogo d(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_sequencia.sql"));
        // Loading the demo raises no help page.
        QVERIFY(d.ajudas.empty());
        // The third listed entity, whose code starts "003".
        d.frm->cbent->setCurrentIndex(2);
        QCOMPARE(d.frm->cbent->currentText().left(3), QStringLiteral("003"));
        for (const char *c : {"CkLiquidacao", "CkLiquidacaoAN", "CkEmpenhosAN"})
            d.frm->Opcao(QString::fromLatin1(c))->setChecked(true);
        d.dialogs.shown.clear();
        d.frm->BtnOkClick();
        QCOMPARE(d.textos(), QStringList{"Aviso: Atualização de Códigos Realizada com Sucesso"});
        QStringList liq;
        for (const auto &l : db::selectAll(DM->Conexao, "SELECT PKEMP, NUMSUB, LIQSEQ_ORDCRONOL FROM VIEWLIQ "
                                                        "WHERE PKEMP > 300 ORDER BY 3, 1, 2")
                                 .rows)
            liq << l[0].toString() + "." + l[1].toString() + "=" + l[2].toString();
        // Rows are ordered by sequence, then PKEMP, then NUMSUB. 301.1 and 301.3 both hold
        // sequence 1, so the later keys settle their order.
        QCOMPARE(liq, (QStringList{"301.1=1", "301.3=1", "302.1=2", "301.2=3"}));
        // Commitment 303's annulment is numbered from 1.
        QCOMPARE(DM->Conexao.selectValue("SELECT ESTORNOSEQ_ORDCRONOL FROM DESPES WHERE PKEMP = 303").toInt(), 1);
        // Three January control rows for code 4127, the same count as the boxes ticked.
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_SEQGERENCIA WHERE IDPESSOA = 4127 AND MES = '01'").toInt(),
                 3);
        // No progress window is left behind.
        QVERIFY(d.frm->findChildren<TFrmAguarde *>().isEmpty());
    }
};

ORV_TEST(TestDialogo)
#include "tst_dialogo.moc"
