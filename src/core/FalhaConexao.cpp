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

const QString kCaption = QStringLiteral("Erro na Base de Dados");

MensagemErro mensagem(const QString &oQue, const db::DbError &erro)
{
    return MensagemErro{kCaption,
                        oQue + QStringLiteral("\r\rMensagem do banco de dados, para o suporte:\r") + erro.message(),
                        MensagemErro::Erro};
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
