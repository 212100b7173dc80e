#pragma once
// What the program adds to a municipality's accounting database for itself:
// the database belongs to the accounting product, which knows nothing of
// these objects, so the program creates each one that is missing when it
// starts (and again when a run needs one). This list is the only place
// their definitions live: the program, the test databases and the demo
// maker all create them from here.
#include "platform/db/Database.h"

#include <QString>
#include <vector>

struct ObjetoProprio {
    enum class Tipo { Tabela, Indice, Gerador, Gatilho };
    Tipo tipo;
    QString nome;
    // An index's or a trigger's table; an index's first column: an index
    // of the product's own on that column serves as well, so none is added
    // beside it.
    QString tabela, coluna;
    QString ddl;
    // What it is for, and what goes wrong without it, as the messages say.
    QString finalidade, semEle;
};

// The program's own objects, in the order they are created.
const std::vector<ObjetoProprio> &objetosProprios();
// The own object named `nome` (a programming error when there is none).
const ObjetoProprio &objetoProprio(const QString &nome);

// The own objects the database lacks, read from its system tables in one
// statement.
std::vector<const ObjetoProprio *> objetosFaltantes(db::Connection &c);

struct FalhaObjeto {
    const ObjetoProprio *objeto;
    QString motivo;        // why, in Portuguese
    QString textoDoBanco;  // the engine's text, when the why is only that, for support
};

// Creates `quais`, each in a transaction of its own. One that another
// station created meanwhile counts as created. Returns the ones that could
// not be created, with why; touches nothing else and shows nothing.
std::vector<FalhaObjeto> criaObjetos(db::Connection &c, const std::vector<const ObjetoProprio *> &quais);
// Every missing own object created; what could not be.
std::vector<FalhaObjeto> criaObjetosFaltantes(db::Connection &c);

// The message that names each object that could not be created and why,
// and what that means for the user.
QString textoFalhaObjetos(const std::vector<FalhaObjeto> &falhas);

// At start-up, on the working year's database once connected: a look at the
// system tables, the missing objects created and one warning naming those
// that could not be.
void preparaObjetosProprios(db::Connection &c);

// Before a run that needs the table `nome`: empty when it is there or could
// be created now; else the message to refuse the run with.
QString faltaObjetoParaExecucao(db::Connection &c, const QString &nome);
// The same before other work: `naoPode` says what cannot be done ("A
// geração dos arquivos não pode ser feita"), `nadaFeito` what was left as
// it was.
QString faltaObjetoPara(db::Connection &c, const QString &nome, const QString &naoPode, const QString &nadaFeito);
