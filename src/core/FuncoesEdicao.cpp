#include "core/FuncoesEdicao.h"

#include "components/EvDateEdit.h"

#include "platform/ui/DataControls.h"

#include <QPointer>

namespace {

int tagOf(const QObject *c)
{
    return c->property("Tag").toInt();
}

// The data-entry controls bound to fields.
bool controleDeDados(QObject *c)
{
    return qobject_cast<TDBEdit *>(c) || qobject_cast<TDBLookupComboBox *>(c) || qobject_cast<TDateTimePicker *>(c)
        || qobject_cast<TDBComboBox *>(c)  // TRzDBComboBox too
        || qobject_cast<TDBMemo *>(c) || qobject_cast<TEvDBDateEdit *>(c);
}

bool botao(QObject *c)
{
    return qobject_cast<TBitBtn *>(c) || qobject_cast<TRzBitBtn *>(c);
}

bool botaoConfirmaOuCancela(const QObject *c)
{
    const QString nome = c->objectName().toUpper();
    return nome == QLatin1String("BTNOK") || nome == QLatin1String("BTNCANCEL");
}

void ajusta(QWidget *w, bool habilitado, const QColor &cor)
{
    w->setEnabled(habilitado);
    ui::setControlColor(w, cor);
}

// Every test of the mode's table, in the table's order; they are
// independent of one another.
void aplicaModo(QWidget *form, bool edicao)
{
    if (!form)
        return;
    const QColor cinza = CorBloqueada;
    const QColor branco = ui::clWindow();
    const QColor face = ui::clBtnFace();
    // Clearing a control may delete its own inner objects (a memo's text
    // frames): those are skipped once gone.
    QList<QPointer<QWidget>> componentes;
    for (QWidget *w : form->findChildren<QWidget *>())
        componentes.append(w);
    for (const QPointer<QWidget> &w : componentes) {
        if (!w)
            continue;
        QObject *c = w.data();
        const int tag = tagOf(c);
        if (controleDeDados(c) || (edicao && qobject_cast<TComboBox *>(c)))
            ajusta(w, edicao, edicao ? branco : cinza);
        if (auto *memo = qobject_cast<TMemo *>(c); memo && tag != 99) {
            ajusta(memo, edicao, edicao ? branco : cinza);
            memo->clear();
        }
        if (qobject_cast<TCheckBox *>(c) || qobject_cast<TSpeedButton *>(c))
            w->setEnabled(edicao);
        if (auto *mask = qobject_cast<TMaskEdit *>(c)) {
            ajusta(mask, edicao, edicao ? branco : cinza);
            mask->clear();
        }
        if (auto *edit = qobject_cast<TEdit *>(c)) {
            // 55: a search box, live while browsing.
            const bool ativo = tag == 55 ? !edicao : edicao;
            ajusta(edit, ativo, ativo ? branco : cinza);
            edit->clear();
        }
        if (auto *combo = qobject_cast<TComboBox *>(c); combo && !edicao) {
            ajusta(combo, false, cinza);
            combo->setCurrentIndex(-1);
        }
        if (qobject_cast<TDBGrid *>(c)) {
            if (!edicao) {
                if (tag == 2)
                    ajusta(w, false, face);
                else if (tag == 55)
                    ajusta(w, true, face);
                else
                    ajusta(w, true, CorGrade);
            } else {
                if (tag == 2)
                    ajusta(w, true, CorGrade);
                else if (tag == 55)
                    ajusta(w, false, CorGrade);
                else
                    ajusta(w, false, face);
            }
        }
        if (botao(c)) {
            // Confirm and cancel are live only while editing; a tag of 2
            // turns a button's sense around.
            const bool vivo = botaoConfirmaOuCancela(c) == edicao;
            w->setEnabled(vivo ? tag != 2 : tag == 2);
        }
    }
}

}  // namespace

void desabilita(QWidget *form)
{
    aplicaModo(form, false);
}

void abilita(QWidget *form)
{
    aplicaModo(form, true);
}
