#pragma once
// The default funding-source seeder: empties the six tables of the court's
// funding sources (origins, applications, breakdowns, details, sources and
// their admitted combinations) and fills them again with the codes valid
// for the working year. The relations of application codes store the row
// number of a combination, so every run gives each combination the same
// number. One transaction: a run that fails leaves the tables as they were.
#include <QObject>
#include <QString>
#include <array>
#include <vector>

// A code and its name, of one of the four part tables.
struct CodigoNome {
    QString codigo, nome;
};
struct FontePadrao {
    QString fonte, nome, permDesdobr;
};
// A combination: the source, then its origin, application, breakdown and
// detail codes; its number is its position from 1.
using AssociaFonte = std::array<QString, 5>;

// The rows of the working year `ano`, in insertion order.
struct TabelasFontes {
    std::vector<CodigoNome> origens, aplicacoes, desdobramentos, detalhamentos;
    std::vector<FontePadrao> fontes;
    std::vector<AssociaFonte> associacoes;
};
TabelasFontes tabelasFontes(int ano);

class TDmFontePadraoAtualizar : public QObject {
public:
    explicit TDmFontePadraoAtualizar(QObject *owner = nullptr);
    ~TDmFontePadraoAtualizar() override;

    // Runs one statement through the data module's statement query.
    void ExecSQL(const QString &sql);
    // The seeding, with its own messages: "Fim da atualização de fontes do
    // VESPRA" after the commit, "O seguinte erro ocorreu:" and the reason
    // after a failure, which rolls the whole run back.
    void ExecutarScripts();

    // How long a run tries again while another station holds the tables.
    int EsperaBloqueioMs = 10000;
};

// The program's instance, made after the main window; null before.
extern TDmFontePadraoAtualizar *DmFontePadraoAtualizar;

// The seeding through the program's instance, or through one made for the
// run when there is none (start-up before it, a form shown on its own).
void atualizaFontesPadrao();
