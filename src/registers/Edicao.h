#pragma once
// What the register editors share: the counted save, the cancel that gives
// up a refused change, and the keys that move between the edits.
#include "core/Aguarde.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TBitBtn;
class TClientDataSet;
class TDBLookupComboBox;
class TEdit;
class TField;

// A button of a form's bar, found by its name; it never takes the Enter key
// that an edit or a grid of the form is given.
TBitBtn *botao(QWidget *dono, const char *nome, const QString &texto);
// The same, added at the end of a row of buttons.
TBitBtn *botao(QWidget *dono, QBoxLayout *linha, const char *nome, const QString &texto);
// An in-memory list of (value, text) for a look-up box: fields VALOR and
// TEXTO, in the order given.
void listaDeValores(TClientDataSet &ds, const QList<std::pair<QVariant, QString>> &itens);
// A look-up box, found by its name, that shows the TEXTO of `itens` and
// writes its VALOR to the field `campo` of `dados`.
TDBLookupComboBox *caixaDeLista(QWidget *dono, const char *nome, TClientDataSet &itens, TClientDataSet &dados,
                                const char *campo);
// A search edit, found by its name; `emMaiusculas`: what is typed is shown
// and read in capitals.
TEdit *edita(QWidget *dono, const char *nome, bool emMaiusculas = false);

// The register editors' save: posts the dataset, writes its pending changes
// in one transaction of the working year's connection (begun when none is
// open) and examines the refused rows (`maxErros` as ApplyUpdates takes
// it). Any refused row rolls the transaction back, then the form's own
// reconcile handler is given each refusal and "Erro ao Gravar o Registro!"
// shows the database's reason for each refused row, the rows kept pending
// for correction; false then. Nothing is shown while the transaction is
// open. Nothing pending commits an empty transaction. An exception rolls
// back and passes on.
bool salvaContado(TClientDataSet &cds, int maxErros = -1);
// The same over several datasets, in one transaction.
bool salvaContado(std::initializer_list<TClientDataSet *> cdss, int maxErros = -1);

// "Cancela&r" of an editor: the edit cancelled, an open transaction of the
// working year's connection rolled back, and the changes a failed save left
// pending given up, so the rows show what is stored and no later save
// writes them.
void cancelaEdicao(TClientDataSet &cds);

// Enter and Down arrow move the focus to the next control of `form` in tab
// order, Up arrow to the previous one, in every single-line edit of it.
void navegacaoPorSetas(QWidget *form);

// Rules a field's OnValidate applies where a value is typed. A value the
// rule refuses shows its message (caption "Atenção") and the value before it
// stays; an empty value always passes.
// - a whole number written with digits only, at most `maxDigitos` of them
//   when that is above 0 (no sign: a count or a code the court's layout
//   carries as a number);
void exigeDigitos(TField &f, const QString &rotulo, int maxDigitos = 0);
// - a year of four digits.
void exigeAno(TField &f, const QString &rotulo);
// Refuses the value being stored: the message, then the silent abort.
[[noreturn]] void recusaValor(const QString &mensagem);

// Typed text shown in upper case as it is typed.
void maiusculas(QLineEdit *e);

// The check every search makes of its typed texts before it builds its
// query or filter from them: each box given with the caption the user
// knows it by. The databases keep their texts in Windows-1252, so a
// character that code page lacks (an emoji, a Chinese ideogram) can match
// nothing and makes the database refuse the query: the first box holding
// one is named in a message (caption "Atenção"), takes the focus, and
// false. Quotes and accents pass.
bool pesquisaAceita(std::initializer_list<std::pair<QLineEdit *, QString>> caixas);

// The progress window of a form's loop, closed on every way out.
struct AguardeLaco {
    QPointer<TFrmAguarde> janela;
    QWidget *dono;
    AguardeLaco(QWidget *d, const QString &aviso, const QString &titulo, int partes);
    void avanca();
    ~AguardeLaco();
    AguardeLaco(const AguardeLaco &) = delete;
    AguardeLaco &operator=(const AguardeLaco &) = delete;
};

// The question the sent-flag forms ask before changing every row's flag.
extern const QString PerguntaEnvio;

// A click on a flag cell ("S"/"N", null counting as "N"): the other value,
// posted at once.
void alternaFlag(TClientDataSet &ds, const QString &campo);

// The toggle-all box of a flag column: asks `pergunta` (caption
// "IMPORTANTE"), then sets `campo` to "S" (`marcar`) or "N" in every row in
// view, the filtered ones only when a filter is on. The keys (`chaves`,
// "A;B"; empty: the dataset's KeyFields) of the rows in view are taken
// first and each row is then found by its key, so a grid sorted by the flag
// itself still changes every row; without keys the rows are walked in the
// order they were read. Nothing on an empty dataset or a "no"; false then.
bool marcaTodos(QWidget *dono, TClientDataSet &ds, const QString &campo, bool marcar, const QString &pergunta,
                const QString &chaves);
