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

class QCheckBox;
class QTabWidget;
class QLineEdit;
class TRadioGroup;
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

    // ------------------------------------------------------ import page
    // The import list of one source register, its repeated documents.
    TClientDataSet CdsCad{QStringLiteral("CdsCad")};
    TClientDataSet CdsRegDupl{QStringLiteral("CdsRegDupl")};
    TRadioGroup *RgCadastros;
    TDBGrid *GridCad;
    QCheckBox *ChkTodos;
    QLineEdit *EdDocumento, *EdNome;
    TBitBtn *BtnCarregar, *BtnImportar, *BtnLimpar;
    // The source registers' codes, in the order of the radio group:
    // suppliers, authorisers, tender opinions, partners, works inspectors,
    // treasurers, users, asset sectors, payroll payees.
    static const QStringList OrigensImportacao;
    static QString consultaImportacao(const QString &origem);
    // Loads the list of a source and marks each row's problem: "B" a blank
    // field, "D" a document repeated (after its first row), "I" an invalid
    // CPF or CNPJ; a later mark wins.
    void CarregaImportacao(const QString &origem);
    // A click on "Importar": ticks or unticks the row; an imported person
    // is refused.
    void AlternaImportar();
    // The toggle-all box: ticks every row not imported whose document is
    // neither blank nor repeated, or unticks every row not imported.
    void MarcaTodos(bool marcar);
    void FiltraImportacao(const QString &documento, const QString &nome);
    // Appends the ticked rows not imported yet and saves them.
    void Importar();

    // Asks the search dialog for a person (type, number); nothing when it
    // is cancelled. The dialog by default; tests answer for it.
    static inline std::function<std::optional<std::pair<int, QString>>()> Localiza;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void travaFlags();
    void AnalisaProblemas();
    bool duplicado(const QString &doc);
    void paginaImportacao();
};
