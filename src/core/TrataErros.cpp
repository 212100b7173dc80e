/*
 * Finds the program folder and the INI file that applies to the current user, checks the
 * configured year, and turns a kind code into a database path or folder. The path depends on
 * whether the INI names a server. Each path lookup reads the INI again through camIniUsuario. Some
 * kinds also create their folder, and a failure to create it throws an error. StatusConexao builds
 * on CaminhoDB to test whether a database can be opened, and FiltraDB passes its call to the data
 * module.
 */
#include "core/TrataErros.h"

#include "core/BaseDados.h"
#include "core/ClasseCadCli.h"
#include "platform/db/Database.h"
#include "platform/io/IniFile.h"
#include "platform/io/Paths.h"
#include "platform/text/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// When this is set, camIniUsuario calls it first. When it is empty, nothing is called.
std::function<void()> verificaAppException;

namespace {
QString &programFolderOverride()
{
    // This is a function-local static, so it exists on first use. When it is empty, programFolder
    // falls back to the executable's folder.
    static QString f;
    return f;
}

const QString kDrav = QStringLiteral("DRAV");

QString withSep(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    // Either separator counts as a trailing one. For example, "C:/X" becomes "C:/X" followed by
    // the native separator.
    return folder + QDir::separator();
}

// The path cut right after its first "DRAV_8" (any case, written back in
// capitals); a path without it stays whole.
QString drav8Prefix(const QString &path)
{
    const int at = int(path.indexOf(QLatin1String("DRAV_8"), 0, Qt::CaseInsensitive));
    if (at < 0)
        return path;
    // For example, "D:\\dados\\drav_8\\ARQ\\" gives "D:\\dados\\DRAV_8" with no trailing
    // separator. Callers add one with endWith.
    return path.left(at) + QStringLiteral("DRAV_8");
}

QString endWith(const QString &s, const QString &sep)
{
    return s.endsWith(sep) ? s : s + sep;
}

int toYear(const QString &ano)
{
    // Going through anoConfigurado means the configured year gets the same checks here as
    // everywhere else.
    return anoConfigurado(ano);
}

// The number of years back after a two- or three-letter kind, 1 when there
// is none. A negative number goes forward ("BA-1" is the year after): the
// year it gives is checked, not the number.
qint64 tailOf(const QString &tipo, int letters)
{
    const QString tail = tipo.mid(letters);
    // Examples with letters = 2: "BA" gives 1, "BA3" gives 3, "BA -1" gives −1 after trimming, and
    // "BAx" throws.
    if (tail.isEmpty())
        return 1;
    bool ok = false;
    const int n = tail.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError::invalidInteger(tail);
    return n;
}

QString created(const QString &folder, bool allLevels)
{
    // With allLevels, every missing parent folder is created as well. Without it, only the last
    // folder is made, so its parent must already exist.
    if (!(allLevels ? forceDirectories(folder) : createDir(folder)))
        throw EInOutError(QStringLiteral("Não é possível criar o diretório: ") + folder);
    return folder;
}
}  // namespace

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return withSep(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

void setProgramFolder(const QString &folder)
{
    // Passing an empty folder clears the override, so the executable's folder is used again.
    programFolderOverride() = folder.isEmpty() ? QString() : withSep(folder);
}

QString GetEnvVarValue(const QString &VarName)
{
    return qEnvironmentVariable(VarName.toLocal8Bit().constData());
}

QString defaultDiretorioServidor()
{
#ifdef Q_OS_WIN
    // This is the server folder used when none is configured.
    return QStringLiteral("C:\\DRAV_8\\");
#else
    return QDir::homePath() + QStringLiteral("/DRAV_8/");
#endif
}

QString camIniUsuario(const QString &arqIni, bool substituir)
{
    if (verificaAppException)
        verificaAppException();
    const QString result = programFolder();
    QString perUser;
    const QString appData = GetEnvVarValue(QStringLiteral("APPDATA")).trimmed();
    if (!appData.isEmpty()) {
        // The separator is taken from the one APPDATA already uses, so the per-user path stays
        // consistent with it.
        const QString sep = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
        perUser = appData + sep + QStringLiteral("Quelmaro") + sep + QStringLiteral("DRAV_8") + sep;
    }
    // The terminal-mode flag is always read from the program folder's INI, never from the per-user
    // copy.
    const TIniFile programIni(arquivoIni(result));
    const bool terminal =
        programIni.ReadString(kDrav, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() ==
        QLatin1String("S");
    // Terminal mode without APPDATA has no per-user folder: the program's
    // own file is used.
    if (!terminal || perUser.isEmpty())
        return result;
    const QString userFile = nativePath(perUser + arqIni);
    if (!QFile::exists(userFile) || substituir) {
        if (!forceDirectories(perUser))
            return result;
        // The program's INI is copied only when the user's copy is missing. If the folder cannot
        // be made or the copy fails, the program folder is used instead.
        if (!QFile::exists(userFile) && !QFile::copy(nativePath(result + arqIni), userFile))
            return result;
    }
    return QFile::exists(userFile) ? perUser : result;
}

QString arquivoIni(const QString &pasta, const QString &arqIni)
{
    const QString achado = findNoCase(pasta, arqIni);
    // When no file matches in any case, this returns the path where the file would be.
    return achado.isEmpty() ? nativePath(pasta + arqIni) : achado;
}

int anoConfigurado(const QString &ano)
{
    bool ok = false;
    const int y = ano.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError::invalidInteger(ano);
    // Years before and after are computed from it: a value near the limits
    // of an integer would overflow them.
    if (y < 1900 || y > 9999)
        throw EConvertError(QStringLiteral("O ano ") + ano.trimmed() +
                            QStringLiteral(" da chave \"Ano\" do DRAV.INI não é válido: informe um ano entre 1900 e "
                                           "9999."));
    return y;
}

QString lerDrav(const QString &key, const QString &def)
{
    // A new INI object is built from the user's INI folder on every call.
    const TIniFile ini(arquivoIni(camIniUsuario()));
    return ini.ReadString(kDrav, key, def);
}

QString CaminhoDB(const QString &TipoIn)
{
    const TIniFile ini(arquivoIni(camIniUsuario()));
    // All settings come from the program's own section of the INI.
    auto rd = [&](const char *key, const QString &def = QString()) {
        return ini.ReadString(kDrav, QString::fromLatin1(key), def);
    };
    // Kind codes are upper-cased, so they match whatever case the caller used.
    const QString tipo = TipoIn.toUpper();
    const QString ano = rd("Ano");
    const QString servidor = rd("Servidor");
    // S separates database paths using the server system's separator. W is always a backslash and
    // is used for the folder kinds in server mode.
    const QString S = rd("SO_Servidor", QStringLiteral("WINDOWS")) == QLatin1String("LINUX") ? QStringLiteral("/")
                                                                                              : QStringLiteral("\\");
    const QString W = QStringLiteral("\\");
    const QString C = rd("Caminho_Base_Dados");
    const QString dirServ = rd("Diretorio_Servidor");
    // The year a kind names, within the same range as the configured one.
    auto year = [&](qint64 delta) {
        // For example, with Ano 2024, "BA2" gives 2022, "BA-1" gives 2025, and "BA1000" throws
        // because 1024 is below 1900.
        const qint64 y = toYear(ano) + delta;
        if (y < 1900 || y > 9999)
            throw EConvertError(QStringLiteral("O ano ") + QString::number(y) + QStringLiteral(" do tipo \"") + tipo +
                                QStringLiteral("\" com a chave \"Ano\" ") + ano.trimmed() +
                                QStringLiteral(" do DRAV.INI não é válido: o ano deve estar entre 1900 e 9999."));
        return QString::number(y);
    };
    auto is2 = [&](const char *k) { return tipo.left(2) == QLatin1String(k); };

    if (servidor.isEmpty()) {  // local mode: everything below Caminho_Base_Dados
        // For example, with Caminho_Base_Dados "D:\\base\\", Ano 2024 and a Windows server, "B"
        // gives "D:\\base\\ARQ2024\\" and "BA" gives "D:\\base\\ARQ2023\\".
        const QString arq = C + QStringLiteral("ARQ") + ano + S;
        if (tipo == QLatin1String("B") || tipo == QLatin1String("D") || tipo == QLatin1String("BK"))
            return arq;
        if (is2("BA") || is2("DA"))
            return C + QStringLiteral("ARQ") + year(-tailOf(tipo, 2)) + S;
        if (tipo.left(3) == QLatin1String("B2A") || tipo.left(3) == QLatin1String("B3A") ||
            tipo.left(3) == QLatin1String("B4A"))
            return C + QStringLiteral("ARQ") + year(-(tipo[1].unicode() - '0')) + S;
        if (tipo == QLatin1String("AP"))
            return C;
        if (tipo == QLatin1String("BKAD") || tipo == QLatin1String("BKAB"))
            return created(arq + QStringLiteral("BCK") + S, true);
        if (tipo == QLatin1String("TPB") || tipo == QLatin1String("TPD"))
            return created(arq + QStringLiteral("TEMP") + S, false);
        if (tipo == QLatin1String("DE") || tipo == QLatin1String("DI"))
            return created(arq + (tipo == QLatin1String("DE") ? QStringLiteral("EXPORTA") : QStringLiteral("IMPORTA")) + S,
                           true);
        if (tipo == QLatin1String("RTM"))
            return created(C + QStringLiteral("RTM") + S, false);
        if (tipo == QLatin1String("EXE"))
            return endWith(drav8Prefix(C), S);
        // In local mode, any other kind, including "TD" and "TB", maps to the PELMOR folder next
        // to the cut path.
        return endWith(drav8Prefix(C), S) + QStringLiteral("PELMOR") + S;
    }

    // Server mode.
    QString dirPelmor = rd("Diretorio_Servidor_PELMOR");
    // Each server-mode setting that is left blank falls back to the general server folder, server
    // or path.
    if (dirPelmor.trimmed().isEmpty())
        dirPelmor = dirServ;
    QString dirFotos = rd("Diretorio_Servidor_FOTOS");
    if (dirFotos.trimmed().isEmpty())
        dirFotos = dirServ;
    QString servPelmor = rd("ServidorPELMOR");
    if (servPelmor.isEmpty())
        servPelmor = servidor;
    QString cPelmor = rd("Caminho_Base_Dados_PELMOR");
    if (cPelmor.isEmpty())
        cPelmor = drav8Prefix(C);
    const QString servFotos = rd("ServidorFOTOS");
    const QString cFotos = rd("Caminho_Base_Fotos");
    auto fotosDb = [&](const QString &base) {
        // A base that already ends in .FDB is used as the file. Any other base gets FOTOS and
        // DRAVFOTOS.FDB appended.
        return base.trimmed().endsWith(QLatin1String(".FDB"), Qt::CaseInsensitive)
                   ? base
                   : base + QStringLiteral("FOTOS") + S + QStringLiteral("DRAVFOTOS.FDB");
    };
    // This is the "server:path" form. For example, servidor "srv" with C "/dados/" gives
    // "srv:/dados/ARQ", to which the year and separator are added.
    const QString remote = servidor + QLatin1Char(':') + C + QStringLiteral("ARQ");

    if (tipo == QLatin1String("D"))
        return dirServ + QStringLiteral("ARQ") + ano + W;
    if (tipo == QLatin1String("DF"))
        return dirFotos + QStringLiteral("FOTOS") + W;
    if (tipo == QLatin1String("B"))
        return remote + ano + S;
    if (tipo == QLatin1String("BF"))
        return fotosDb(servFotos + QLatin1Char(':') + cFotos);
    if (is2("DA"))
        return dirServ + QStringLiteral("ARQ") + year(-tailOf(tipo, 2)) + W;
    if (is2("DS"))  // with a tail the year goes back, as the accounting product does
        return dirServ + QStringLiteral("ARQ") + year(tipo.size() > 2 ? -tailOf(tipo, 2) : 1) + W;
    if (is2("BA"))
        return remote + year(-tailOf(tipo, 2)) + S;
    if (is2("BS"))
        return remote + year(tipo.size() > 2 ? -tailOf(tipo, 2) : 1) + S;
    if (tipo.left(3) == QLatin1String("B2A") || tipo.left(3) == QLatin1String("B3A") ||
        tipo.left(3) == QLatin1String("B4A") || tipo.left(3) == QLatin1String("B5A"))
        return remote + year(-(tipo[1].unicode() - '0')) + S;
    if (tipo == QLatin1String("TD"))
        return created(endWith(drav8Prefix(dirPelmor), W) + QStringLiteral("PELMOR") + W, true);
    if (tipo == QLatin1String("TB"))
        return servPelmor + QLatin1Char(':') + endWith(cPelmor, S) + QStringLiteral("PELMOR") + S;
    if (tipo == QLatin1String("BK"))
        return C + QStringLiteral("ARQ") + ano + S;
    if (tipo == QLatin1String("BKF"))
        return fotosDb(cFotos);
    if (tipo == QLatin1String("BKA"))
        return C + QStringLiteral("ARQ") + year(-1) + S;
    if (tipo == QLatin1String("BKT"))
        return C + QStringLiteral("ARQ") + ano + S + QStringLiteral("TEMP") + S;
    const QString bkad = dirServ + QStringLiteral("ARQ") + ano + W + QStringLiteral("BCK") + W;
    if (tipo == QLatin1String("BKAD"))
        return created(bkad, true);
    if (tipo == QLatin1String("BKAB")) {
        // The backup folder is created through the station's folder path, but the path returned is
        // the same folder as the database server sees it, under C.
        created(bkad, true);
        return C + QStringLiteral("ARQ") + ano + W + QStringLiteral("BCK") + W;
    }
    if (tipo == QLatin1String("AP"))
        return dirServ;
    const QString tpd = dirServ + QStringLiteral("ARQ") + ano + W + QStringLiteral("TEMP") + W;
    if (tipo == QLatin1String("TPD"))
        return created(tpd, false);
    if (tipo == QLatin1String("TPB")) {
        // As with BKAB, the folder is created through dirServ, and the path returned is the one
        // under C.
        created(tpd, false);
        return C + QStringLiteral("ARQ") + ano + W + QStringLiteral("TEMP") + W;
    }
    if (tipo == QLatin1String("DE") || tipo == QLatin1String("DI"))
        return created(dirServ + QStringLiteral("ARQ") + ano + W +
                           (tipo == QLatin1String("DE") ? QStringLiteral("EXPORTA") : QStringLiteral("IMPORTA")) + W,
                       true);
    if (tipo == QLatin1String("RTM"))
        return created(dirServ + QStringLiteral("RTM") + W, false);
    if (tipo == QLatin1String("EXE"))
        return endWith(drav8Prefix(dirServ), W);
    // In server mode, a kind that matches none of the cases above gives an empty path.
    return QString();
}

bool StatusConexao(const QString &Caminho, const QString &Tipo)
{
    try {
        QString tipo = Tipo;
        // Only the first D becomes a B, so "DA1" probes the database path for "BA1" and "D" probes
        // "B".
        const int d = int(tipo.indexOf(QLatin1Char('D')));
        if (d >= 0)
            tipo[d] = QLatin1Char('B');
        db::Connection probe(nativePath(CaminhoDB(tipo) + Caminho));
        probe.Open();
        probe.Close();
        return true;
    } catch (...) {
        return false;
    }
}

QString FiltraDB(const QString &ALIAS, const QString &TPFILTRO)
{
    // When the data module or its client object is missing, this returns an empty filter.
    if (!DM || !DM->CadCli)
        return QString();
    return DM->CadCli->FiltraDB(ALIAS, TPFILTRO);
}

bool marcadorDepuracao()
{
    // The marker file is found in the program folder in any case. On Windows, a fixed folder on
    // drive C is also checked.
    bool marcador = fileExistsNoCase(programFolder() + QStringLiteral("tce_debug.config"));
#ifdef Q_OS_WIN
    marcador = marcador || QFile::exists(QStringLiteral("C:\\QUELMARO\\DRAV_8\\tce_debug.config"));
#endif
    return marcador;
}
