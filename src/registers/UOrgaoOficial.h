#pragma once
// The court registers module's two small registers: the official
// publication organs of the entity (PR_ORGAOOFICIAL: a supplier, the tender
// that hired it and the law that made it official) and the person
// responsible for each court module per entity (PR_RESPONSAVELMODULO).
// Both are keyed by the court entity code and the code.
#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QWidget>
#include <utility>

class QLabel;
class TBitBtn;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TEvDBDateEdit;
class TSpeedButton;

class TFrmOrgaoOficial : public QWidget {
    Q_OBJECT
public:
    explicit TFrmOrgaoOficial(QWidget *parent = nullptr);
    ~TFrmOrgaoOficial() override;

    TClientDataSet CdsOrgao{QStringLiteral("CdsOrgao")};
    TClientDataSet CdsTipos{QStringLiteral("CdsTipos")};
    TDBEdit *EdIdPessoa, *EdCodigo, *EdFornecedor, *EdNome, *EdProcLic, *EdLei, *EdAnoLei, *EdObs;
    TEvDBDateEdit *EdDtIni, *EdDtLei;
    TDBLookupComboBox *CbTipoOrgao;
    TSpeedButton *BtnBuscaFornec, *BtnBuscaLic;
    TDBGrid *Grid;
    TBitBtn *BtnInserir, *BtnAlterar, *BtnExcluir, *btnOK, *BtnCancel, *BtnFechar;

    void FormShow();
    void BtnInserirClick();
    void BtnAlterarClick();
    void BtnCancelClick();
    void BtnConfirmarClick();
    void BtnExcluirClick();
    // Leaving "Fornecedor": the supplier's name, or the search when the
    // code names none.
    void FornecedorSai();
    void BuscaFornecedor();
    void BuscaLicitacao();
    // Leaving the process number: a tender not yet closed is refused.
    bool ProcLicSai();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void bloqueia(bool travado);
    bool mostrado_ = false;
};

class TFrmRespModulo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRespModulo(QWidget *parent = nullptr);
    ~TFrmRespModulo() override;

    TClientDataSet CdsResp{QStringLiteral("CdsResp")};
    TClientDataSet CDSModulos{QStringLiteral("CDSModulos")};
    TClientDataSet CdsTipos{QStringLiteral("CdsTipos")};
    TDBEdit *EdIdPessoa, *EdCodigo, *EdResponsavel, *EdNome, *EdMotivo;
    TEvDBDateEdit *EdDataIni, *EdDtBaixa;
    TDBLookupComboBox *CbTipoResp;
    TSpeedButton *BtnBuscaResp;
    TEdit *EdBuscaIdPessoa, *EdBuscaNome;  // searches, live while browsing
    TDBGrid *GridModulos, *Grid;
    TBitBtn *BtnInserir, *BtnAlterar, *BtnExcluir, *btnOK, *BtnCancel, *BtnFechar;

    void FormShow();
    // The responsibles of the current module, narrowed by the two searches.
    void Filtra();
    void BtnInserirClick();
    void BtnAlterarClick();
    void BtnCancelClick();
    void BtnConfirmarClick();
    void BtnExcluirClick();
    void ResponsavelSai();
    void BuscaResponsavel();
    // A code the entity already uses is replaced by the next free one and
    // must be confirmed again: false then.
    bool Valida_Codigo();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool filtrando_ = false;
    std::pair<int, QString> original_;  // the key of the row being altered
};
