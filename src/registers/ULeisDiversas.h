#pragma once
// The miscellaneous laws register ("CADASTRO DE DOCUMENTOS DIVERSOS DO
// DRAV"): CAD_LEISDIVERSAS, the acts the court's layouts cite that have no
// register of their own (budget annexes, health and children's plans,
// subsidy acts, ...). The laws and acts rebuild turns each into a law.
#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QPushButton;
class TBitBtn;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TEvDBDateEdit;

class TFrmLeisDiversas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLeisDiversas(QWidget *parent = nullptr);
    ~TFrmLeisDiversas() override;

    TClientDataSet CdsLei{QStringLiteral("CdsLei")};
    TClientDataSet CdsTipos{QStringLiteral("CdsTipos")}, CdsEscopos{QStringLiteral("CdsEscopos")};
    TDBEdit *EdLei, *EdAnoIni, *EdVeicPub, *EdDescrAnexo;
    TEvDBDateEdit *EdDtLei, *EdDtPub, *EdDtEnvio, *EdDtAprov;
    TDBMemo *MmJustifica;
    TDBLookupComboBox *CbTipo, *CbEscopo;
    TDBGrid *Grid;
    TBitBtn *BtnIncluir, *BtnAlterar, *BtnExcluir, *btnOK;
    QPushButton *BtnFechar;  // "Fecha&r" browsing, "Cancela&r" editing

    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnFecharClick();
    void BtnConfirmarClick();
    void BtnExcluirClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void edita();
    void navega();
};
