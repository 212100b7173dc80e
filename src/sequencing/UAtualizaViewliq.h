#pragma once
// The sequence update dialog: the entity with its period lock, the month,
// the remittance and the options of a run; the run itself through the
// dialog's own engine, with a progress window.
#include "core/Aguarde.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QLabel;
class QRadioButton;
class QTabWidget;
class TBitBtn;
class TCheckBox;
class TComboBox;
class TDmAtualiza;
class TMemo;

class TFrmAtualizaViewliq : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAtualizaViewliq(QWidget *parent = nullptr);
    ~TFrmAtualizaViewliq() override;

    QTabWidget *PageGeral = nullptr;
    QWidget *TsAtualizar = nullptr, *TsSQL = nullptr;
    TMemo *Memo = nullptr;
    TComboBox *cbent = nullptr, *CbMes = nullptr;
    QLabel *LblTravaDiario = nullptr;
    QRadioButton *CkMensal = nullptr, *CkAbertura = nullptr, *CkEncerramento = nullptr;
    TBitBtn *BtnLimpar = nullptr;
    TCheckBox *CkTodos = nullptr;
    TCheckBox *CkDiario = nullptr;
    TBitBtn *BtnOk = nullptr, *BtnCancel = nullptr, *BtnMovPPA = nullptr;
    TDmAtualiza *_DMAtualiza = nullptr;

    // The option boxes in the driver's order.
    const std::vector<TCheckBox *> &Opcoes() const { return opcoes_; }
    TCheckBox *Opcao(const QString &nome) const;

    void FormShow();
    // True when an option box (not "Todos") whose steps this build runs is
    // checked.
    bool VerificaOpcoes() const;
    void _Aguarde(const QString &Op, const QString &Msg, const QString &Msg2, int Total);
    // "MARCAR" checks, anything else unchecks, every box of the dialog that
    // can run.
    void MARCAR_CHECK(const QString &comando);
    void BtnOkClick();
    void BtnMovPPAClick();
    // Whether the "SQL" page can be reached (the debug marker exists).
    bool AbasVisiveis() const { return abasVisiveis_; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void CkAberturaClick(bool escolhido);
    void CkEncerramentoClick(bool escolhido);
    void CkMensalClick(bool escolhido);
    void CkTodosClick(bool marcado);
    void fixaMes(int indice);
    void mostraAbas(bool visiveis);

    std::vector<TCheckBox *> opcoes_;
    QPointer<TFrmAguarde> _FrmAguarde;
    bool mostrado_ = false;
    bool abasVisiveis_ = false;
};

// The month's sequence update of every entity, as a user runs it: the dialog
// with "Todos" ticked and "&Executar" pressed for each entity it lists, in
// order. The messages go through the message service; the demo maker runs
// it so the demo's staging rows are the program's own.
void atualizaTodasAsEntidades(int mes);
