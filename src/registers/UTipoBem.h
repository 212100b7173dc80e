#pragma once
// The asset types of the accounting product related to the court's asset
// detail codes, the picker over a court code table, and the correction of
// the assets' types against the court's grouping table.
#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QSet>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class TComboBox;
class TDBGrid;
class TEdit;

// The court's asset detail codes ("PR_TipoDetalhamentoBem.XML") into `ds`,
// sorted by code; a missing file is reported as the installation's
// auxiliary tables module missing, and `ds` stays closed.
bool abreDetalhamentoTCE(TClientDataSet &ds);
// The court description of `codigo` in the open detail table; empty when
// it is not there or the table is closed.
QString descricaoDetalhamento(TClientDataSet &ds, const QString &codigo);

class TFListaContas : public QDialog {
    Q_OBJECT
public:
    explicit TFListaContas(QWidget *parent = nullptr);
    QString ARQUIVO;
    TClientDataSet CdsLista{QStringLiteral("CdsLista")};
    QLabel *LblTitulo, *LblStatus;
    TDBGrid *Grid;
    TEdit *EdDescricao, *EdCodigo;
    QPushButton *BtnPesquisar, *BtnOK, *BtnVoltar;
    void FormShow();
    void BtnPesquisarClick();

protected:
    void showEvent(QShowEvent *e) override;
};

class TFrmRelacionarTipoBens : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelacionarTipoBens(QWidget *parent = nullptr);
    TClientDataSet CdsTipo{QStringLiteral("CdsTipo")};
    TClientDataSet CdsDetalhe{QStringLiteral("CdsDetalhe")};
    TDBGrid *Grid;
    QLabel *LblDescricao;
    TEdit *EdCodigo, *EdDescricao;
    QSpinBox *EdDe, *EdAte;
    QPushButton *BtnLimpar, *BtnSalvar, *BtnVoltar, *BtnTransferir;
    // How the picker is shown; tests choose instead.
    std::function<int(QDialog &)> mostraEscolha;

    void FormShow();
    void filtra();  // every change of a search field
    void BtnLimparClick();
    void BtnSalvarClick();
    void BtnVoltarClick();
    void localizaVinculo();  // F2
    void atualizaDescricao();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TFrmAlteraPat : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAlteraPat(QWidget *parent = nullptr);
    TClientDataSet CdsBem{QStringLiteral("CdsBem")};
    TClientDataSet CdsDetalhe{QStringLiteral("CdsDetalhe")};
    TDBGrid *Grid;
    QLabel *LblAviso, *LblConta, *LblNatureza, *LblUtilizacao, *LblCategoria, *LblDetalhamento;
    TComboBox *CbAno, *CbMes;
    TEdit *EdConta, *EdGrupo, *EdChapa, *EdCategoria, *EdDescricao;
    QPushButton *BtnCancelar, *BtnSair;
    // The admitted detail range of the current asset; empty when none.
    QString DET_DE, DET_ATE;
    // How the relation is shown; tests choose instead.
    std::function<int(TFrmRelacionarTipoBens &)> mostraRelacao;

    // The asset's court category, from its account and detail code.
    static QString categoria(TClientDataSet &ds);
    // A grouping of the court's table as one text, whatever the zeros.
    static QString chaveAgrupamento(const QString &natureza, const QString &categoria, const QString &detalhe,
                                    const QString &utilizacao);
    void FormShow();
    void filtra();
    void bemAtual();  // the current asset's panel and warning
    void alteraTipo();  // F2
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QSet<QString> agrupamentos_;  // chaveAgrupamento of every row of the grouping table
};
