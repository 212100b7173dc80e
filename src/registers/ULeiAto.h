#pragma once
// The laws and acts register ("CADASTRO DE LEIS E ATOS"): PR_LEIATO, one row
// per law or act the accounting registers cite, with the code the layouts
// send for it, and PR_PUBLICACAO_ORGAO_OFICIAL, its publications. Both are
// rebuilt from the accounting registers and the per-diem laws file; the
// user browses and filters them, changes a law's code, toggles its flags,
// edits its publications and deletes a law with its publications.
#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TComboBox;
class TDBGrid;

class TFrmLeiAto : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLeiAto(QWidget *parent = nullptr);
    ~TFrmLeiAto() override;

    TClientDataSet CdsLeiAto{QStringLiteral("CdsLeiAto")};
    TClientDataSet CdsPublOrgao{QStringLiteral("CdsPublOrgao")};
    TComboBox *CbTipo, *CbEscopo, *CbCad;
    QLineEdit *EdDravCodigo, *EdDravLeiAto;
    QCheckBox *ChkTodos;
    TDBGrid *GridLeiAto, *GridPubl;
    QPushButton *BtnAtualizar, *BtnPesquisar, *BtnConfirmar, *BtnCancelar, *BtnExcluir, *BtnFechar;

    void FormShow();
    // "&Atualizar Dados": the laws, then their publications, then the lists.
    void BtnAtualizarClick();
    // The laws from the accounting registers and the per-diem laws file, in
    // one transaction: an act keeps its code and flags while its source key
    // (code, number, register, first year) stays; a new act takes the code
    // after the greatest ever given; a plan law gone from the plan register
    // goes with its publications. A source row the database refuses, or
    // whose code is not a number, is reported and passed over. False when
    // the rebuild could not run (nothing changed then).
    bool LeiAto_Atualiza();
    // The publication dates of the laws, from the same registers.
    bool Publicacao_Atualiza();
    void ATUALIZA_COMBOS();
    void Pesquisar();
    void MarcaTodos(bool marcar);
    void BtnConfirmarClick();
    void BtnCancelarClick();
    // The current law and its publications, in one transaction.
    void BtnExcluirClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool reconstroi(bool leis, bool publicacoes);
    void abrePublicacoes();
    void reabre();
    QVariant codigoAntes_;  // the law's code when its edit began
    bool reabrindo_ = false;
};
