/*
 * Turns any exception that reaches the event loop into a Portuguese message box, and holds the
 * program's "terminated" flag. TApplication::notify catches a std::exception, and AppException
 * picks the text through mensagemAppException. That function sorts the exception by its dynamic
 * type and sends data set errors to mensagemDataset, database and other errors to mensagemOutro,
 * and reports a connection failure through mensagemFalhaConexao. When the chosen text asks for a
 * reconnect, the connection in ConexaoReconectar is closed and reopened. Tratar_Erro is a separate
 * path for raw message strings, and two of its cases look up settings on a connection of their
 * own.
 */
#include "core/uAppException.h"

#include "core/FalhaConexao.h"
#include "core/TrataErros.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/io/Paths.h"
#include "platform/text/Errors.h"
#include "platform/ui/Dialogs.h"

#include <QTimer>

// Stays null until the program sets it. While it is null, a connection-failure message only shows
// and nothing is reopened.
db::Connection *ConexaoReconectar = nullptr;

namespace {
// Set only by Application_Terminate, cleared only by resetApplicationTerminated, and read through
// Application_Terminated.
bool terminated = false;

// Upper case of the letters A to Z only: accented letters keep their case,
// as the messages this is matched against were written.
QString upperAscii(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// From `start` up to the next line feed or the end.
QString untilLineFeed(const QString &s, qsizetype start)
{
    // A start past the end yields an empty text, not an out-of-range call to mid.
    if (start >= s.size())
        return QString();
    const qsizetype lf = s.indexOf(QLatin1Char('\n'), start);
    // With no line feed, the rest of the text is kept, so a message with one line still gives its
    // name.
    return lf < 0 ? s.mid(start) : s.mid(start, lf - start);
}

// Shared sentences: mensagemA, mensagemC and mensagemD use both of them, and mensagemB uses only
// kAtualize. The "\r" joins in the messages below are the line breaks of the message box.
const QString kAtualize = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kComo =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");

QString mensagemA(const QString &campo, const QString &dataSet)
{
    return QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") + dataSet +
           QStringLiteral("!! ") + "\r" + kAtualize + "\r" + kComo + "\r" + "\r" +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"PELMOR\" "
                          "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

QString mensagemB(const QString &campo)
{
    return QStringLiteral("O Tipo do Campo \"") + campo + QStringLiteral("\" foi modificado !!  ") + "\r" + kAtualize +
           "\r" +
           QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                          "\"Correção da Estrutura\"!!!") +
           "\r" + "\r" +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela "
                          "internet no site.");
}

QString mensagemC(const QString &tabela)
{
    return QStringLiteral("A Tabela \"") + tabela + QStringLiteral("\" não foi encontrada no banco de dados !! ") +
           "\r" + kAtualize + "\r" + kComo + "\r" + "\r" +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"PELMOR\" "
                          "pelo atualizador automático ou pela internet no site. ");
}

QString mensagemD(const QString &coluna)
{
    return QStringLiteral("O Campo \"") + coluna + QStringLiteral("\" não foi encontrado na tabela !! ") + "\r" +
           kAtualize + "\r" + kComo + "\r" + "\r" +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"PELMOR\" "
                          "através do módulo \"atualizador automático via internet\" ou pelo site.");
}

const QString kFalhaConexao = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// "Field 'X' not found" and its kin: the data set name before "Field"
// (without the ": "), the field name between the quotes after "Field ".
void nomesDoCampo(const QString &msg, QString *dataSet, QString *campo)
{
    // Works on the form "Tab: Field 'Cod' not found". Here p = 5, and left(3) gives "Tab", without
    // the ": ". The start is p + 7 = 12, just after "Field '", and the next quote at 15 gives
    // "Cod". If no "Field" is present, p is -1, so the data set becomes empty through the max with
    // 0.
    const qsizetype p = msg.indexOf(QLatin1String("Field"));
    *dataSet = msg.left(std::max<qsizetype>(0, p - 2));
    const qsizetype start = p + 7;
    const qsizetype q = msg.indexOf(QLatin1Char('\''), start);
    *campo = q < 0 ? msg.mid(start) : msg.mid(start, q - start);
}

QString mensagemFaixa(const QString &msg)
{
    const QString frase = QStringLiteral("is not a valid value for field");
    const QString faixa = QStringLiteral("The allowed range is");
    // Expects "V is not a valid value for field 'F'. The allowed range is A to B". f + 32 skips
    // the 30-letter phrase plus " '". The field ends at r - 4, the letter before "'. ". The value
    // is everything before the phrase.
    const qsizetype f = msg.indexOf(frase);
    const qsizetype r = msg.indexOf(faixa);
    const QString valor = msg.left(f).trimmed();
    QString campo = r >= 0 ? msg.mid(f + 32, r - 4 - (f + 32) + 1).trimmed() : QString();
    QString baixo, alto;
    if (r >= 0) {
        // The bounds come after the range phrase: a "to" inside the value or
        // the field name must not cut them.
        const qsizetype t = msg.indexOf(QLatin1String(" to "), r + faixa.size());
        // Without " to ", the whole tail becomes the lower bound and the upper bound stays empty.
        baixo = t < 0 ? msg.mid(r + faixa.size()).trimmed() : msg.mid(r + faixa.size(), t - r - faixa.size()).trimmed();
        alto = t < 0 ? QString() : msg.mid(t + 4).trimmed();
    }
    // Only these two internal field names get a readable Portuguese name; any other field is shown
    // as the engine wrote it.
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") +
           campo + QStringLiteral(">  deve estar entre  <") + baixo + QStringLiteral(">  e  <") + alto +
           QStringLiteral("%>");
}

std::optional<MensagemErro> mensagemDataset(const QString &msg)
{
    // Field names and the data set keep their case from msg; only the test for "not found" and the
    // others ignores case, through `up`.
    const QString up = upperAscii(msg);
    auto info = [](const QString &t) { return MensagemErro{QStringLiteral("Atenção"), t, MensagemErro::Informacao}; };
    const QString estrutura = QStringLiteral("ERRO DE ESTRUTURA");
    // The tests run in order and the first match wins, so a text that fits two cases gets the
    // message of the earlier one.
    if (msg.contains(QLatin1String("Field")) && up.contains(QLatin1String("NOT FOUND"))) {
        QString ds, campo;
        nomesDoCampo(msg, &ds, &campo);
        return MensagemErro{estrutura, mensagemA(campo, ds)};
    }
    if (msg.contains(QLatin1String("Field")) && up.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        QString ds, campo;
        nomesDoCampo(msg, &ds, &campo);
        return MensagemErro{estrutura, mensagemB(campo)};
    }
    // The exact text gets a warning icon. A longer message that only contains "Key violation"
    // falls through to the later test, which appends the engine text.
    if (msg == QLatin1String("Key violation"))
        return MensagemErro{QStringLiteral("Atenção"),
                            QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                            MensagemErro::Aviso};
    if (msg == QLatin1String("Master has detail records. Cannot delete or modify."))
        return info(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                   "cadastro(s).\r\rVerifique e tente novamente..."));
    if (msg.contains(QLatin1String("a valid date")) || msg.contains(QString::fromUtf8(conversao::kFraseData)))
        return info(QStringLiteral("Data inválida, favor redigitá-la."));
    // From "Field 'X' must have a value", index 6 is just after "Field ", and p - 7 stops at the
    // space before "must". That gives "'X'", with its quotes.
    if (const qsizetype p = msg.indexOf(QLatin1String("must have a value")); p >= 0)
        return info(QStringLiteral("O Campo ") + msg.mid(6, std::max<qsizetype>(0, p - 7)) +
                    QStringLiteral(" deve ser preenchido!!"));
    if (msg.contains(QLatin1String("Record locked by another user")))
        return info(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                   "Verifique, ou tente mais tarde."));
    if (msg == QLatin1String("Record/Key deleted"))
        return info(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (msg.contains(QLatin1String("Field value required"))) {
        const qsizetype p = msg.indexOf(QLatin1String("Field:"));
        return info(QStringLiteral("O Campo ") + msg.mid(std::max<qsizetype>(0, p + 7), p + 1 + 27) +
                    QStringLiteral(" deve ser preenchido!!"));
    }
    if (msg == QLatin1String("Cannot perform this operation on a closed dataset"))
        return info(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (msg.contains(QLatin1String("There is no default printer currently selected")))
        return info(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (msg.contains(QLatin1String("Table does not exist"))) {
        const qsizetype p = msg.indexOf(QLatin1String("File:"));
        // Without "File:", cutting starts at index 5. Otherwise it starts six characters past the
        // marker, just after "File: ".
        return info(QStringLiteral("O Arquivo não existe. -> ") + msg.mid(p < 0 ? 5 : p + 6));
    }
    if (msg.contains(QLatin1String("Dataset not in edit or insert mode")))
        return info(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (msg.contains(QLatin1String("Cannot focus a disable")))
        return info(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (msg.contains(QLatin1String("empty dataset")))
        return info(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (msg.contains(QLatin1String("Circular datalinks are not")))
        return info(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (msg.contains(QLatin1String("is not a valid floating point")) ||
        msg.contains(QString::fromUtf8(conversao::kFraseDecimal)))
        return info(QStringLiteral("Número inválido favor redigitá-lo!"));
    // Reached only when "Key violation" is part of a longer text; the exact text was already
    // handled above.
    if (msg.contains(QLatin1String("Key violation")))
        return info(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + msg);
    if (msg.contains(QLatin1String("Invalid input value.")))
        return info(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                                   "conteúdo anterior"));
    if (msg.contains(QLatin1String("is not a valid value for field")))
        return info(mensagemFaixa(msg));
    if (up.contains(QLatin1String("CANNOT TRANSLITERATE")))
        return MensagemErro{QStringLiteral("Atenção"), db::kTextoNaoAceito};
    // The only case here that asks AppException to close and reopen the connection.
    if (up.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        MensagemErro m = info(kFalhaConexao + msg);
        m.reconectar = true;
        return m;
    }
    // An empty message shows nothing, so an exception raised only to stop an action stays silent.
    if (msg.isEmpty())  // the silent abort
        return std::nullopt;
    return info(msg);
}

// The first text between double quotes after `inicio`, empty when none.
QString entreAspas(const QString &msg, qsizetype inicio)
{
    const qsizetype a = msg.indexOf(QLatin1Char('"'), inicio);
    const qsizetype b = a < 0 ? -1 : msg.indexOf(QLatin1Char('"'), a + 1);
    return b < 0 ? QString() : msg.mid(a + 1, b - a - 1);
}

// The database engine speaks English: the errors a user meets most often
// get a Portuguese sentence, and the engine's own text follows for support.
// An error not listed is shown as the engine wrote it.
QString emPortugues(const QString &msg)
{
    // The tests use the lowered copy. The value and column names are cut from msg at the same
    // positions, so they keep their case.
    const QString low = msg.toLower();
    QString frase;
    // The value is the first quoted text after the phrase. If it has no quotes, the sentence shows
    // "".
    if (const qsizetype p = low.indexOf(QLatin1String("conversion error from string")); p >= 0)
        frase = QStringLiteral("O valor \"%1\" não pode ser convertido no tipo da coluna do banco de dados "
                               "(por exemplo, letras onde se espera um número).")
                    .arg(entreAspas(msg, p));
    else if (low.contains(QLatin1String("deadlock")) || low.contains(QLatin1String("lock conflict")) ||
             low.contains(QLatin1String("update conflicts with concurrent update")))
        frase = QStringLiteral("O registro está sendo alterado por outro usuário ou processo. Tente novamente em "
                               "instantes.");
    else if (low.contains(QLatin1String("violation of primary or unique key constraint")) ||
             low.contains(QLatin1String("attempt to store duplicate value")))
        frase = QStringLiteral("Já existe um registro com esta chave; o registro não pode ser duplicado.");
    else if (low.contains(QLatin1String("violation of foreign key constraint")))
        frase = QStringLiteral("Existem registros que dependem deste registro, ou ele se refere a um registro que "
                               "não existe.");
    else if (low.contains(QLatin1String("string right truncation")) ||
             low.contains(QLatin1String("numeric value is out of range")) ||
             low.contains(QLatin1String("numeric overflow")))
        frase = QStringLiteral("Um valor excede o tamanho ou a faixa que a coluna do banco de dados comporta.");
    else if (const qsizetype v = low.indexOf(QLatin1String("validation error for column ")); v >= 0) {
        // "TABELA"."COLUNA", up to the value.
        const qsizetype inicio = v + 28;
        // 28 is the length of "validation error for column ". Without ", value", the column runs
        // to the end of the message.
        const qsizetype fim = low.indexOf(QLatin1String(", value"), inicio);
        // The quotes are removed, so "TAB"."COL" is shown as TAB.COL.
        const QString coluna = msg.mid(inicio, fim < 0 ? -1 : fim - inicio).remove(QLatin1Char('"'));
        frase = low.contains(QLatin1String("*** null ***"))
                    ? QStringLiteral("A coluna %1 deve ser preenchida.").arg(coluna)
                    : QStringLiteral("O valor informado não é aceito pela coluna %1.").arg(coluna);
    }
    else if (low.contains(QLatin1String("cannot transliterate character")) ||
             low.contains(QLatin1String("malformed string")))
        frase = QStringLiteral("O texto contém um caractere que o banco de dados não aceita.");
    else if (low.contains(QLatin1String("multiple rows in singleton select")))
        frase = QStringLiteral("A consulta encontrou mais de um registro onde esperava apenas um.");
    else if (low.contains(QLatin1String("no permission for")))
        frase = QStringLiteral("O usuário do sistema não tem permissão para esta operação no banco de dados.");
    else if (low.contains(QLatin1String("i/o error")))
        frase = QStringLiteral("Erro de leitura ou gravação no arquivo do banco de dados.");
    else if (low.contains(QLatin1String("token unknown")) || low.contains(QLatin1String("dynamic sql error")))
        frase = QStringLiteral("O banco de dados recusou a instrução SQL.");
    // An error not listed returns unchanged, with no support heading added.
    if (frase.isEmpty())
        return msg;
    return comTextoDoBanco(frase, msg);
}

MensagemErro mensagemOutro(const QString &msg)
{
    const QString up = upperAscii(msg);
    const QString estrutura = QStringLiteral("ERRO DE ESTRUTURA");
    // 13 letters plus one separator: the table name starts at t + 14 and runs to the line feed.
    if (const qsizetype t = up.indexOf(QLatin1String("TABLE UNKNOWN")); t >= 0)
        return MensagemErro{estrutura, mensagemC(untilLineFeed(msg, t + 14))};
    // The column name starts one character past the 7-letter "UNKNOWN". That search finds the
    // first "UNKNOWN", which can lie before "COLUMN UNKNOWN".
    if (up.contains(QLatin1String("COLUMN UNKNOWN")))
        return MensagemErro{estrutura, mensagemD(untilLineFeed(msg, up.indexOf(QLatin1String("UNKNOWN")) + 8))};
    // Same reconnect request as in mensagemDataset, for errors that do not come from a data set.
    if (up.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        MensagemErro m{QStringLiteral("Atenção"), kFalhaConexao + msg};
        m.reconectar = true;
        return m;
    }
    // Every other error reaches the user, translated by emPortugues when it is listed.
    return MensagemErro{QStringLiteral("Atenção"), QStringLiteral("O seguinte erro ocorreu...\rErro:") + emPortugues(msg)};
}

ui::Icon iconeDe(MensagemErro::Icone i)
{
    switch (i) {
    case MensagemErro::Aviso: return ui::Icon::Warning;
    case MensagemErro::Erro: return ui::Icon::Error;
    // Informacao, and any value not listed, shows the information icon.
    default: return ui::Icon::Information;
    }
}

void mostrar(const MensagemErro &m)
{
    ui::messageBox(m.caption, m.text, iconeDe(m.icon));
}
}  // namespace

QString comTextoDoBanco(const QString &mensagem, const QString &textoDoBanco)
{
    // An engine text that is blank after trimming adds nothing, so the sentence shows alone.
    QString texto = textoDoBanco.trimmed();
    if (texto.isEmpty())
        return mensagem;
    // Line feeds become the carriage returns the other messages use as line breaks.
    texto.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // With an empty sentence, the support heading starts the text, with no blank lines above it.
    return mensagem + (mensagem.isEmpty() ? QString() : QStringLiteral("\r\r")) +
           QStringLiteral("Mensagem do banco de dados, para o suporte:\r") + texto;
}

QString comRecusas(const QString &mensagem, const std::vector<EReconcileError> &recusas)
{
    QStringList frases, doBanco;
    // Database refusals and the program's own sentences go to separate lists, and duplicates are
    // dropped in each one. Ten equal refusals therefore show once.
    for (const EReconcileError &r : recusas) {
        QStringList &lista = r.doBanco() ? doBanco : frases;
        if (!lista.contains(r.message()))
            lista << r.message();
    }
    QString texto = mensagem;
    for (const QString &f : frases)
        texto += QLatin1Char('\r') + f;
    // The program's sentences follow the leading message line by line. The database texts go,
    // joined, under the support heading of comTextoDoBanco.
    return comTextoDoBanco(texto, doBanco.join(QLatin1Char('\n')));
}

MensagemErro TrataErroIB(long long code, const QString &message)
{
    QString t;
    // A text the database's code page cannot store comes as an arithmetic
    // exception whose cause is the transliteration.
    if (code == db::kErroTransliteracao || message.contains(QLatin1String("Cannot transliterate"), Qt::CaseInsensitive))
        return MensagemErro{QStringLiteral("Atenção"), db::kTextoNaoAceito, MensagemErro::Informacao};
    // Each code listed gets a fixed text. Some of them append the engine message, for the cases
    // where a name or a detail matters.
    switch (code) {
    case 335544321: t = QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte"); break;
    case 335544324:
        t = QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + message;
        break;
    case 335544346: t = QStringLiteral("Tabelas de Sistema Corrompidas"); break;
    case 335544363:
        t = QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
        break;
    case 335544375:
        t = QStringLiteral("O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
                           "instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase "
                           "Server não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se "
                           "o serviço INTERBASE SERVER está ativo");
        break;
    case 335544402:
    case 335544415: t = QStringLiteral("Internal ERROR. ") + message; break;
    case 335544404:
        t = QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ") +
            QStringLiteral("o suporte técnico do sistema de contabilidade.");
        break;
    case 335544451:
        t = QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                           "atualizado por outro Usuário");
        break;
    case 335544466:
        t = QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não "
                           "foram excluídos");
        break;
    case 335544472:
        t = QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") + message;
        break;
    case 335544517: t = QStringLiteral("Exceção encontrata no banco de dados. ") + message; break;
    case 335544531: t = QStringLiteral("Voce não pode entrar com um Registro NULO."); break;
    case 335544665: t = QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"); break;
    case 335544676: t = QStringLiteral("Falta de Memória no Servidor Interbase"); break;
    case 335544706: t = QStringLiteral("O Nome do Servidor não foi Encontrado ") + message; break;
    case 335544721:
        t = QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + message;
        break;
    case 335544722: t = QStringLiteral("Erro na Conexão de Rede Local ") + message; break;
    case 335544726: t = QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"); break;
    case 335544741:
        t = QStringLiteral("Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
                           "\rlocalidade selecionada ou tente mais tarde.");
        break;
    case 335544751:
        t = QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
        break;
    case 335544753: t = QStringLiteral("Usuário Já Existente no Interbase"); break;
    case 335544754: t = QStringLiteral("Erro Adicionando Usuário"); break;
    case 335544755: t = QStringLiteral("Erro Modificando dados do Usuário"); break;
    case 335544756: t = QStringLiteral("Erro deletando Usuário do Servidor Interbase"); break;
    default:
        // A code without a text of its own still reaches the user.
        t = QStringLiteral("O seguinte erro ocorreu...\rErro:") + message;
    }
    // Every code, known or not, gives an information box with the "Atenção" caption.
    return MensagemErro{QStringLiteral("Atenção"), t, MensagemErro::Informacao};
}

std::optional<MensagemErro> mensagemAppException(const std::exception &E)
{
    // The order of the tests decides which rule applies. Data set and conversion errors are
    // checked before the database ones.
    if (const auto *d = dynamic_cast<const DatasetError *>(&E))
        return mensagemDataset(d->message());
    if (const auto *c = dynamic_cast<const EConvertError *>(&E))
        return MensagemErro{QStringLiteral("Atenção"),
                            QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro "
                                           "da faixa permitida! O seguinte Erro Ocorreu:") +
                                c->message()};
    // An abort is silent: no message and no reconnect.
    if (dynamic_cast<const EAbort *>(&E))
        return std::nullopt;
    // If the connection-failure text yields nothing, the later tests still run on the same
    // exception.
    if (const auto *c = dynamic_cast<const db::ConnectError *>(&E))
        if (auto m = mensagemFalhaConexao(*c, c->database()))
            return m;
    if (const auto *db = dynamic_cast<const db::DbError *>(&E))
        return mensagemOutro(db->message());
    if (const auto *a = dynamic_cast<const EAppError *>(&E))
        return mensagemOutro(a->message());
    // Any other std::exception is shown through its what() text, read as UTF-8.
    return mensagemOutro(QString::fromUtf8(E.what()));
}

void AppException(const std::exception &E)
{
    // An empty optional means the error is meant to pass silently.
    const auto m = mensagemAppException(E);
    if (!m)
        return;
    mostrar(*m);
    // The message shows first, then the reconnect runs. The user has read why the connection is
    // being reopened before it happens.
    if (m->reconectar && ConexaoReconectar) {
        try {
            // Close before Open, so that a half-open connection is reset and not reused.
            ConexaoReconectar->Close();
            ConexaoReconectar->Open();
        } catch (const std::exception &again) {
            // Reported, never fatal: the user can try again later. A server
            // that stopped answering is told as such.
            if (const auto m2 = mensagemAppException(again))
                mostrar(*m2);
        }
    }
}

namespace {
// The look-ups of Tratar_Erro run on a connection of their own to the
// working year's database; any failure there means "not handled".
db::Connection conexaoPropria()
{
    // The file name is built from the "B" path, the "DRAV" prefix, the working year read by
    // lerDrav, and ".FDB". Each call opens a new connection, which is closed when it goes out of
    // scope.
    return db::Connection(nativePath(CaminhoDB(QStringLiteral("B")) + QStringLiteral("DRAV") + lerDrav(QStringLiteral("Ano")) +
                                     QStringLiteral(".FDB")));
}

QString RETORNA(const QString &msg, qsizetype i)
{
    // Keeps the text from i up to and including the next double quote, on a new line. Without a
    // quote, it keeps the rest of the message.
    const qsizetype q = msg.indexOf(QLatin1Char('"'), i);
    return QStringLiteral("\n") + (q < 0 ? msg.mid(i) : msg.mid(i, q - i + 1));
}

void caixa(const QString &caption, const QString &text, ui::Icon icon)
{
    // Pending events run first, so the window behind the box is painted before the modal box
    // blocks.
    ui::processMessages();
    ui::messageBox(caption, text, icon);
}
}  // namespace

bool Tratar_Erro(const QString &Msg)
{
    // upperAscii leaves accented letters in lower case. That is why the block-message tests below
    // spell "çã" and "ó" in lower case inside upper-case words.
    const QString up = upperAscii(Msg);
    bool tratado = false;
    const QString atencao = QStringLiteral("Atenção!!! \r\r");

    // These tests are not exclusive. One message can match several blocks and show several boxes,
    // one after another.
    if (up.contains(QLatin1String("UNQ1_DESCON_DETALHE")) || up.contains(QLatin1String("_RECEIT_DESCON_DETALHE")) ||
        up.contains(QLatin1String("_DESCSUB")) || up.contains(QLatin1String("_SUBORD"))) {
        try {
            db::Connection c(conexaoPropria());
            // Reads one CONTAS parameter from CONFIG_DRAV, filtered by FiltraDB. No row gives an
            // empty value.
            auto valor = [&](const char *parametro) {
                const db::ResultTable r = db::selectAll(
                    c, QStringLiteral("SELECT A.* FROM CONFIG_DRAV A WHERE A.modulo = 'CONTAS' AND A.parametro = '%1' ")
                               .arg(QLatin1String(parametro)) +
                           FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
                for (size_t i = 0; i < r.columns.size(); ++i)
                    if (r.columns[i].name == QLatin1String("VALOR"))
                        return r.rows.empty() ? QString() : r.rows[0][i].toString().trimmed();
                // A result without a VALOR column throws. The catch below takes that as "not
                // handled", and no detail box shows.
                throw EAppError(QStringLiteral("CONFIG_DRAV.VALOR"));
            };
            const QString receita = valor("RECEITA_DETALHE");
            const QString desco = valor("CTA_PAG_DESCO");
            // The detail box shows only for these settings. With any other values the generic box
            // at the end is used.
            if (receita == QLatin1String("N") || receita == QLatin1String("ME") || desco == QLatin1String("N")) {
                caixa(QStringLiteral("Atenção"),
                      QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                                     "Conforme parametrizado, o sistema está controlando o saldo financeiro do "
                                     "desconto pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe "
                                     "Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. \r\r"
                                     "OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente "
                                     "possuir data de encerramento. \r\rDescrição do problema: \r") +
                          Msg,
                      ui::Icon::Warning);
                tratado = true;
            }
        } catch (const std::exception &) {
        }
    }
    // A deadlock ends the program after the box. Application_Terminate only queues the quit, so
    // the remaining tests still run and can add boxes.
    if (up.contains(QLatin1String("DEADLOCK"))) {
        caixa(QStringLiteral("Atenção"),
              QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                             "problema entre em contato com seu representante ou suporte técnico, informando o "
                             "problema abaixo.\r\rDescrição do problema: \r") +
                  Msg,
              ui::Icon::Warning);
        Application_Terminate();
        tratado = true;
    }
    const QString erro = QStringLiteral("Erro");
    // The check text is cut from the original Msg at the position found in `up`. Both copies have
    // the same length, so the index is valid in both.
    if (const qsizetype p = up.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); p >= 0) {
        caixa(erro,
              atencao + QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                                       "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:") +
                  RETORNA(Msg, p),
              ui::Icon::Error);
        tratado = true;
    }
    // Any "FK_" in the text counts as a foreign-key failure, including one inside a longer name.
    if (const qsizetype p = up.indexOf(QLatin1String("FK_")); p >= 0) {
        caixa(erro,
              atencao + QStringLiteral("Existem Registros que dependem do Registro que você está tentando alterar ou "
                                       "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:") +
                  RETORNA(Msg, p),
              ui::Icon::Error);
        tratado = true;
    }
    // This box shows the upper-case copy, not Msg.
    if (up.contains(QLatin1String("UNIQUE INDEX")) || up.contains(QLatin1String("PK_"))) {
        caixa(erro,
              atencao + QStringLiteral("Violação de Chave Primária! Registro já Existe...\r\rA Operação será "
                                       "cancelada.\r") +
                  up,
              ui::Icon::Error);
        tratado = true;
    }
    if (up.contains(QLatin1String("MUST HAVE A VALUE"))) {
        caixa(erro, atencao + QStringLiteral("Campo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"),
              ui::Icon::Error);
        tratado = true;
    }
    if (up.contains(QLatin1String("COLUMN UNKNOWN"))) {
        caixa(erro,
              atencao + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                                       "PELMOR...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\r"
                                       "Erro Campo Não Encontrado:") +
                  up,
              ui::Icon::Error);
        tratado = true;
    }
    // If the CADCLI lookup throws, the error goes unreported here. Unless another case matched,
    // the generic box at the end shows.
    if (up.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        up.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        try {
            db::Connection c(conexaoPropria());
            const db::ResultTable r = db::selectAll(c, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            QString texto = Msg;
            // Only a first BLOQBANCO equal to "S" adds the name of the user who blocked the
            // database and that user's message. Otherwise the raw message shows.
            if (!r.rows.empty() && r.rows[0][0].toString() == QLatin1String("S"))
                texto = atencao +
                        QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!\r\rA "
                                       "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ") +
                        r.rows[0][1].toString() + "\r" + QStringLiteral("Mensagem do usuário: ") +
                        r.rows[0][2].toString() + "\r" + "\r" + QStringLiteral("Erro:") + Msg;
            caixa(erro, texto, ui::Icon::Error);
            tratado = true;
        } catch (const std::exception &) {
        }
    }
    // The generic box appears only when no case above set tratado.
    if (!tratado)
        caixa(erro, QStringLiteral("Ocorreram Problemas...\r") + Msg, ui::Icon::Error);
    // Every path returns true. tratado only decides whether the generic box appears.
    return true;
}

void Application_Terminate()
{
    // The flag is set before the quit is queued, so code running before the loop turns already
    // sees the program as ending.
    terminated = true;
    // Queued: it takes effect at the next turn of the loop, also when the
    // loop has not started yet. Only the program's own application ends;
    // a test's keeps running and reads the flag.
    if (dynamic_cast<TApplication *>(QCoreApplication::instance()))
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

void resetApplicationTerminated()
{
    terminated = false;
}

bool Application_Terminated()
{
    return terminated;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

// Catches any std::exception thrown by an event handler, so it does not unwind through Qt's event
// loop.
bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        // With no exception, the result of the normal dispatch is returned unchanged.
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        AppException(e);
    }
    // After a caught exception, the event counts as not handled.
    return false;
}
