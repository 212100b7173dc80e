#pragma once
// The register and relationship forms the main window's buttons open.
namespace registros {
void registraFormularios();
}
