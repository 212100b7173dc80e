#pragma once
// The registers module ("Cadastros"): persons, laws and acts, the persons'
// other documents, the official organs and their publications, the
// secretaries who authorise expenses and the module responsibles.
//
// Each described layout has a function that returns its description (for
// the monthly run and for the daily generator) and a writer that runs it;
// PessoaAM is written by hand because it runs in the persons dataset of
// DM_TCE. `entradas()` gives the module's twelve layouts in their order.
#include "export/Layout.h"
#include "export/Modulos.h"

#include <vector>

class TDmGerar;

namespace cadastros {

// The module text of the registers' files.
QString modulo();

void PessoaAM(TDmGerar &g);

LayoutDescrito LeiAto();
LayoutDescrito DocumentoPessoaAM();
LayoutDescrito PublicacaoOrgaoOficial();
LayoutDescrito CadastroSecretario();
LayoutDescrito BaixaSecretario();
LayoutDescrito OrgaoOficial();
LayoutDescrito ResponsavelModulo();
LayoutDescrito BaixaResponsavelModulo();

void GeraLeiAto(TDmGerar &g);
void GeraDocumentoPessoaAM(TDmGerar &g);
void GeraPublicacaoOrgaoOficial(TDmGerar &g);
void GeraCadastroSecretario(TDmGerar &g);
void GeraBaixaSecretario(TDmGerar &g);
void GeraOrgaoOficial(TDmGerar &g);
void GeraResponsavelModulo(TDmGerar &g);
void GeraBaixaResponsavelModulo(TDmGerar &g);

// The court's modality code of a tender from its description ("PREGÃO
// PRESENCIAL" gives "6"); empty when none matches.
QString modalidadeLicitacao(const QString &licit);
// The entity as its register knows it (EMPRESA code "001" shown as "1").
QString numeroEntidade(const TDmGerar &g);

// The twelve layouts of GERA_CADASTROS in their order.
std::vector<EntradaLayout> entradas();

}  // namespace cadastros
