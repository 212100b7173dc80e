#pragma once
// Pieces of the statements of the steps that read the cash book: the
// entity's rows of the month with their account, detail and entity, and
// the tests they share.
#include <QString>

class TDmAtualiza;

namespace livro {

// The cash book A with its account C, detail DD and the account's entity T.
inline const QString kLivro = QStringLiteral(
    " FROM ORDCAI A"
    " INNER JOIN DESCON C ON C.CONTA = A.CONTA"
    " INNER JOIN DESCON_DETALHE DD ON DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD"
    " INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA");
// The entity's rows of the month.
inline const QString kDoMes = QStringLiteral(" WHERE T.CODAUDESP = :P AND A.DTLAN >= :INI AND A.DTLAN < :FIM");
// Not the opening balance row, whatever its letter case.
inline const QString kSemSaldo = QStringLiteral("COALESCE(UPPER(A.NOME), '') <> 'SALDO DE BALANCO'");

// A financial asset line: court account 1 but not 111 or 114, marked "F"
// in the court plan.
inline QString ativoFinanceiro(const QString &linha, const QString &plano)
{
    return linha + QStringLiteral(".BALCO_TCE LIKE '1%' AND ") + linha + QStringLiteral(".BALCO_TCE NOT LIKE '111%' AND ") +
           linha + QStringLiteral(".BALCO_TCE NOT LIKE '114%' AND ") + plano +
           QStringLiteral(".IDENTIFICADOR_SUP_FINAN = 'F'");
}

// The warning of a step that needs the month's bank movement, empty when
// the entity has it for the month or when this run has just rebuilt it (a
// month without bank rows then has none to copy, and is not a step left
// out).
QString semMovimentoBanco(const TDmAtualiza &dm, const QString &aviso);

}  // namespace livro
