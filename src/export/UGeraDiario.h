#pragma once
// The daily generator dialog: the entity, the days, the package type, the
// output folder and the layouts of a daily package; the run through the
// dialog's own engine, with progress and Cancel; the group list with a
// status picture per group. The output folder is kept in the data folder's
// settings file from one opening to the next.
#include "core/Aguarde.h"
#include "core/DialogoExecucao.h"
#include "export/DmGeraDiario.h"
#include "platform/data/ClientDataSet.h"

#include <QPointer>
#include <memory>

class QLabel;
class QTabWidget;
class QFrame;
class TBitBtn;
class TCheckBox;
class TComboBox;
class TDBGrid;
class TEdit;
class TEvDateEdit;
class TMemo;
class TRzBitBtn;

class TFrmEmpenhosWeb : public TDialogoExecucao {
    Q_OBJECT
public:
    explicit TFrmEmpenhosWeb(QWidget *parent = nullptr);
    ~TFrmEmpenhosWeb() override;

    QTabWidget *PageGeral = nullptr;
    QWidget *TsGerar = nullptr, *TsArquivos = nullptr, *TsMemo = nullptr;
    QFrame *PnSelecao = nullptr;
    TComboBox *cbent = nullptr, *CbTipo = nullptr;
    TEvDateEdit *INI = nullptr, *FIM = nullptr;
    TEdit *EdPasta = nullptr;
    TRzBitBtn *RzBitBtn1 = nullptr, *RzBitBtn2 = nullptr, *RzBitBtn4 = nullptr;
    TDBGrid *GridLista = nullptr;
    TBitBtn *BtnOk = nullptr, *BtnCancel = nullptr;
    TMemo *Memo = nullptr;
    // The four group boxes and the 22 layout boxes, by name.
    QList<TCheckBox *> Caixas;
    TCheckBox *Caixa(const QString &nome) const;

    TDmEmpenhosWeb *_DMEmpenhosWeb = nullptr;

    void FormShow();
    void FormClose();
    void BtnOkClick();
    void BtnCancelClick();
    void CbTipoChange();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void RzBitBtn4Click();
    void _Aguarde(const QString &Op, const QString &Msg, const QString &Msg2, int Total);

protected:
    void showEvent(QShowEvent *e) override;
    void pedeParada() override { BtnCancelClick(); }
    void aoFechar() override { FormClose(); }

private:
    void montaPaginaGerar();
    void montaPaginaSelecao();
    void mostraAba(QWidget *pagina, bool visivel);
    void emExecucao(bool sim);

    std::unique_ptr<TClientDataSet> Qr;
    QPointer<TFrmAguarde> _FrmAguarde;
    bool mostrado_ = false;
    bool pastaLida_ = false;
};
