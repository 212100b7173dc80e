#pragma once
// A layout written from a description: its name, module, title, query, the
// fields of its line, its row check, its sent-flag statement, its
// whole-file check and whether it runs only in the opening remittance.
// TDmGerar::GeraLayout writes it; a layout that does not fit is written by
// hand with the same calls (Cria_Arquivo, GravaLinha, Interrompido,
// MarcaEnviado, _Next, Fechar_Arquivo).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class TDmGerar;
class TClientDataSet;

struct CampoLayout {
    enum Origem { Coluna, Fixo, Calculado, Lei };
    Origem origem = Coluna;
    QString coluna;  // Coluna: the query's column; Fixo: the text written
    QString tipo;    // Ret type code; empty: written as read
    int tamanho = 0;
    // Calculado: the value from the row and the run's fields.
    std::function<QString(TDmGerar &, TClientDataSet &)> calculo;
    // Lei: CdsLeiAto's index field names and the keys searched; the
    // court's CODIGO of the row found, empty when none matches.
    QString indiceLei;
    std::function<QVariantList(TDmGerar &, TClientDataSet &)> chavesLei;
};

// Field builders: col("NEMPG", "N", 9), lido("HIST"), fixo("1"),
// calc([](TDmGerar &g, TClientDataSet &) { return g.IDPESSOA; }, "S", 7),
// lei("DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL", keys, "S", 7).
CampoLayout col(const QString &coluna, const QString &tipo, int tamanho);
CampoLayout lido(const QString &coluna);
CampoLayout fixo(const QString &texto);
CampoLayout calc(std::function<QString(TDmGerar &, TClientDataSet &)> f, const QString &tipo = {}, int tamanho = 0);
CampoLayout lei(const QString &indice, std::function<QVariantList(TDmGerar &, TClientDataSet &)> chaves,
                const QString &tipo, int tamanho);

struct LayoutDescrito {
    QString nome;    // layout and file name
    QString modulo;  // "Cadastros", "Planejamento", ...
    QString titulo;  // progress window's title
    // The query, built from the run's fields (values from the database or
    // the user go through QuotedStr or `parametros`).
    std::function<QString(TDmGerar &)> consulta;
    std::function<QVariantMap(TDmGerar &)> parametros;
    std::vector<CampoLayout> campos;
    // Row check: true when it logged something (the file then has errors).
    std::function<bool(TDmGerar &, TClientDataSet &)> checagem;
    // Sent-once registers: statement with "?" for the key columns, and the
    // query's columns whose values are bound (with their own types).
    QString sqlEnviado;
    QStringList chaveEnviado;
    // Whole-file check run before the query: a gate keeps the query from
    // running when it found problems; otherwise it only flags the file.
    std::function<bool(TDmGerar &)> verificacaoArquivo;
    bool portao = false;
    bool somenteAbertura = false;
};
