#include "registers/Registros.h"

#include "core/FormRegistry.h"
#include "registers/UEntidade.h"
#include "registers/ULeiDiarias.h"
#include "registers/UMovimentosPPA.h"
#include "registers/UPessoaAM.h"
#include "registers/UTrava.h"

namespace registros {

void registraFormularios()
{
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
    registerForm(QStringLiteral("SmEntidades"), {{}, [](QWidget *parent) { return new TFrmEntidade(parent); }});
    registerForm(QStringLiteral("SbPessoaAM"), {{}, [](QWidget *parent) { return new TFrmPessoaAM(parent); }});
}

}  // namespace registros
