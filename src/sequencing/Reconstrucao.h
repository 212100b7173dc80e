#pragma once
// A rebuild step of the sequence update: the month's rows of a staging
// table are made anew from the accounting tables, numbered in order from
// the first code of the month, through the engine's protocol (one
// transaction, the later months that hold rows rebuilt after it, their
// ledger rows).
//
// The source query of a month gives one staging row per result row: every
// result column becomes the staging column of the same name, except CHAVE,
// the row's key as the refusal names it, and the columns named X_..., which
// only order the rows or show that a counterpart was found. A result row that lacks a value
// the staging row needs (its counterpart was not found) refuses the whole
// step: the rows are listed by key, the step's transaction is undone, so
// every month keeps its rows, and the run goes on with the next step.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class TDmAtualiza;

struct Reconstrucao {
    QString cabecalho;  // the statement log's heading, "Pagamento"
    QString chave;      // ledger key
    QString aviso;      // progress notice
    QString tabela;     // the staging table
    QString codigo = QStringLiteral("CODIGO");  // its code column
    // The statement log names the table ("-- Salva na tabela ...").
    bool linhaTabela = true;

    // Staging rows of the entity (:P, a number), the year (:Y) and month
    // (:MES, a number): a condition with :OP for the comparison, "=" for
    // the month itself, ">=" for it and the later ones, "<" for the earlier.
    QString doMes;
    // The code the month continues from when the ledger has none: condition
    // over the staging rows before the month (with :P, :Y, :MES); empty
    // takes doMes with "<".
    QString antes;

    // Source rows of one month, in their order. Parameters: :P the entity's
    // court code (text), :Y the year (number), :INI and :FIM the month's
    // first day and the next month's first day.
    QString consulta;
    // Values every row of the step writes (the entity, year, month...).
    std::function<std::vector<std::pair<QString, QVariant>>(const TDmAtualiza &, int mes)> constantes;
    // Source columns that must hold a value, each with what its absence means
    // ("pagamento estornado não encontrado").
    std::vector<std::pair<QString, QString>> obrigatorias;

    // Before anything is deleted: the refusal's text when the step cannot
    // run this month, empty when it can. `encerra`: the refusal ends the
    // whole run rather than the step alone.
    std::function<QString(TDmAtualiza &)> prerequisito;
    bool encerra = false;
};

// Runs the step for the run's entity and month.
void executaReconstrucao(TDmAtualiza &dm, const Reconstrucao &r);

// The month as the staging tables write it, "03".
QString mesTexto(int mes);

// Common conditions over staging rows: by the MES text column, or by the
// year and month of DTLAN for the tables without one.
QString porColunaMes();
QString porDataLancamento();
