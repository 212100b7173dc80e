#pragma once
// The per-diem laws: the laws and acts that authorise and grant per-diem
// payments, typed into a small table the program keeps as a data packet
// file of the data folder, "LeiDiarias2013.xml". The laws and acts rebuild
// copies them into PR_LEIATO; the per-diem layout needs the file to exist.
#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QPushButton;
class TDBGrid;

class TFrmLeiDiarias : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLeiDiarias(QWidget *parent = nullptr);
    ~TFrmLeiDiarias() override;

    TClientDataSet CdsLeiDiarias{QStringLiteral("CdsLeiDiarias")};
    TDBGrid *Grid;
    QPushButton *BtnOk, *BtnCancel, *BtnSair;

    // The file in the data folder.
    static QString Arquivo();
    // Opens the file bound to the table, made empty with the table's fields
    // when it does not exist.
    void Abrir_Arquivo();
    void FormShow();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnSairClick();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
