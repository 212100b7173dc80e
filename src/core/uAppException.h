#pragma once
// Turns the technical texts of failures into Portuguese messages for the
// accounting staff: the application's exception handler and the error
// reporter of the editing forms.
#include <QApplication>
#include <QString>
#include <exception>
#include <optional>
#include <vector>

namespace db {
class Connection;
}
class EReconcileError;

// One message box: caption, text and icon ("information", "warning", "error").
struct MensagemErro {
    QString caption;
    QString text;
    enum Icone { Informacao, Aviso, Erro } icon = Informacao;
    bool reconectar = false;  // reopen the main connection after showing it
    bool operator==(const MensagemErro &) const = default;
};

// A message that shows the database engine's own text: the user's
// sentences first, then, as the last paragraph, the engine's text under a
// label that tells the user it is for support (the engine speaks English).
// The engine's line feeds become the box's line breaks. Without an engine
// text the message stays as it is, with no label.
QString comTextoDoBanco(const QString &mensagem, const QString &textoDoBanco);
// A message followed by why the database refused rows: the program's own
// sentences, each once and on a line of its own, then the database's
// texts, each once, in the paragraph for support.
QString comRecusas(const QString &mensagem, const std::vector<EReconcileError> &recusas);

// The message for an exception, nothing when it must stay silent.
std::optional<MensagemErro> mensagemAppException(const std::exception &E);
// The message for a status code of the database client library.
MensagemErro TrataErroIB(long long code, const QString &message);
// The application's exception handler: shows the message, reconnects after a
// lost connection.
void AppException(const std::exception &E);

// The connection to reopen after "UNABLE TO COMPLETE" (the main one).
extern db::Connection *ConexaoReconectar;

// Reports a failure of an editing form's save, edit or delete with the
// messages that match it; always true.
bool Tratar_Erro(const QString &Msg);

// Asks the program to end at the next turn of its event loop (also when
// asked before the loop runs).
void Application_Terminate();
bool Application_Terminated();
void resetApplicationTerminated();  // tests: a fresh start

// The program's application object: every exception that reaches the event
// loop goes to AppException.
class TApplication : public QApplication {
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
