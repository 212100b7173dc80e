#include "registers/Registros.h"

#include "core/FormRegistry.h"
#include "registers/UTrava.h"

namespace registros {

void registraFormularios()
{
    registerForm(QStringLiteral("SbTrava"), {[](QWidget *parent) {
                                                 TFrmTrava frm(parent);
                                                 frm.exec();
                                             },
                                             {}});
}

}  // namespace registros
