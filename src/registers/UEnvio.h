#pragma once
// The sent-flag manager: the sent flag ENVIADO_TCE of the six registers the
// monthly export sends only once (accounting plan, revenue plan, projects
// and activities, expense plan, creditors' bank accounts, the entity's bank
// accounts), and the court sequence code of a creditor's account. Clearing
// a flag makes the next export send the row again; setting it keeps it out.
#include "platform/data/ClientDataSet.h"

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class TBitBtn;
class TDBGrid;

class TFrmEnvio : public QWidget {
    Q_OBJECT
public:
    explicit TFrmEnvio(QWidget *parent = nullptr);
    ~TFrmEnvio() override;

    // One tab: its dataset, the two search edits (the description, then the
    // code), the toggle-all box, the grid and the buttons.
    struct Aba {
        QWidget *pagina = nullptr;
        std::unique_ptr<TClientDataSet> cds;
        QLineEdit *edDescricao = nullptr, *edCodigo = nullptr;
        QCheckBox *ckTodos = nullptr;
        TDBGrid *grid = nullptr;
        TBitBtn *btnConfirmar = nullptr, *btnCancelar = nullptr, *btnFechar = nullptr;
        bool semLinhas = false;  // a code that is no number: no row shown
    };
    enum { PlanoContabil, Receitas, ProjAtiv, Despesa, DesforBanco, Descon, NumAbas };
    QTabWidget *PageControl;
    std::array<Aba, NumAbas> Abas;

    void FormShow();
    // Reopens the tab's dataset: every visit reads what is stored.
    void TabShow(int aba);
    // The tab's filter from its two edits.
    void Filtra(int aba);
    // A click on the flag cell of the current row: "N" for "S", else "S".
    void AlternaEnviado(int aba);
    // The toggle-all box: after the question, every row shown gets the
    // box's new state.
    void MarcaTodos(int aba);
    // "&Confirmar": writes the tab's changes in one transaction; a row the
    // database refuses rolls the save back and is reported, the changes
    // staying for correction.
    void Confirmar(int aba);
    // "Cancela&r": drops the tab's changes and reads it again.
    void Cancelar(int aba);
    void Fechar();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool mostrado_ = false;
};
