#pragma once
// The planning module's layouts are written in several files, a group of
// layouts each; the module's list (LayoutsPlanejamento.cpp) takes them in
// dispatch order. What the groups share: the law look-ups and the query
// pieces of the plan.
#include "export/Layout.h"

#include <QString>

class TClientDataSet;
class TDmGerar;

namespace planejamento {

inline const QString kPpa = QStringLiteral("PPA_CADASTRO");
inline const QString kLeisDiversas = QStringLiteral("CAD_LEISDIVERSAS");
// The action's entity register: every action set joins it.
inline const QString kEmpresaDaAcao = QStringLiteral(" INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA ");

QString valorDe(TClientDataSet &q, const QString &coluna);
// The court code of the law `colunaLei` of the row, registered under the
// table the row's `colunaTabela` names (trimmed: a union of literals pads
// it) for the working year.
ValorCampo leiDaTabela(const QString &colunaLei, const QString &colunaTabela);
// The same for a law registered under the table `tabela`.
ValorCampo leiDe(const QString &colunaLei, const QString &tabela);
// The same for a law of the plan register (PPA_CADASTRO).
ValorCampo leiDoPpa(const QString &colunaLei);
ValorCampo constante(const QString &valor);
// "Only in January": the statement compares the chosen month with '01'.
QString emJaneiro(const TDmGerar &g);
// A layout written in a pass per plan year: the year of the pass, the
// row's first year (ANOINI) plus the pass.
QString anoDaPassagem(TDmGerar &g, TClientDataSet &q);

// The projects and activities and the correlations of the plan's actions
// with them, with their cancellations; the daily package also writes the
// projects and activities.
LayoutDescrito projetoAtividade(Pacote pacote);
LayoutDescrito correlacaoAcaoXProjetoAtividade();
LayoutDescrito cancelamentoCorrelacaoAcaoXProjetoAtividade();
// The actions' former codes and their correlations between the plan and
// the guidelines law.
LayoutDescrito acaoXAcao2012();
LayoutDescrito correlacaoAcao();
LayoutDescrito cancelamentoCorrelacaoAcao();
LayoutDescrito acaoNaoCorrelacionada();
LayoutDescrito correlacaoAcaoAno();
LayoutDescrito cancelamentoCorrelacaoAcaoAno();
LayoutDescrito acaoAnoNaoCorrelacionada();
// The plan's year-end evaluation, its revenue projection and the revisions.
LayoutDescrito avaliacaoAcaoAno();
LayoutDescrito avaliacaoIndicadorAno();
LayoutDescrito projecaoReceita();
LayoutDescrito revisaoPrevisaoInicialDespesa();
LayoutDescrito revisaoAlteracaoOrcamentaria();

}  // namespace planejamento
