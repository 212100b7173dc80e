#pragma once
// The period lock dialog: sets, advances, moves back or removes the lock
// (TABEMPRESA.TRAVADIARIO, the last day of the last closed month) of any
// entity. Setting or advancing it asks for a confirmation; moving it back,
// keeping the same month or removing it needs a release key.
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class TComboBox;
class TDBGrid;
class QPushButton;

// The release key of a challenge on a day: the decimal number
//   (challenge × 7919 + day × 10000 + month × 100 + year mod 100) mod 999983
// without leading zeros. The support tool that issues keys computes the same.
QString chaveLiberacaoTrava(int desafio, const QDate &dia);
// The support staff's fixed key: the [ORVANDEL2013] key CHAVE_SUPORTE_TRAVA
// of the configuration file in use; empty (no such key accepted) when unset.
QString chaveSuporteTrava();

// What "&Salvar" asks before it writes.
enum class PassoTrava {
    Nada,       // no lock and none chosen: nothing to do
    Pergunta,   // setting or advancing: the confirmation question
    Liberacao,  // moving back, the same date or removing: the release key
};
PassoTrava passoTrava(const QDate &atual, const QDate &nova);
// The lock of month "01".."12" of `ano` (its last day); none for "00" or blank.
QDate dataTrava(const QString &mes, int ano);

// The release dialog: the challenge, the key typed in capitals and hidden,
// today's date.
class TFrmSenhaTrava : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSenhaTrava(int desafio, QWidget *parent = nullptr);
    QLabel *ID;
    QLineEdit *EdSenha;
    QLabel *ldata;
    QPushButton *BtnLiberar, *BtnCancelar;

protected:
    void showEvent(QShowEvent *e) override;
};

class TFrmTrava : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTrava(QWidget *parent = nullptr);
    ~TFrmTrava() override;

    TClientDataSet Cds{QStringLiteral("Cds")};
    TDBGrid *Grid;
    TComboBox *cbMes;
    QPushButton *BtnOk, *BtnCancel;

    void FormShow();
    // Selects the entity's lock month in the list ("01 - JANEIRO" without a lock).
    void PREENCHE_TRAVA();
    void BtnOkClick();
    void BtnCancelClick();

    // Asks the release key for a challenge: the typed key, nothing when
    // cancelled. The release dialog by default; tests answer for it.
    static inline std::function<std::optional<QString>(int desafio)> PedeChave;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool liberado(int desafio);
};
