#pragma once
// The checks of the commitments and settlements: the record checks their
// layouts call for every row, and the month scans that compare what the
// commitments, settlements and payables carried over add up to with what
// the court journal booked on the court's control accounts. Each logs
// through TMSG::Log and answers whether it logged.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class TClientDataSet;

// The expense authorisers of the budget units (TABAUTORIZADOR), read once
// for a file rather than once for a line.
class Autorizadores {
public:
    static Autorizadores le();
    void inclui(const QString &poder, const QString &orgao, const QString &unidade, const QString &cpf,
                const QDate &inicio, const QDate &fim);
    // The CPF of the unit's authoriser on `data`: the one whose term covers
    // the date (the latest appointed of them), else the latest appointed;
    // none when the unit has no authoriser. Terms from the same day: the
    // longer, then the smaller CPF.
    std::optional<QString> cpf(const QString &poder, const QString &orgao, const QString &unidade,
                               const QDate &data) const;

private:
    struct Termo {
        QString cpf;
        QDate inicio, fim;  // null: open
    };
    QHash<QString, std::vector<Termo>> unidades_;
};

// The persons register as the checks compare it: the document type and the
// document without punctuation. Read fresh for a file, so that what another
// layout left in the shared persons dataset never changes a finding.
class CadastroPessoas {
public:
    static CadastroPessoas le();
    void inclui(const QString &tipodoc, const QString &doc);
    bool contem(const QString &tipodoc, const QString &doc) const;

private:
    QSet<QString> chaves_;
};

// A commitment detail row (PODER, ORGAO, UNIDADE, DATAE, NEMPG, FICHA): the
// flag ("T" no authoriser, "F" found) and the authoriser's CPF; logs under
// ARQ when there is none.
std::pair<QString, QString> AutorizadorDespesa_MSG(TClientDataSet &CDS, const QString &ARQ,
                                                   const Autorizadores &autorizadores);
// A commitment detail row (TIPODOC, CNPJCREDOR, NEMPG, FICHA, CODIF): the
// creditor in the persons register, with a valid CPF or CNPJ.
bool DetalheEmpenho_MSG(TClientDataSet &CDS, const CadastroPessoas &pessoas);
// A settlement row (LIQUIDANTE, NOME, NEMPG): the settling user's CPF.
bool Liquidacao_MSG(TClientDataSet &CDS);
// A settlement reversal row (SEQ_ORIG, NEMPG, NUMSUB): the reversed
// settlement's sequence code.
bool EstornoLiquidacao_MSG(TClientDataSet &CDS);
// A document row (EMPENHO_FOLHA, TIPOSERIE, SERIE, TABELA, NUMDOC, NEMPG,
// NUMSUB): the series given for series type 99, the series type the court's.
bool DocumentoFiscalLiquidacao_MSG(TClientDataSet &CDS);
bool EstornoDocumentoFiscalLiquidacao_MSG(TClientDataSet &CDS);
// A settled item row (CATEG_DESP, OBJETO_DESP, UNIDMED, NEMPG, NUMSUB).
bool LiquidacaoQuantitativaEmpenho_MSG(TClientDataSet &CDS);

// The month scans of an entity (`PESSOA` its court code, `M` the month as
// "'05'" or "01", `A` the year); values are bound, whatever quotes they
// carry.
// Rule 5174: the month's budgetary commitments against account 6.2.2.1.3.01.
bool Empenho_MSG(const QString &PESSOA, const QString &M, const QString &A);
// Rules 5107 and 5108: the payables carried over entered in the opening
// month against the opening entries of accounts 5.3.1 and 5.3.2.
bool MovimentoContabilMensal_INCONS(const QString &PESSOA, const QString &M, const QString &A);
// Rules 5179 and 5180 (settlements against accounts 6.2.2.1.3.03 and
// 6.3.1.3) and 5181 (each settlement's documents against the settlement).
bool Liquidacao_MSG(const QString &PESSOA, const QString &M, const QString &A);
// Rule 5182: each settlement reversal's documents against the reversal.
bool EstornoLiquidacao_MSG(const QString &PESSOA, const QString &M, const QString &A);
