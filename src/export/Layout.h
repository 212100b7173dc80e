#pragma once
// A layout of the monthly export, declared once, in its module's list (in
// dispatch order): its name, its progress title and how it is written.
//
// Most layouts are described: the query, the fields of the line in their
// order, the row check, the sent-flag statement and the whole-file check;
// TDmGerar::GeraLayout writes them. The rest are an empty file, no file at
// all, a layout whose writer is not built yet, or a writer by hand for what
// the description cannot say, which uses the same steps (IniciaLayout,
// AbreConsulta, Interrompido, GravaLinha, MarcaEnviado, _Next,
// TerminaLayout).
//
//     {.nome = "DocumentoPessoaAM",
//      .titulo = "DocumentoPessoaAM",
//      .consulta = [](TDmGerar &) { return QStringLiteral("SELECT CPF, CREA FROM CADFISCAL"); },
//      .campos = {fixo("2"), texto("CPF", 15), fixo("5"), texto("CREA", 15)}},
//
// writes "2|52998224725|5|PR12345D|" for a row.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class TDmGerar;
class TClientDataSet;

// A value a field writes that is not a column as read: computed from the
// row and the run's fields.
using ValorCampo = std::function<QString(TDmGerar &, TClientDataSet &)>;

// How a field is formatted, one for each type code of the formatter (Ret).
enum class TipoCampo {
    Texto,          // "S": cut to the width, blanks around removed
    Numero,         // "N": zeros in front up to the width
    NumeroDireita,  // "NDIR": zeros after, up to the width
    Valor,          // "V": amount with two decimals and a point
    Quantidade,     // "Q": three decimals
    Quantidade1,    // "Q_1": one decimal
    Data,           // "DTRACO": yyyy-mm-dd, empty for no date
    DataBarra,      // "D": dd/mm/yyyy
    DataSemBarra,   // "DSBarra": ddmmyyyy
    Documento,      // "CPFSemPontos": punctuation removed, zeros in front
    Tipo7,          // "7": line breaks removed, nothing else
    Lido,           // written as read, not formatted
};

// A condition on the row (and the run's fields).
using CondicaoCampo = std::function<bool(TDmGerar &, TClientDataSet &)>;

struct CampoLayout {
    QString coluna{};   // the query's column; empty when `calculo` gives the value
    ValorCampo calculo{};
    TipoCampo tipo = TipoCampo::Lido;
    int tamanho = 0;
    CondicaoCampo condicao{};  // when set and false for the row: an empty field
    int parte = 0;  // when set: `tamanho` characters of the column's text from this position (from 1)
};

// A line's fields in their order; a run of fields a helper gives (a code
// cut in parts) joins the others with +: {a, b} + contaTCE("BALCO") + {c}.
using CamposLayout = std::vector<CampoLayout>;
CamposLayout operator+(CamposLayout a, const CamposLayout &b);

// Field builders, by the formatter's type: a column of the query, or a value
// computed from the row.
CampoLayout texto(const QString &coluna, int tamanho);
CampoLayout texto(ValorCampo calculo, int tamanho);
CampoLayout num(const QString &coluna, int tamanho);
CampoLayout num(ValorCampo calculo, int tamanho);
CampoLayout numDireita(const QString &coluna, int tamanho);
CampoLayout valor(const QString &coluna, int tamanho);
CampoLayout valor(ValorCampo calculo, int tamanho);
CampoLayout quantidade(const QString &coluna, int tamanho);
CampoLayout quantidade(ValorCampo calculo, int tamanho);
CampoLayout quantidade1(const QString &coluna, int tamanho);
CampoLayout data(const QString &coluna);
CampoLayout data(ValorCampo calculo);
CampoLayout dataBarra(const QString &coluna);
CampoLayout dataSemBarra(const QString &coluna);
CampoLayout documento(const QString &coluna, int tamanho);
CampoLayout tipo7(const QString &coluna, int tamanho);
CampoLayout lido(const QString &coluna);
CampoLayout lido(ValorCampo calculo);
// A constant written as it is.
CampoLayout fixo(const QString &texto);
// The field for the rows that meet the condition; for the others an empty
// field, not a formatted empty value (a number would be zeros).
CampoLayout quando(CondicaoCampo condicao, CampoLayout campo);

// The index of the law look-ups: the law's own code, its table, excluded,
// the first year it applies to.
inline const QString kIndiceLei = QStringLiteral("DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL");
// The court's code of a law: CdsLeiAto on the index `indice` searched with
// the keys the function gives for the row; empty when no law has them.
// Another column of the law found (its scope code) when `coluna` says so.
ValorCampo codigoLei(const QString &indice, std::function<QVariantList(TDmGerar &, TClientDataSet &)> chaves,
                     const QString &coluna = QStringLiteral("CODIGO"));
// The run's court code of the entity (IDPESSOA).
ValorCampo idPessoa();
// The working year (MEXER).
ValorCampo anoExercicio();

// A code column written as pieces of its text, each (first position from 1,
// length) a number field of that length: a code too short gives zeros.
CamposLayout partesNum(const QString &coluna, std::initializer_list<std::pair<int, int>> pecas);
// The court account code of 19 characters in its twelve parts: class,
// group, subgroup, title and subtitle of one digit, item, subitem and
// levels 8 to 12 of two.
CamposLayout contaTCE(const QString &coluna);
// The same twelve parts as text: a code too short gives empty fields.
CamposLayout contaTCETexto(const QString &coluna);

// A column of the query's current row as text.
QString valorDe(TClientDataSet &q, const char *coluna);

// Query piece: a document column without its points, hyphens and slashes
// (the court takes document numbers as their digits and letters only).
QString semPontuacao(const QString &coluna);
// Query pieces: the date column lies in the chosen month (MES1, spliced:
// the program makes it) of the working year, bound as :ANO.
QString noMes(const TDmGerar &g, const QString &coluna);
// The values bound to :ANO (the working year) and :IDPESSOA (the entity's
// court code).
QVariantMap parametrosAno(TDmGerar &g);
QVariantMap parametrosEntidadeEAno(TDmGerar &g);
// The daily package's pieces: the date column lies in the package's days,
// from :DTINI to :DTFIM both included, which parametrosPeriodo binds (a
// query that also reads :ANO or :IDPESSOA adds them with insert()).
QString noPeriodo(const QString &coluna);
QVariantMap parametrosPeriodo(TDmGerar &g);

// The package a description is made for, where the daily package's file
// differs from the monthly one's: one description with its variant.
enum class Pacote { Mensal, Diario };

// The date column lies in the chosen month of the working year, or in the
// daily package's days that fall in the working year; and what that binds,
// with the entity's court code.
QString noPacote(const TDmGerar &g, Pacote pacote, const QString &coluna);
std::function<QVariantMap(TDmGerar &)> parametrosDoPacote(Pacote pacote);

struct LayoutDescrito {
    enum class Forma {
        Descrito,    // the query and fields below
        Vazio,       // an empty file
        VazioSemAviso,  // an empty file without a progress window
        SemArquivo,  // no file and no row in the file list, whatever the selection
        AFazer,      // its writer is not built yet: the dispatcher passes over it
        AMao,        // written by `escritor`
    };

    QString nome{};    // layout and file name
    QString titulo{};  // the progress window's title
    QString aviso{};   // the progress window's notice, when not the module text
    // Written only in the opening remittance (no row in the file list in any other).
    bool somenteAbertura = false;
    // Not written in a tender re-sending package (no file, no row in the
    // file list).
    bool foraDoReenvio = false;
    // Written only in the runs it holds for (a working year, a month); in
    // the others no file and no row in the file list.
    std::function<bool(const TDmGerar &)> escrito{};
    // Whole-file check run before the query: a gate keeps the query from
    // running when it found problems; otherwise it only flags the file.
    std::function<bool(TDmGerar &)> verificacaoArquivo{};
    bool portao = false;
    // The dataset the query runs in, when not DM->CdsAux. Its rows are
    // read as the cursor gives them all the same: it holds none after the
    // file.
    std::function<TClientDataSet &()> dados{};
    // The query, built from the run's fields; values from the database or
    // the user go through `parametros` (or QuotedStr), never spliced.
    std::function<QString(TDmGerar &)> consulta{};
    std::function<QVariantMap(TDmGerar &)> parametros{};
    CamposLayout campos{};
    // The rows are written this many times, first to last each time (a pass
    // per plan year); the fields read the pass in TDmGerar::Passagem.
    int passagens = 1;
    // Row check: true when it logged something (the file then has errors).
    std::function<bool(TDmGerar &, TClientDataSet &)> checagem{};
    // The line's last field has no "|" after it.
    bool semSeparadorFinal = false;
    // Run when the file ends, on every path: lets go what the whole-file
    // check prepared for the row check (a code table it loaded).
    std::function<void(TDmGerar &)> aoTerminar{};
    // Run by the module before its first layout: a step of this layout that
    // changes what the layouts before it write (codes it gives anew).
    std::function<void(TDmGerar &, const LayoutDescrito &)> antesDoModulo{};
    // Run after the last row, before the file closes; not after a stop (the
    // bank balance statement listed on the SQL page for the user to run).
    std::function<void(TDmGerar &)> aposLinhas{};
    // Sent-once registers: the statement with "?" for the key, and the
    // query's columns bound to it.
    QString sqlEnviado{};
    QStringList chaveEnviado{};
    // Its sent-once rows are shared by every entity (laws and acts, the
    // chart of accounts): runs that send them take turns.
    bool registroComum = false;

    Forma forma = Forma::Descrito;
    std::function<void(TDmGerar &, const LayoutDescrito &)> escritor{};
    // The module text of its file ("Cadastros"): given by the module's
    // registration.
    QString modulo{};
};

// The layouts that are not described, by the place they keep in their
// module's list.
LayoutDescrito vazio(const QString &nome, const QString &titulo);
LayoutDescrito vazioSemAviso(const QString &nome);
LayoutDescrito semArquivo(const QString &nome);
LayoutDescrito aFazer(const QString &nome);
LayoutDescrito aMao(const QString &nome, const QString &titulo,
                    std::function<void(TDmGerar &, const LayoutDescrito &)> escritor);

// The formatter's type code of a field type.
QString codigoRet(TipoCampo tipo);
