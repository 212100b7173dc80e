#pragma once
// The plan's actions as the court's plan-movement layouts need them: each
// action's send month, movement type and the miscellaneous law that
// authorised it; and the realised goal of each action and programme
// indicator for December, the month the evaluation sends.
#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class TDBGrid;
class TEdit;

class TFrmAcao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAcao(QWidget *parent = nullptr);
    ~TFrmAcao() override;

    TClientDataSet CdsAcao{QStringLiteral("CdsAcao")};
    TClientDataSet CdsTipoMov{QStringLiteral("CdsTipoMov")};
    TClientDataSet CdsLeis{QStringLiteral("CdsLeis")};
    TDBGrid *DBGAcao, *DBGTipoMov, *DBGLeis;
    QWidget *PnTipoMov;
    TEdit *EdPrograma, *EdNome, *EdFuncao, *EdSubFuncao;
    QPushButton *BtnFecharTipoMov, *BtnCancelar, *BtnSair;

    void FormShow();
    // The search edits' filter of the actions.
    void filtra();
    // F2 in the action grid.
    void mostraTiposMov();
    // A double click on a movement type: written into the action and posted.
    void transfereTipoMov();
    // A double click on a law: written into the action, posted when the row
    // is left.
    void transfereLei();
    void BtnCancelarClick();
    void BtnSairClick();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TFrmAcaoApura : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAcaoApura(QWidget *parent = nullptr);
    ~TFrmAcaoApura() override;

    TClientDataSet CdsProgramas{QStringLiteral("CdsProgramas")};
    TClientDataSet CdsAcoes{QStringLiteral("CdsAcoes")};
    TClientDataSet CdsMetas{QStringLiteral("CdsMetas")};
    TClientDataSet CdsAcoesApura{QStringLiteral("CdsAcoesApura")};
    TClientDataSet CdsMetasApura{QStringLiteral("CdsMetasApura")};
    TDBGrid *DBGProgramas, *DBGAcoes, *DBGAcoesApura, *DBGMetas, *DBGMetasApura;
    QTabWidget *Abas;
    QPushButton *BtnSair;

    // Every action and indicator without a December row gets one.
    static void insereDezembro();
    void FormShow();
    void BtnSairClick();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void recarregaAcoes();
    void recarregaMetas();
    void postaApura(TDBGrid *grade);
};
