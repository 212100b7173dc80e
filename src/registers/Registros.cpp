/*
 * Binds the main window's button names to the dialogs they open, and hooks two start-up actions
 * into the main window. Each registerForm entry holds two slots. The first runs the form itself:
 * it builds the form on the stack, shows it modally with exec() and destroys it on return. The
 * second returns a form created on the heap and leaves it to the caller. An entry fills exactly
 * one slot and leaves the other empty. registraFormularios must run before the buttons are used.
 */
#include "registers/Registros.h"

#include "core/FormRegistry.h"
#include "core/UPrincipalOrvandel.h"
#include "registers/UAcao.h"
#include "registers/UCaminhoNotas.h"
#include "registers/UCodigosTCE.h"
#include "registers/UCorrecaoLicitacao.h"
#include "registers/UEntidade.h"
#include "registers/UEnvio.h"
#include "registers/ULeiAto.h"
#include "registers/ULeiDiarias.h"
#include "registers/ULeisDiversas.h"
#include "registers/UMovimentosPPA.h"
#include "registers/UOrgaoOficial.h"
#include "registers/UPessoaAM.h"
#include "registers/URelacionarFonte.h"
#include "registers/URestosPagar.h"
#include "registers/USeqGerencia.h"
#include "registers/UTipoBem.h"
#include "registers/UTipoDocFinanceiro.h"
#include "registers/UTrava.h"
#include "sequencing/UDmFontePadraoAtualizar.h"

namespace registros {

namespace {
// A dialog created, shown modally and freed by its button.
template <typename Form>
void modal(const QString &botao)
{
    // Fills only the first slot. The form lives for the duration of exec() and is destroyed when
    // the lambda returns.
    registerForm(botao, {[](QWidget *parent) {
                             Form frm(parent);
                             frm.exec();
                         },
                         {}});
}
}  // namespace

void registraFormularios()
{
    // Registers the same modal pattern as modal<TFrmTrava>, written out by hand. The entries below
    // up to SbLeiDiversa, and SbResp and SbSeq, follow it too.
    registerForm(QStringLiteral("SbTrava"), {[](QWidget *parent) {
                                                 TFrmTrava frm(parent);
                                                 frm.exec();
                                             },
                                             {}});
    registerForm(QStringLiteral("SbLeiDiaria"), {[](QWidget *parent) {
                                                     TFrmLeiDiarias frm(parent);
                                                     frm.exec();
                                                 },
                                                 {}});
    // The sequence update dialog's hidden "Mov. PPA" button.
    registerForm(QStringLiteral("BtnMovPPA"), {[](QWidget *parent) {
                                                   TFrmMovimentosPPA frm(parent);
                                                   frm.exec();
                                               },
                                               {}});
    registerForm(QStringLiteral("sbNotas"), {[](QWidget *parent) {
                                                 TfrmCaminhoNotas frm(parent);
                                                 frm.exec();
                                             },
                                             {}});
    registerForm(QStringLiteral("SbLeiAto"), {[](QWidget *parent) {
                                                  TFrmLeiAto frm(parent);
                                                  frm.exec();
                                              },
                                              {}});
    registerForm(QStringLiteral("SbLeiDiversa"), {[](QWidget *parent) {
                                                      TFrmLeisDiversas frm(parent);
                                                      frm.exec();
                                                  },
                                                  {}});
    modal<TFrmLicitacaoEnvioMes>(QStringLiteral("SbEnvioLic"));
    modal<TFrmLicitacaoSitua>(QStringLiteral("SbLicitacaoSitua"));
    modal<TFrmCorrigirParecerLicitacao>(QStringLiteral("sbAjustes"));
    modal<TFrmLicitacaoItemFicha>(QStringLiteral("SbLicitacaoFicha"));
    modal<TFrmTransferencia>(QStringLiteral("SbTransf"));
    modal<TFrmChequeOP>(QStringLiteral("SbOP"));
    modal<TFrmReceitas>(QStringLiteral("SbRec"));
    modal<TFrmLiqRP>(QStringLiteral("btnliquidacao"));
    modal<TFrmRelacMedida>(QStringLiteral("SbUnidMedida"));
    modal<TFrmIndicadorExercicioAnterior>(QStringLiteral("SbIndExercicioAnterior"));
    modal<TFrmRelacionarTipoBens>(QStringLiteral("SbTipoBem"));
    modal<TFrmAlteraPat>(QStringLiteral("SbAlteraPat"));
    modal<TFrmAcao>(QStringLiteral("SbAcao"));
    // The main window opens it only up to the working year 2014.
    modal<TFrmAcaoApura>(QStringLiteral("SbAcaoApura"));
    modal<TFrmRelacionarFonte>(QStringLiteral("SbRelacFonte"));
    // Only the second slot is filled: the caller receives a new form with `parent` as its Qt
    // parent. No delete-on-close is set here, unlike for SbOrgaoOficial.
    registerForm(QStringLiteral("SmEntidades"), {{}, [](QWidget *parent) { return new TFrmEntidade(parent); }});
    registerForm(QStringLiteral("SbPessoaAM"), {{}, [](QWidget *parent) { return new TFrmPessoaAM(parent); }});
    // The organs' editor frees itself when closed.
    registerForm(QStringLiteral("SbOrgaoOficial"), {{}, [](QWidget *parent) {
                                                        auto *frm = new TFrmOrgaoOficial(parent);
                                                        frm->setAttribute(Qt::WA_DeleteOnClose);
                                                        return frm;
                                                    }});
    registerForm(QStringLiteral("SbResp"), {[](QWidget *parent) {
                                                TFrmRespModulo frm(parent);
                                                frm.exec();
                                            },
                                            {}});
    // The send dialog is likewise handed back to the caller instead of being run modally here.
    registerForm(QStringLiteral("BtnEnvioTCE"), {{}, [](QWidget *parent) { return new TFrmEnvio(parent); }});
    registerForm(QStringLiteral("SbSeq"), {[](QWidget *parent) {
                                               TFrmSeqGerencia frm(parent);
                                               frm.exec();
                                           },
                                           {}});

    // Start-up: the ledger manager made and freed at once (its creation
    // refreshes the ledger), and the year's default funding sources when
    // some are missing.
    TFrmPrincipalOrvandel::aoIniciarLedger = [](QWidget *parent) { TFrmSeqGerencia frm(parent); };
    // The function is stored as a hook, so it runs whenever the main window calls it, not at
    // registration.
    TFrmPrincipalOrvandel::aoAtualizarFontes = atualizaFontesPadrao;
}

}  // namespace registros
