#pragma once
// The persons register ("CADASTRO DAS PESSOAS NÃO JURISDICIONADAS DO TCE"):
// the people and companies outside the court's jurisdiction that the
// persons layout sends, one row per document type and number. Opens as a
// maximised child of the main window. The search dialog finds a person.
#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>

class QTabWidget;
class QLineEdit;
class TBitBtn;
class TComboBox;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEvDBDateEdit;

// The search dialog: the register filtered at every change of the text.
class TFrmLocPessoaAM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocPessoaAM(QWidget *parent = nullptr);
    TClientDataSet CdsLoc{QStringLiteral("CdsLoc")};
    TComboBox *CbLocalizar;  // "Documento Nº", "Nome", "Endereço", "CEP", ""
    QLineEdit *EdLocalizar;
    TDBGrid *Grid;
    void FormShow();
    // The filter of the chosen column and the text (upper case).
    void Filtra();

protected:
    void showEvent(QShowEvent *e) override;
};

class TFrmPessoaAM : public QWidget {
    Q_OBJECT
public:
    explicit TFrmPessoaAM(QWidget *parent = nullptr);
    ~TFrmPessoaAM() override;

    TClientDataSet CdsPessoa{QStringLiteral("CdsPessoa")};
    TClientDataSet cdsIBGE{QStringLiteral("cdsIBGE")};
    TClientDataSet CdsSimNao{QStringLiteral("CdsSimNao")};
    QTabWidget *PageControl;
    TDBGrid *Grid;
    TDBComboBox *CbUF;
    TDBLookupComboBox *LkIBGE, *LkFolha;
    TDBEdit *EdEnviado, *EdExcluido;
    TEvDBDateEdit *EdDtEnvio;
    TBitBtn *BtnInserir, *BtnAlterar, *BtnExcluir, *BtnLocalizar, *btnOK, *BtnCancel, *BtnFechar;

    void FormShow();
    void PREENCHE_UF();
    bool VALIDAR_CAMPOS();
    void BtnInserirClick();
    void BtnAlterarClick();
    void btnOKClick();
    void BtnCancelClick();
    void BtnExcluirClick();
    void BtnLocalizarClick();
    TDBEdit *Edit(const QString &field) const;

    // Asks the search dialog for a person (type, number); nothing when it
    // is cancelled. The dialog by default; tests answer for it.
    static inline std::function<std::optional<std::pair<int, QString>>()> Localiza;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void travaFlags();
};
