#pragma once
// The application codes of the accounting product (VINCODIGO) related to
// the court's funding sources: each code stores the number of a row of the
// court's source combinations (PR_ASSOCIAFONTES), chosen from a picker over
// the default funding-source tables, which can also seed those tables
// again. The year a code was created and its sent flag are kept here too.
#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class TDBGrid;
class TEdit;

// The court's source combinations with the names of their parts, one row
// each (the picker's list, which also reads the entity's breakdown DESDOBRO,
// and the relation's detail).
QString selectFontesAssociadas(bool comDesdobro);

// The picker of a court funding source.
class TFrmPR_FontesAssociadas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPR_FontesAssociadas(QWidget *parent = nullptr);
    TClientDataSet CdsFontes{QStringLiteral("CdsFontes")};
    TDBGrid *Grid;
    TEdit *EdDescricao, *EdCodigo, *EdFonte, *EdOrigem, *EdAplicacao, *EdDesdobramento, *EdDetalhamento;
    QLabel *LblFonte, *LblOrigem, *LblAplicacao, *LblDesdobramento, *LblDetalhamento;
    QPushButton *BtnConfirmar, *BtnCancelar, *BtnAtualizar;

    void FormShow();
    void Pesquisar();  // every change of a search edit
    void BtnAtualizarClick();
    void atualizaNomes();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TFrmRelacionarFonte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(QWidget *parent = nullptr);
    ~TFrmRelacionarFonte() override;
    TClientDataSet CdsVinculo{QStringLiteral("CdsVinculo")};
    TClientDataSet CdsDetalhe{QStringLiteral("CdsDetalhe")};
    TDBGrid *Grid;
    TEdit *EdGrupo, *EdCodigo, *EdDescricao;
    QCheckBox *ChkTodos;
    QLabel *LblFonte, *LblOrigem, *LblAplicacao, *LblDesdobramento, *LblDetalhamento, *LblPermite;
    QPushButton *BtnAjuda, *BtnSalvar, *BtnVoltar;
    // How the picker is shown; tests choose instead.
    std::function<int(TFrmPR_FontesAssociadas &)> mostraEscolha;

    void FormShow();
    void filtra();  // every change of a search edit
    void atualizaDetalhe();
    void localizaFonte();  // F2
    void MarcaTodos(bool marcar);
    void BtnAjudaClick();
    void BtnSalvarClick();
    void BtnVoltarClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
