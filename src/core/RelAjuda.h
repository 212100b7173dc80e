#pragma once
// The printable help page that several forms fill and show (a title, the
// text and a closing note under the client's header), and the pieces every
// printed page of the program shares: the client's header and the preview.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPrinter;

// The client row and picture that head the printed pages; empty texts when
// the database cannot give them (a page without a header is still a page).
struct CabecalhoCliente {
    QString cliente, endereco, cnpj;
    QByteArray logo;
    static CabecalhoCliente le();
};

// Shows the pages `desenha` draws in a maximised preview at 80 %.
void mostraPrevia(const QString &objeto, const QString &titulo, const std::function<void(QPrinter *)> &desenha);

struct RelAjuda {
    CabecalhoCliente cabecalho;
    QString LblForm;              // the page's title
    QStringList LblMemo;          // the text, a line each
    QStringList LblImportante;    // printed below the text
    // Draws the pages (A4 portrait); the number of pages.
    int imprime(QPagedPaintDevice *device) const;
};

// Prints the help page through the preview; tests replace it to look at
// what would be shown.
extern std::function<void(const RelAjuda &)> visualizaAjuda;
