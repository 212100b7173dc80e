#pragma once
// The plan movement grid: the rows of one of the plan movement staging
// tables that the sequence update rebuilds, for the user to inspect and
// correct, chiefly the send month SEQ_ORDCRO of the program movements.
// Opened only from the sequence update dialog's hidden "Mov. PPA" button.
#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QPushButton;
class TDBGrid;
class TRadioGroup;

class TFrmMovimentosPPA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMovimentosPPA(QWidget *parent = nullptr);
    ~TFrmMovimentosPPA() override;

    TClientDataSet CdsMov{QStringLiteral("CdsMov")};
    TRadioGroup *RbCad;
    TDBGrid *DBG;
    QPushButton *BtnCarregar, *BtnSalvar, *BtnCancelar, *BtnSair;

    // The chosen item's whole table into the grid.
    void CARREGAR();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnSairClick();
    // The grid's editing follows the entered column while the program
    // movements are shown: only their send month can be changed.
    void DBGColEnter(int coluna);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
