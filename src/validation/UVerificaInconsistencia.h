#pragma once
// The inconsistency check: runs the scans of the chosen modules for one
// entity and month without writing any layout file, saves each module's
// error log where the monthly generator saves it, and shows per module
// whether anything was found.
#include "core/DialogoExecucao.h"

#include <QString>
#include <QStringList>

class QLabel;
class QTreeWidget;
class TBitBtn;
class TCheckBox;
class TComboBox;

class TFrmInconsistencia : public TDialogoExecucao {
    Q_OBJECT
public:
    explicit TFrmInconsistencia(QWidget *parent = nullptr);
    ~TFrmInconsistencia() override;

    QLabel *PnTitulo = nullptr;
    TComboBox *cbent = nullptr, *CbMes = nullptr;
    TCheckBox *CkCad = nullptr, *CkPla = nullptr, *CkCon = nullptr, *CkLic = nullptr, *CkPat = nullptr,
              *CkObr = nullptr, *CkTes = nullptr;
    // One entry per module run: "Módulo ..." with picture 0 (findings) or 1
    // (none); the picture's number is kept in Qt::UserRole.
    QTreeWidget *Lista = nullptr;
    TBitBtn *BtnOk = nullptr, *BtnCancel = nullptr, *BtnSair = nullptr;

    // The last run's choices.
    bool ABERTURA = false;
    QString TIPO_IDPESSOA;
    QString IDPESSOA;
    QString MES;
    QString MEXER;
    bool PARARPROGRESSO = false;

    void FormShow();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnSairClick();
    QString IDPESSOA_RETORNAR(const QString &CODEMP);

    // Each module's checks; true when any of them found something.
    bool PLANEJAMENTO();
    bool CADASTRO();
    bool LICITACAO();
    bool PATRIMONIO();
    bool CONTABIL();
    bool OBRAS();
    bool TESOURARIA();

protected:
    void showEvent(QShowEvent *e) override;
    void pedeParada() override { BtnCancelClick(); }

private:
    class Modulo;
    void emExecucao(bool sim);
    void entradaModulo(const QString &caption, bool achou);

};
