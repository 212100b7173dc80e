#pragma once
// The accounting product's configuration file "DRAV.INI" and the paths of
// the databases and folders derived from it. Every call re-reads the file:
// an edit takes effect at the next connection or path request.
#include <QString>
#include <functional>

// Folder of the running program with its final separator. Tests point it
// elsewhere with setProgramFolder.
QString programFolder();
void setProgramFolder(const QString &folder);

// Whether the debug marker file "tce_debug.config" lies in the program's
// folder (found without regard to case): the forms then show their SQL pages.
bool marcadorDepuracao();

// Installs the global exception handler; set by the error-handling unit,
// called by every camIniUsuario.
extern std::function<void()> verificaAppException;

// Folder (with final separator) holding the configuration file `arqIni`:
// the program's folder, or the per-user copy when the program's DRAV.INI
// says TERMINAL_SERVICES=S.
QString camIniUsuario(const QString &arqIni = QStringLiteral("DRAV.INI"), bool substituir = false);

// The configuration file `arqIni` in `pasta` (with its final separator),
// found without regard to case as the accounting product found it; the
// composed name when there is none. Native, ready to open.
QString arquivoIni(const QString &pasta, const QString &arqIni = QStringLiteral("DRAV.INI"));

// The working year of the [DRAV] key "Ano" as a number: EConvertError for a
// text that is not a number, and for a year outside 1900..9999 (naming the
// key).
int anoConfigurado(const QString &ano);

// Value of a [DRAV] key of the configuration file found by camIniUsuario.
QString lerDrav(const QString &key, const QString &def = QString());

// Path of a kind code ("B", "BA", "BA3", "D", "TD", "TB", ...). Throws
// EConvertError for a year that is not a number and EInOutError when a
// folder it must create cannot be made.
QString CaminhoDB(const QString &Tipo);

// True when the database file `Caminho` in the folder of kind `Tipo` (its
// first "D" read as "B") opens. Never throws.
bool StatusConexao(const QString &Caminho, const QString &Tipo);

// The client-context filter of the client parameters (empty while the
// main data module does not exist; always empty without a client context).
QString FiltraDB(const QString &ALIAS, const QString &TPFILTRO);

// Environment variable, empty when not set.
QString GetEnvVarValue(const QString &VarName);

// Default working directory of the accounting product on this system.
QString defaultDiretorioServidor();
