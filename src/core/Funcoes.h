#pragma once
// Small stateless routines every part of the program leans on: the layout
// field formatter, message boxes, taxpayer number checks, text cleaners,
// dates, rounding, the program's version and the search-filter builder.
#include "platform/text/ConvertError.h"
#include "platform/text/Decimal.h"
#include "platform/text/LocalClock.h"
#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QObject;

class TField;
namespace db {
class Connection;
}

// Every text written to a court line: a "|" (the field separator) and the
// control characters become blanks, from `desde` on.
void limpaCampoLayout(QString &texto, qsizetype desde = 0);
// One field of a layout line: the database value `Valor` (as text) written
// the way the court's file wants it for the field type `Tipo`, given the
// field's width `Tamanho`. Numbers and dates are read in the Brazilian forms;
// a value that does not read raises EConvertError.
QString Ret(const QString &Tipo, const QString &Valor, int Tamanho);
// Ret of a field's value as read: the same text as Ret on its AsString,
// without writing an amount or a date as text to read it back.
QString RetCampo(const QString &Tipo, const TField &Campo, int Tamanho);
// True when Ret gives `Valor` itself (a number as wide as its field, a
// clean text that fits it): the field can be written without making a text.
bool RetInalterado(const QString &Tipo, QStringView Valor, int Tamanho);

// The standard message dialog with an OK button.
void uniShowMessage(const QString &Msg, ui::TMsgDlgType Tipo);
// The standard message dialog with the given buttons; the modal result of
// the button pressed (ui::mrYes, ui::mrNo, ...).
ui::TModalResult uniPERGUNTA(const QString &Questao, ui::TMsgDlgType Tipo, ui::TMsgDlgButtons Botao,
                             ui::TMsgDlgBtn BotaoPadrao);
// Line break of message texts.
QString Pulo();

// Check digits of the person (CPF) and company (CNPJ) taxpayer numbers;
// punctuation is ignored, too few digits give false.
bool cpf(const QString &num);
bool cgc(const QString &num);

QString peganumero(const QString &x);         // only the digits 0 to 9
QString TiraEnter(const QString &sTexto);     // without CR and LF
QString DEVOLVECOMTRACO(const QString &FRASE);  // blanks become "_"
QString SemAcentos(const QString &Str);       // accents, symbols and quotes replaced
QString TIRA_ACENTO(const QString &Texto);    // accented letters made plain
// For SQL and files: quotes, "\", "/", CR and "-" removed, double blanks
// made single, accents removed, upper case, trimmed.
QString TIRACARACTER(const QString &valor);
bool IsCarac(const QString &Palavra);  // holds a letter or a blank
bool Empty(const QString &InString);   // empty or blanks only

bool DATAVAZIA(const QString &DT);  // one of the spellings of an empty date
// The field's date (a date alone stands for its midnight) lies after "now"
// as the wall clock reads it: the moment an AgoraDaExecucao holds, else the
// clock at the call.
bool depoisDeAgora(const TField &data);
// Holds "now" for the checks that compare with today while it lives (a
// run): every row of the run is compared with the same moment, taken once.
class AgoraDaExecucao {
public:
    explicit AgoraDaExecucao(const LocalStamp &agora = localNow());
    ~AgoraDaExecucao();
    AgoraDaExecucao(const AgoraDaExecucao &) = delete;
    AgoraDaExecucao &operator=(const AgoraDaExecucao &) = delete;

private:
    std::optional<LocalStamp> anterior_;
};
// Last day of the month ("28" to "31"); "" for a month outside 1 to 12.
// A month or year that is not a number raises EConvertError.
QString PegaDia(const QString &mes, const QString &ano);
bool AnoBiSexto(int year);
// Rounded to `decimal` places, halves away from zero, on the decimal value
// the number shows (2.675 gives 2.68).
double arredonda(double valor, int decimal);
Decimal arredonda(const Decimal &valor, int decimal);

// The program's four-part version: "major.minor.release.build".
QString GetBuildInfo();

// SQL condition for a search of several parts separated by ";": the column
// `CAMPO` upper-cased starts with the first part and holds every other one.
QString PESQUISA(const QString &CAMPO, const QString &VALOR);

// The control bridge of a data module that drives its dialog: kind
// "CHECKBOX" ("PEGA_CHECKED" returns the checked state, "MARCAR" sets it),
// "MEMO" ("ADD" appends a line, "LIMPAR" clears it), "LABEL" ("ATRIBUIR"
// sets its text); any other combination, or no control, does nothing.
QVariant GerenciaObjeto(const QString &TIPO, const QString &OP, QObject *OBJETO, const QVariant &X = {});

// The twelve items of the dialogs' month lists ("01 - Janeiro " ..), blanks
// as the forms have them; only the first two characters are read.
const QStringList &ItensMesReferencia();
// The warning of a dialog's entity list at the first entity without a court
// entity code.
void AvisoEntidadeSemCodigoTCE(const QString &nome);
// The court entity code enters the layouts' and the sequence steps'
// statements as a number: one that is not digits only (after trimming) must
// stop a run before it starts, with this message naming the entity.
bool CodigoTCENumerico(const QString &codigo);
QString textoCodigoTCENaoNumerico(const QString &nome, const QString &codigo);

// Whether the accounting database uses its newer advance tables.
bool GET_NOVO_ADIANTAMENTO(db::Connection &conn);

// The court's asset category of the asset account `C` (19 digits) and the
// detail type `T`; "" for an account outside the table.
QString Retorna_TipoCategoriaBem(const QString &C, int T);
