#pragma once
// The court's rules tested before the court does: class routines that log
// every finding to the error log and answer whether they found anything.
// A check never stops the export; the caller decides what a finding means.
#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

class TMSG {
public:
    TMSG() = delete;

    using Par = std::pair<QString, QString>;
    // The court's code tables; membership is exact text equality.
    static const QStringList MEDIDA_TCE;
    static const QStringList OBJET_MILENIO_TCE;
    static const std::vector<Par> CREDITO_ESCOPO_TCE;
    static const QStringList TIPOEXCLU_TCE;
    static const QStringList TIPOSERIE_TCE;
    static const std::vector<Par> CATEG_OBJ_TCE;
    static const QStringList TIPODOCFINAN_TCE;

    static bool contem(const QStringList &tabela, const QString &valor) { return tabela.contains(valor); }
    static bool contem(const std::vector<Par> &tabela, const QString &a, const QString &b);

    // Appends one finding (with today's date and the current time), letting
    // the window handle what is pending before and after; no stop test.
    static void Log(const QString &ARQUIVO, const QString &DESCRICAO, const QString &RESOLVER, int LINHA);
    // One rule of a record check, as the court's table gives it.
    struct Regra {
        bool quebrada;             // the record breaks it
        QAnyStringView codigo;     // "ERRO 691", "REGRA 5113"; empty for a plain finding
        QAnyStringView descricao;  // logged after the code and ": "
        QAnyStringView resolver;
    };
    // A record check's rules in their order: logs each broken one with the
    // layout's name and the record's line; true when any was broken.
    static bool Regras(const QString &ARQUIVO, int LINHA, std::initializer_list<Regra> regras);
    // The scans' progress window: "CRIAR", "DESTRUIR", "ZERAR", "TOTAL", "INC".
    static void _Aguarde(const QString &Op, const QString &Msg, const QString &Msg2, int Total);
};
