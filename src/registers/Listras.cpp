/*
 * Paints TDBGrid rows in alternating colour pairs through a replacement delegate. It also gives
 * grids teal column ranges, combo-box choice columns, and S/N flag columns that toggle on a click.
 * listraGrade installs the delegate; colunasTeal, listaDeEscolha and colunaFlag only configure it,
 * and do nothing on a grid without it.
 */
#include "registers/Listras.h"

#include "platform/ui/DataControls.h"
#include "registers/Edicao.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QStyledItemDelegate>

ParListras parVerde()
{
    // The second colour comes from ui::clWindow() rather than a fixed value.
    return {QColor(0xEA, 0xF4, 0xEA), ui::clWindow()};
}

ParListras parAreia()
{
    return {QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7)};
}

ParListras parCinza()
{
    return {QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF)};
}

ParListras parTeal()
{
    return {QColor(0x6B, 0xB6, 0xB6), QColor(0x98, 0xCB, 0xCB)};
}

namespace {

class DelegateListras : public TDBGridDelegate {
public:
    DelegateListras(TDBGrid *grade, const ParListras &par, const QColor &selecao, RegraSelecao regra)
        : TDBGridDelegate(grade), par_(par), selecao_(selecao), regra_(regra)
    {
    }

    bool drawnSelected(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Under the whole-row rule, every cell of the current row is drawn as selected, not only
        // the selected cells.
        if (regra_ == RegraSelecao::LinhaInteira)
            return index.row() == grid_->currentIndex().row() || (option.state & QStyle::State_Selected);
        return TDBGridDelegate::drawnSelected(option, index);
    }

    void baseLook(int row, int column, bool selected, TCellLook &look) const override
    {
        // Record numbers start at 1: the first row is odd.
        const bool teal = tealDesde >= 0 && column >= tealDesde && (tealAte < 0 || column <= tealAte);
        const ParListras par = teal ? parTeal() : par_;
        look.Background = selected ? selecao_ : row % 2 == 0 ? par.impar : par.par;
        look.Text = Qt::black;
        if (flags.contains(column))
            look.CheckBox = grid_->Model()->data(grid_->Model()->index(row, column)).toString() == QLatin1String("S");
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only list columns get a combo box; every other column keeps the default editor.
        if (!listas.contains(index.column()))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *c = new QComboBox(parent);
        c->addItems(listas.value(index.column()));
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *c = qobject_cast<QComboBox *>(editor); c && listas.contains(index.column()))
            c->setCurrentIndex(c->findText(index.data(Qt::EditRole).toString()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *c = qobject_cast<QComboBox *>(editor); c && listas.contains(index.column()))
            model->setData(index, c->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

    QHash<int, QStringList> listas;
    QSet<int> flags;
    int tealDesde = -1, tealAte = -1;

private:
    ParListras par_;
    QColor selecao_;
    RegraSelecao regra_;
};

}  // namespace

void listraGrade(TDBGrid *grade, const ParListras &par, const QColor &selecao, RegraSelecao regra)
{
    grade->setProperty("Tag", 99);
    grade->setItemDelegate(new DelegateListras(grade, par, selecao, regra));
    // The whole-row rule repaints the row the cursor leaves and the one it reaches.
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade->viewport(),
                     qOverload<>(&QWidget::update));
}

void colunasTeal(TDBGrid *grade, int desde, int ate)
{
    // The dynamic_cast fails on grids without listraGrade's delegate, which makes the call a no-op
    // there.
    if (auto *d = dynamic_cast<DelegateListras *>(grade->itemDelegate()))
        d->tealDesde = desde, d->tealAte = ate;
}

void listaDeEscolha(TDBGrid *grade, int coluna, const QStringList &itens)
{
    if (auto *d = dynamic_cast<DelegateListras *>(grade->itemDelegate()))
        d->listas.insert(coluna, itens);
}

void colunaFlag(TDBGrid *grade, int coluna)
{
    auto *d = dynamic_cast<DelegateListras *>(grade->itemDelegate());
    // A repeated call returns here, so no second click handler is connected. A second handler
    // would toggle the flag twice per click and leave it unchanged.
    if (!d || d->flags.contains(coluna))
        return;
    d->flags.insert(coluna);
    QList<TColumn> colunas = grade->Model()->Columns();
    if (coluna >= colunas.size())
        return;
    // The column is made read-only, so its value changes only through the click handler below.
    colunas[coluna].ReadOnly = true;
    const QString campo = colunas[coluna].FieldName;
    grade->setColumns(colunas);
    QObject::connect(grade, &QAbstractItemView::clicked, grade, [grade, coluna, campo](const QModelIndex &i) {
        if (i.column() == coluna && grade->DataSource())
            alternaFlag(*grade->DataSource(), campo);
    });
}

QLabel *caixaLegenda(QWidget *pai, const QColor &cor)
{
    auto *caixa = new QLabel(pai);
    caixa->setObjectName(QStringLiteral("CorLegenda"));
    // A 16 by 16 swatch filled with the colour by name and framed in black.
    caixa->setFixedSize(16, 16);
    caixa->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(cor.name()));
    return caixa;
}
