#pragma once
// The error log's files, its viewer items and its printable report.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMenu;
class QPagedPaintDevice;
class TClientDataSet;

// One item of the main window's "Log de Erros" menu.
struct ItemLog {
    const char *caption;
    const char *arquivo;
    const char *final;  // ending of the message for a log without rows
};
extern const ItemLog kItensLog[9];

// Appends one finding to DM_TCE's error log with the current date and time.
void AdicionaLog(const QString &arquivo, int linha, const QString &descricao, const QString &resolver);
// Writes DM_TCE's error log to the module's file in the data folder.
void SalvaLogErros(const QString &arquivo);

// What the menu item of a module does: loads its last log and prints it, or
// says why not.
void MostraLogModulo(const QString &arquivo, const QString &final);
void PreenchePopLog(QMenu *menu);

// The report of a loaded error log.
struct RelLogErros {
    QString cliente, endereco, cnpj;
    QByteArray logo;  // picture of the client, may be empty
    struct Achado {
        QString descricao, resolver;
        QString dataHora;  // "DATA HORA" of the row the finding came from
    };
    struct Linha {
        int linha = 0;
        std::vector<Achado> achados;
    };
    struct Arquivo {
        QString nome;
        std::vector<Linha> linhas;
    };
    std::vector<Arquivo> arquivos;

    // Groups the rows of a log dataset by file, record and text, in the
    // order they were written.
    static RelLogErros monta(TClientDataSet &log);
    // Draws the pages (A4 portrait, margins 6.35 mm); the number of pages.
    // Each page's header carries the generation date and time of the first
    // row it prints; `datasPorPagina` receives them.
    int imprime(QPagedPaintDevice *device, QStringList *datasPorPagina = nullptr) const;
};

// Shows the report; tests replace it to look at what would be shown.
extern std::function<void(const RelLogErros &)> visualizaRelatorio;
