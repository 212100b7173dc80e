#pragma once
// The check of the internal control module's odometer layout: a vehicle
// row (codigo_bem_par, PLACA, MODELO) without its asset code. It logs
// through TMSG::Log and answers whether it logged.
class TClientDataSet;

bool HodometroHorimetro_MSG(TClientDataSet &CDS);
