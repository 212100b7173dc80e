#pragma once
// The court's financial document type of the movements of money: transfers
// between accounts, payment-order cheques and revenue entries, set row by
// row from the accounting product's list of types; only the court's codes
// are taken.
#include "platform/data/DataSetModel.h"

#include <QColor>
#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class TComboBox;
class TDBGrid;
class TDBMemo;

// The month filter of a movement list: " MES = '03' ", empty for "TODOS".
QString filtroMes(int item);

class TFrmDocFinanceiro : public QDialog {
    Q_OBJECT
public:
    // One movement list with its month filter, grid and memo.
    struct Lista {
        TClientDataSet cds;
        TDBGrid *Grid = nullptr;
        TComboBox *CbMes = nullptr;
        TDBMemo *Memo = nullptr;
    };
    std::vector<std::unique_ptr<Lista>> listas;
    TClientDataSet CdsTipo{QStringLiteral("CdsTipo")};
    QWidget *PnTipos;
    TDBGrid *GridTipos;
    QPushButton *BtnFecharTipos, *BtnFechar;

    // The list the type panel writes into (the one showing).
    virtual Lista &atual() { return *listas.front(); }
    void FormShow();
    // F2 in a movement grid.
    void mostraTipos();
    // A double click on a type: written into the current movement.
    void transfereTipo();

protected:
    TFrmDocFinanceiro(QWidget *parent, const QString &titulo);
    // A movement list on `pagina`: its chain (written to `tabela`), grid columns (the first ones
    // edited) and memo field.
    Lista &novaLista(QWidget *pagina, const QString &sql, const QString &tabela, const QString &chave,
                     const QStringList &escritos, const QList<TColumn> &colunas, const QString &campoMemo, const QString &legenda,
                     const QColor &corLegenda);
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    QWidget *corpo;
};

class TFrmTransferencia : public TFrmDocFinanceiro {
    Q_OBJECT
public:
    explicit TFrmTransferencia(QWidget *parent = nullptr);
};

class TFrmChequeOP : public TFrmDocFinanceiro {
    Q_OBJECT
public:
    explicit TFrmChequeOP(QWidget *parent = nullptr);
};

class TFrmReceitas : public TFrmDocFinanceiro {
    Q_OBJECT
public:
    explicit TFrmReceitas(QWidget *parent = nullptr);
    QTabWidget *Abas;
    Lista &atual() override;
};
