#pragma once
// The two pickers of the publication organs' and module responsibles'
// editors: the supplier search over DESFOR and the tender list of CADLIC.
// The caller shows one modally and, on OK, reads the current row of its
// result (CODIF and NOME of the supplier, NUMLIC and PROCLIC of the tender).
#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDBGrid;
class TMaskEdit;

class TFrmLocalizaFornec : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizaFornec(QWidget *parent = nullptr);

    TClientDataSet QueryFor{QStringLiteral("QueryFor")};
    QLineEdit *EdNome, *EdCnpj, *EdCodigo, *EdFantasia, *EdAtividade;
    QComboBox *CbContrato;  // "Todos", "Apenas com Contrato", "Apenas com Convênio"
    TDBGrid *Grid;
    QPushButton *BtnPesquisar, *BtnCancelar;

    // The query of the filled search fields.
    QString Sql() const;
    // "&Pesquisar": reopens the result with the filled fields' conditions.
    void Pesquisar();
    // The taxpayer number field keeps only its digits while it is typed in,
    // and is checked and punctuated when left.
    void CnpjEntra();
    void CnpjSai();
    // A title click: the window handles what is pending, then the result
    // is sorted by that column and the first row is current.
    void TituloClick(int coluna);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TFrmSelecLicitacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelecLicitacao(QWidget *parent = nullptr);

    TClientDataSet cdsLic{QStringLiteral("cdsLic")};
    TMaskEdit *EdNumLic;  // "999999/99"
    QLineEdit *EdAno, *EdNumMod;
    QComboBox *CbModalidade;
    TDBGrid *Grid;
    QPushButton *BtnPesquisar, *BtnLimpar, *BtnCancelar;

    void FormShow();
    // The filters' conditions on the list.
    void Pesquisar();
    void Limpar();

protected:
    void showEvent(QShowEvent *e) override;
};
