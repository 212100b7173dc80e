#pragma once
// The checks of the payments, funded debt, agreements, deposits, per diems
// and the contracts commitments pay: the record checks their layouts call
// for every row (each logs with LINHA the row's record number), and the
// month scans of the payments and agreements. Each logs through TMSG::Log
// and answers whether it logged.
#include <QSet>
#include <QString>

class TClientDataSet;

// The codes of the contracts register, read once for a file.
class ContratosCadastrados {
public:
    static ContratosCadastrados le();
    void inclui(const QString &codigo) { codigos_.insert(codigo.trimmed()); }
    // A contract number as a debt names it, the contract's code as text
    // ("12/2026"); an empty one names none.
    bool contem(const QString &numero) const;

private:
    QSet<QString> codigos_;
};

// A debt row (IDDIVIDA, NRCONTRATO, TIPO_ORIGEM, TIPO_NATUR, TIPO_GRUPO,
// TIPO_DIVIDA, DTASSI): its contract and consolidation.
bool Divida_MSG(TClientDataSet &CDS, const ContratosCadastrados &contratos);
// An agreement row (TIPOESFERA, CONVENIO): the government sphere.
bool Convenio_MSG(TClientDataSet &CDS);
// An agreement's source row (CONVENIO, VINGRUPO, VINCODIGO, ORIGEM,
// DETALHAMENTO, ANO): the source's origin and detail.
bool ConvenioXFonte_MSG(TClientDataSet &CDS);
// A deposit row (TIPO_DEPOSRESTITU, FONTE, FICHA): the consignments' source.
bool DepositoRestituivelPassivo_MSG(TClientDataSet &CDS);
// A per-diem row (IBGE, UF, DTINICIO, DTFIM, ATOCONC, NEMPG, NUMSUB).
bool Diaria_MSG(TClientDataSet &CDS);
// A commitment's contract row (CONTRATONUM, NEMPG, CONTRATO): the detailed
// contract number.
bool EmpenhoXContrato_MSG(TClientDataSet &CDS);

// The month scans of an entity (`PESSOA` its court code, `M` the month as
// "'05'" or "05", `A` the year); values are bound, whatever quotes they
// carry.
// Rules 5197 and 5198: the month's payments of the budget and of the
// payables carried over against accounts 6.2.2.1.3.04, 6.3.1.4 and 6.3.2.2.
bool Pagamento_MSG(const QString &PESSOA, const QString &M, const QString &A);
// The month's agreements numbered, and every agreement's sphere.
bool Convenio_INCONS(const QString &PESSOA, const QString &M, const QString &A);
