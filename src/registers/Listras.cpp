#include "registers/Listras.h"

#include "platform/ui/DataControls.h"
#include "registers/Edicao.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QStyledItemDelegate>

ParListras parVerde()
{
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

class DelegateListras : public QStyledItemDelegate {
public:
    DelegateListras(TDBGrid *grade, const ParListras &par, const QColor &selecao, RegraSelecao regra)
        : QStyledItemDelegate(grade), grade_(grade), par_(par), selecao_(selecao), regra_(regra)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const bool atual = regra_ == RegraSelecao::LinhaInteira
                               ? index.row() == grade_->currentIndex().row()
                               : bool(option.state & (QStyle::State_Selected | QStyle::State_HasFocus));
        // Record numbers start at 1: the first row is odd.
        const ParListras par = tealDesde >= 0 && index.column() >= tealDesde ? parTeal() : par_;
        const QColor fundo = atual ? selecao_ : index.row() % 2 == 0 ? par.impar : par.par;
        p->fillRect(option.rect, fundo);
        o.backgroundBrush = Qt::NoBrush;
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        o.palette.setColor(QPalette::Text, Qt::black);
        o.palette.setColor(QPalette::HighlightedText, Qt::black);
        if (auto d = destaques.constFind(index.column());
            d != destaques.constEnd() && d->marca(index.data(Qt::DisplayRole).toString())) {
            o.palette.setColor(QPalette::Text, d->cor);
            o.palette.setColor(QPalette::HighlightedText, d->cor);
            o.font.setUnderline(true);
        }
        if (flags.contains(index.column())) {
            QStyleOptionButton caixa;
            const QStyle *estilo = option.widget ? option.widget->style() : QApplication::style();
            const int lado = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget);
            caixa.rect = QRect(option.rect.left() + 15, option.rect.top() + (option.rect.height() - lado) / 2, lado, lado);
            caixa.state = QStyle::State_Enabled |
                          (index.data(Qt::DisplayRole).toString() == QLatin1String("S") ? QStyle::State_On
                                                                                         : QStyle::State_Off);
            estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, option.widget);
            return;
        }
        QStyledItemDelegate::paint(p, o, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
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
    int tealDesde = -1;
    struct Destaque {
        QColor cor;
        std::function<bool(const QString &)> marca;
    };
    QHash<int, Destaque> destaques;

private:
    TDBGrid *grade_;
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

void colunasTeal(TDBGrid *grade, int desde)
{
    if (auto *d = dynamic_cast<DelegateListras *>(grade->itemDelegate()))
        d->tealDesde = desde;
}

void listaDeEscolha(TDBGrid *grade, int coluna, const QStringList &itens)
{
    if (auto *d = dynamic_cast<DelegateListras *>(grade->itemDelegate()))
        d->listas.insert(coluna, itens);
}

void colunaFlag(TDBGrid *grade, int coluna)
{
    auto *d = dynamic_cast<DelegateListras *>(grade->itemDelegate());
    if (!d || d->flags.contains(coluna))
        return;
    d->flags.insert(coluna);
    QList<TColumn> colunas = grade->Model()->Columns();
    if (coluna >= colunas.size())
        return;
    colunas[coluna].ReadOnly = true;
    const QString campo = colunas[coluna].FieldName;
    grade->setColumns(colunas);
    QObject::connect(grade, &QAbstractItemView::clicked, grade, [grade, coluna, campo](const QModelIndex &i) {
        if (i.column() == coluna && grade->DataSource())
            alternaFlag(*grade->DataSource(), campo);
    });
}

void destaqueColuna(TDBGrid *grade, int coluna, const QColor &cor, std::function<bool(const QString &texto)> marca)
{
    if (auto *d = dynamic_cast<DelegateListras *>(grade->itemDelegate()))
        d->destaques.insert(coluna, {cor, std::move(marca)});
}
