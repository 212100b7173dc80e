#pragma once
// The court's fixed code lists of the multi-year plan (millennium goals,
// target publics, units of measure; indicator types with their nature),
// the relation of the accounting product's units of measure to the court's,
// and the indicators of the plan declared in earlier years, kept in a file
// of the data folder.
#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <functional>

class QPushButton;
class TDBGrid;
class TMemo;

// Codes and names of a fixed list: "OBJETIVO_MILENIO", "PUBLICO_ALVO" or
// "UNIDADE_MEDIDA"; empty for another name.
QList<QPair<int, QString>> listaFixaTCE(const QString &formulario);

class TFrmTipoTodos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTipoTodos(QWidget *parent = nullptr);
    QString FORMULARIO;
    TClientDataSet CdsTipo{QStringLiteral("CdsTipo")};
    TDBGrid *Grid;
    QPushButton *BtnConfirmar, *BtnFechar;
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
};

class TFrmTipoNaturIndicador : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTipoNaturIndicador(QWidget *parent = nullptr);
    TClientDataSet CdsTipo{QStringLiteral("CdsTipo")};
    TDBGrid *Grid;
    TMemo *MemoTipos, *MemoNatureza;
    QPushButton *BtnConfirmar, *BtnFechar;
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
};

class TFrmRelacMedida : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelacMedida(QWidget *parent = nullptr);
    TClientDataSet CdsMedida{QStringLiteral("CdsMedida")};
    TDBGrid *Grid;
    TMemo *MemoCodigos;
    QPushButton *BtnSalvar, *BtnCancelar, *BtnSair;
    void FormShow();
    void BtnSalvarClick();
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent *e) override;
};

class TFrmIndicadorExercicioAnterior : public QDialog {
    Q_OBJECT
public:
    explicit TFrmIndicadorExercicioAnterior(QWidget *parent = nullptr);
    ~TFrmIndicadorExercicioAnterior() override;
    TClientDataSet CdsIndicador{QStringLiteral("CdsIndicador")};
    TDBGrid *Grid;
    QPushButton *BtnSalvar, *BtnCancelar, *BtnSair, *BtnAjuda;
    // How a picker is shown (modally); tests choose a row instead.
    std::function<int(QDialog &)> mostraEscolha;

    static QString Arquivo();
    void Abrir_Arquivo();
    void FormShow();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnSairClick();
    void BtnAjudaClick();
    // F4 to F7: the pickers.
    void escolhe(int tecla);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
