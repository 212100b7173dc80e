#pragma once
// The sequence codes of the settlements of processed carried-over payables:
// each keeps the code it received in the year it was settled, typed here or
// copied from the previous year's database.
#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QObject>
#include <functional>

class QPushButton;
class TDBGrid;
class TDBMemo;
class TMaskEdit;
class TEdit;

class TDM_LiqRP : public QObject {
    Q_OBJECT
public:
    TDM_LiqRP();
    TClientDataSet CdsLiq{QStringLiteral("CdsLiq")};
    // The progress callback the dialog drives its window with ("CRIAR",
    // "INCREMENTA", "DESTRUIR").
    std::function<void(const QString &op, int total)> _Aguarde;
    // Copies the previous year's sequence codes into the settlements in
    // view, after the user's yes.
    void _Atualizar();
    void _Pesquisar(const QString &Local, const QString &Funcional, const QString &Categoria, const QString &Ano,
                    const QString &Empenho);

private:
    void aguarde(const QString &op, int total)
    {
        if (_Aguarde)
            _Aguarde(op, total);
    }
};

class TFrmLiqRP : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLiqRP(QWidget *parent = nullptr);
    ~TFrmLiqRP() override;
    TDM_LiqRP *_DM_LiqRP;
    TDBGrid *Grid;
    TDBMemo *MemoProdu;
    TEdit *EdAno, *EdEmpenho;
    TMaskEdit *EdFuncional, *EdCategoria, *EdLocal;
    QPushButton *BtnAtualizar, *BtnFechar;
    void Aguarde(const QString &Op, int Total);
    void pesquisa();  // every change of a search field
};
