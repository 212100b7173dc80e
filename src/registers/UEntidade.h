#pragma once
// The entity register ("Configurações da Entidade"): the address data, the
// court entity code and the five authorities of each entity of the working
// year's database. Entities are only altered here, never created or
// deleted. Opens as a maximised child of the main window.
#include "components/EvCheck.h"
#include "platform/data/ClientDataSet.h"

#include <QWidget>

class QTabWidget;
class TBitBtn;
class TDBEdit;
class TDBGrid;

class TFrmEntidade : public QWidget {
    Q_OBJECT
public:
    explicit TFrmEntidade(QWidget *parent = nullptr);
    ~TFrmEntidade() override;

    TClientDataSet CdsEntidade{QStringLiteral("CdsEntidade")};
    QTabWidget *Page;
    TDBGrid *Grid;
    TBitBtn *BtnAlterar, *BtnConfirma, *BtnFechar;
    TEvCheckCPF CPF;

    void FormShow();
    void BtnAlterarClick();
    void BtnConfirmaClick();
    void BtnFecharClick();
    // The edit of a field, by its name.
    TDBEdit *Edit(const QString &field) const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void adicionaPagina(const QString &titulo, const QList<QPair<QString, QString>> &campos);
    QHash<QObject *, QString> mensagemCpf_;
};
