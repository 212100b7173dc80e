#pragma once
// The sequence ledger manager: the entities, the ledger keys and the
// thirteen month rows of the chosen entity and key, whose last code the
// user may correct. Creating it purges the ledger rows of earlier years and
// runs the start-up pass of the refresh for the program's own entity (the
// main window does so at every start without showing it).
#include <QDialog>
#include <memory>

class QLabel;
class TBitBtn;
class TDBGrid;
class TDmAtualiza;
class TDmSeqGerencia;

class TFrmSeqGerencia : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSeqGerencia(QWidget *parent = nullptr);
    ~TFrmSeqGerencia() override;

    std::unique_ptr<TDmSeqGerencia> _DMSeqGerencia;
    QString IDPESSOA;  // court code of the entity shown
    QString MEXER;     // the working year
    bool CRIANDOFORM = false;

    TDBGrid *GridEnt, *GridTabela, *Grid;
    QLabel *LblTravaDiario;
    TBitBtn *BtnAtu, *BtnLoc, *btnOK, *BtnCancel, *RzBitBtn2;

    // Purge, refresh (every key at creation, else the chosen one) and save.
    void BtnAtuClick();
    // Saves the corrections and closes; a refused save keeps the window
    // and the corrections.
    void btnOKClick();
    // Drops unsaved changes and reloads the ledger.
    void BtnCancelClick();
    // The ledger grid shows the chosen entity's rows of the chosen key.
    void BtnLocClick();
    // The entity's lock on the label; DM_TCE's CdsEnt on that entity.
    void PREENCHE_TRAVA(const QString &empresa);

private:
    void FormCreate();
    void DsEntDataChange();
    bool carregando_ = true;
    std::unique_ptr<TDmAtualiza> trava_;
};
