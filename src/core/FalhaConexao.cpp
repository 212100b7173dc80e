#include "core/FalhaConexao.h"

#include "core/TrataErros.h"
#include "platform/db/Database.h"
#include "platform/io/Paths.h"

#include <QFileInfo>

namespace {
// Firebird's status codes of a file that is there but cannot be read as a
// database.
constexpr long long kIoError = 335544344;          // I/O error during an operation on the file
constexpr long long kNaoEhBanco = 335544323;       // not a valid database
constexpr long long kBancoCorrompido = 335544335;  // database file appears corrupt
constexpr long long kCorrupcao = 335544404;        // corruption detected
constexpr long long kOutraVersao = 335544379;      // unsupported on-disk structure
// Of a database another program holds, of a server and of its login.
constexpr long long kEmUso = 335545107;    // already opened by an engine instance of another mode
constexpr long long kSemRede = 335544721;  // unable to complete network request to host
constexpr long long kLogin = 335544472;    // user name and password are not defined

const QString kCaption = QStringLiteral("Erro na Base de Dados");

MensagemErro mensagem(const QString &oQue, const db::DbError &erro)
{
    return MensagemErro{kCaption, comTextoDoBanco(oQue, erro.message()), MensagemErro::Erro};
}

// The folders the configuration file is looked for in, in the order the
// program looks: the per-user copy of a terminal server, then the
// program's folder.
QStringList pastasDoIni()
{
    QStringList pastas;
    for (const QString &p : {camIniUsuario(), programFolder()})
        if (!pastas.contains(displayPath(p)))
            pastas << displayPath(p);
    return pastas;
}

// "host" or "host/port" of a server path "host/port:path", as the user
// reads it.
QString servidorDe(const QString &banco)
{
    const QString hospedeiro = banco.section(QLatin1Char(':'), 0, 0);
    const qsizetype barra = hospedeiro.indexOf(QLatin1Char('/'));
    return barra < 0 ? hospedeiro
                     : hospedeiro.left(barra) + QStringLiteral(" (porta ") + hospedeiro.mid(barra + 1) +
                           QLatin1Char(')');
}
}  // namespace

std::optional<MensagemErro> mensagemFalhaConexao(const db::DbError &erro, const QString &banco)
{
    // Without the configuration file every path lacks its folders: that is
    // the cause, whatever the engine says about the path it was given.
    const QString ini = arquivoIni(camIniUsuario());
    if (!QFileInfo(ini).isFile())
        return mensagem(QStringLiteral("O arquivo de configuração DRAV.INI não foi encontrado.\r\rProcurado em:\r") +
                            pastasDoIni().join(QLatin1Char('\r')) +
                            QStringLiteral("\r\rÉ ele que diz o ano de trabalho e a pasta dos bancos de dados. "
                                           "Coloque nessa pasta o DRAV.INI do sistema de contabilidade."),
                        erro);

    const bool local = db::isLocalDatabase(banco);
    const QString onde = displayPath(banco);
    const QString conferir = QStringLiteral("\r\rConfira o ano (Ano) e a pasta dos bancos de dados "
                                            "(Caminho_Base_Dados) na seção [DRAV] de:\r") +
                             displayPath(ini);
    if (local && !QFileInfo::exists(nativePath(banco)))
        return mensagem(QStringLiteral("O banco de dados não foi encontrado:\r") + onde + conferir, erro);

    // The servers' cases: Servidor names the machine, the port and the
    // login that the program uses.
    const QString chaveServidor = QStringLiteral("\r\rConfira o nome e a porta do servidor (Servidor) e a pasta dos "
                                                 "bancos de dados nele (Caminho_Base_Dados) na seção [DRAV] de:\r") +
                                  displayPath(ini);
    if (!local && erro.hasCode(kSemRede))
        return mensagem(QStringLiteral("O servidor de banco de dados ") + servidorDe(banco) +
                            QStringLiteral(" não respondeu:\r") + onde +
                            QStringLiteral("\r\rVerifique se o servidor está ligado, se o Firebird está em execução "
                                           "nele e se esta estação o alcança pela rede.") +
                            chaveServidor,
                        erro);
    if (!local && erro.hasCode(kLogin)) {
        const QString usuario = db::ConnectionSettings().user;
        return mensagem(QStringLiteral("O servidor de banco de dados ") + servidorDe(banco) +
                            QStringLiteral(" recusou o usuário ") + usuario +
                            QStringLiteral(": a senha não confere ou o usuário não está cadastrado nesse servidor.\r\r"
                                           "Peça ao administrador do servidor que cadastre o usuário ") +
                            usuario + QStringLiteral(" com a senha do sistema de contabilidade."),
                        erro);
    }
    if (erro.hasCode(kEmUso))
        return mensagem(QStringLiteral("O banco de dados está aberto por outro programa que não o compartilha:\r") +
                            onde +
                            QStringLiteral("\r\rPode ser um servidor Firebird desta máquina ou outro sistema que "
                                           "abriu o banco de dados só para si. Feche esse programa e abra o sistema "
                                           "de novo. Se o banco de dados é atendido por um servidor Firebird, as "
                                           "estações devem acessá-lo por ele: indique o servidor (Servidor) na seção "
                                           "[DRAV] de:\r") +
                            displayPath(ini),
                        erro);

    const long long codigo = erro.errorCode();
    if (codigo == kOutraVersao)
        return mensagem(QStringLiteral("O banco de dados é de outra versão do Firebird e não pode ser aberto por "
                                       "esta instalação:\r") +
                            onde +
                            QStringLiteral("\r\rAbra-o com a versão do Firebird que o criou, ou converta-o com uma "
                                           "cópia de segurança e restauração."),
                        erro);
    // A file cut short reads as an I/O error on "read".
    const bool cortado = codigo == kIoError && local && erro.message().contains(QLatin1String("\"read\""));
    if (codigo == kNaoEhBanco || codigo == kBancoCorrompido || codigo == kCorrupcao || cortado)
        return mensagem(QStringLiteral("O arquivo do banco de dados está danificado e não pode ser aberto:\r") + onde +
                            QStringLiteral("\r\rRestaure a última cópia de segurança do banco de dados ou procure o "
                                           "suporte do sistema de contabilidade."),
                        erro);
    return std::nullopt;
}
