/*
 * Builds a test world around the sequence-update engine: the fixture SQL is prefixed with the two
 * entity rows, and the engine's dialog hooks are replaced by real check boxes, a memo and a
 * recorder of progress commands. A test calls executa to tick the named boxes and run one month's
 * update for the town hall. It then reads rows back with linhas, or the town hall's ledger with
 * razao. recusa installs a refusing trigger that takes effect once the connection attaches again.
 */
#pragma once
// The sequence update's engine with the option boxes a dialog would hand
// it, for the tests of the journal, quantity, fiscal document and plan
// steps: the town hall (court code 4125) and another entity (4999).
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/text/Decimal.h"
#include "sequencing/UDmAtualiza.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <memory>
#include <vector>

namespace passos {

inline const QString kSucesso = QStringLiteral("Aviso: Atualização de Códigos Realizada com Sucesso");
inline const QString kErro = QStringLiteral("Aviso: Ocorreu erro na atualização de sequencias");

inline const QString kEntidades = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2026', 1);"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '4125');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '4999');");

inline QString ledger(const QString &mes, const QString &tabela, int ultseq, int idpessoa = 4125)
{
    // For example, ledger("03", "LIQUIDACAO", 9) inserts the town hall's March 2026 row with last
    // code 9; passing another idpessoa writes the row for another entity.
    return QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (%1, '2026', '%2', '%3', %4);")
        .arg(idpessoa)
        .arg(mes, tabela)
        .arg(ultseq);
}

// The remittance of a run.
enum class Remessa { Mensal, Abertura, Encerramento };

struct Mundo : orvtest::MundoPrograma {
    std::unique_ptr<TDmAtualiza> dm;
    std::vector<std::unique_ptr<QCheckBox>> caixas;
    QPlainTextEdit memo;
    QStringList comandos;

    explicit Mundo(const QString &fixture) : MundoPrograma("2026", kEntidades + fixture)
    {
        tce->MEXER = QStringLiteral("2026");
        dm = std::make_unique<TDmAtualiza>();
        // One box per update option, in the options' order, so index i of Tela.opcoes matches
        // option i; each box carries the option's box name, which executa matches against.
        for (size_t i = 0; i < opcoesAtualizacao().size(); ++i) {
            caixas.push_back(std::make_unique<QCheckBox>());
            caixas.back()->setObjectName(opcoesAtualizacao()[i].caixa);
            dm->Tela.opcoes[i] = caixas.back().get();
        }
        dm->Tela.MEMO = &memo;
        dm->_VerificaOpcoes = [this] {
            for (const auto &c : caixas)
                if (c->isChecked())
                    return true;
            return false;
        };
        // Only the first argument, the command word, is recorded; the notice and the other
        // arguments are dropped.
        dm->_Aguarde = [this](const QString &c, const QString &, const QString &, int) { comandos << c; };
    }
    // Destroys the engine first, while the boxes and memo it points to still exist; by declaration
    // order it would otherwise be destroyed last.
    ~Mundo() { dm.reset(); }
    // One run for the town hall; the messages shown.
    QStringList executa(const QStringList &opcoes, int mes, Remessa remessa = Remessa::Mensal)
    {
        for (const auto &c : caixas)
            c->setChecked(opcoes.contains(c->objectName()));
        dialogs.shown.clear();
        comandos.clear();
        // For mes 3 this passes "03 - mês" and month index 2; the remittance decides which one of
        // the two flags, if any, is true.
        dm->_Confirmar(QStringLiteral("%1 - mês").arg(mes, 2, 10, QLatin1Char('0')), QStringLiteral("001 - PREFEITURA"),
                       mes - 1, remessa == Remessa::Abertura, remessa == Remessa::Encerramento);
        return textos();
    }
    // The rows, a row's values joined by "=", rows by " "; NULL as "-".
    QString linhas(const QString &sql)
    {
        QStringList r;
        // Dates shrink to day.month and decimals use their own text, so a row might read
        // 5=10.03=100.00.
        for (const auto &linha : db::selectAll(DM->Conexao, sql).rows) {
            QStringList campos;
            for (const QVariant &v : linha)
                campos << (v.isNull()                           ? QStringLiteral("-")
                           : v.typeId() == QMetaType::QDate      ? v.toDate().toString(QStringLiteral("dd.MM"))
                           : v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString()
                                                                  : v.toString());
            r << campos.join(QLatin1Char('='));
        }
        return r.join(QLatin1Char(' '));
    }
    QString razao(const QString &tabela)
    {
        return linhas("SELECT MES, ULTSEQ FROM PR_SEQGERENCIA WHERE IDPESSOA = 4125 AND ANO = '2026' AND TABELA = '" +
                      tabela + "' ORDER BY MES");
    }
    // A trigger that refuses the table's inserts or updates when the
    // condition holds, from the next attachment on.
    void recusa(const QString &tabela, const QString &evento, const QString &condicao)
    {
        DM->Conexao.ExecSQL("CREATE EXCEPTION E_RECUSA 'Registro recusado'");
        DM->Conexao.ExecSQL("CREATE TRIGGER TG_RECUSA FOR " + tabela + " BEFORE " + evento + " AS BEGIN IF (" +
                            condicao + ") THEN EXCEPTION E_RECUSA; END");
        // Closing drops the attachment so that the next one sees the new trigger.
        DM->Conexao.Close();
    }
};

}  // namespace passos
