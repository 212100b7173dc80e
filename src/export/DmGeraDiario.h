#pragma once
// The daily package: the layout files of one entity for a range of days, in
// four groups (registers, planning, accounting, tenders), each group with
// its error log and a status in the dialog's list. The files are written by
// the monthly export's framework (TDmGerar: file, formatter, checks, log,
// stop flag, sent flags) from layout descriptions; a layout shared with the
// monthly run is the monthly description, with a variant where the daily
// file differs. The package makes no archive; its rows are marked sent in
// one transaction once every selected file was written without findings.
//
// A group's layouts are given by the layout files at start-up
// (registraLayoutsDiario), each named as its file; a layout of the group's
// table that no file gives yet is passed over.
#include "core/Aguarde.h"
#include "export/DmGeraArquivos.h"
#include "export/Modulos.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

// A layout of a group and the box that selects it.
struct ItemDiario {
    QString layout;  // its file's name without ".txt"
    QString caixa;   // "CkPessoaAM"
};

struct GrupoDiario {
    // Routine, title in the group list, error log and the layouts built,
    // in the group's order; the layouts' files carry the title as their
    // module text.
    ModuloExportacao modulo;
    QString caixa;                  // the group's box, "CkTabCad"
    std::vector<ItemDiario> itens;  // every layout of the group, in run order
};

// The four groups in run order: "GERA_CADASTRO", "GERA_PLANEJAMENTO",
// "GERA_CONTABIL", "GERA_LICITACAO".
const std::vector<GrupoDiario> &gruposDiario();
// Gives a group its layouts (replacing any given before), placed in the
// group's order; a layout the group does not list raises
// std::invalid_argument.
void registraLayoutsDiario(const QString &rotina, std::vector<LayoutDescrito> layouts);

// How a press of the generate button ended; the messages were shown.
enum class FimDiario {
    Recusada,       // nothing ran: no entity, a bad date or range, no tender to re-send, ...
    Concluida,      // every file written, nothing found, the rows marked sent
    ComErros,       // findings: nothing marked sent
    Cancelada,      // stopped by the user: nothing marked sent
    FalhaMarcacao,  // the sent flags could not be applied: nothing marked sent
};

class TDmEmpenhosWeb : public QObject {
public:
    explicit TDmEmpenhosWeb(QObject *owner = nullptr);
    ~TDmEmpenhosWeb() override;
    TDmEmpenhosWeb(const TDmEmpenhosWeb &) = delete;
    TDmEmpenhosWeb &operator=(const TDmEmpenhosWeb &) = delete;

    // The writer framework the layouts are written with; its fields carry
    // the run (entity, days, tender list, stop flag).
    TDmGerar &Gerador() { return *gerador_; }

    // ---- the run's state
    bool Errado = false;  // a check found something in this run
    QDate _INI, _FIM;
    QString _EdPasta;
    int contador = 0;  // layouts of the group in progress that were selected and written
    // Court code of the executive entity, as the dialog's entity list found it.
    QString IDPESSOA_EXECUTORA;
    bool REENVIO = false;  // package "REENVIO DE LICITAÇÃO": the tender group alone
    // After a run that did not end whole: rows were waiting to be marked
    // sent and stay unsent.
    bool NaoMarcados = false;

    // ---- the dialog's controls, through the control bridge only
    QHash<QString, QPointer<QObject>> Tela;  // the boxes, by name
    QPointer<QObject> Memo;                  // the SQL page

    // The group list: STATUS (1 written, 2 with findings, 3 not generated),
    // DESCRICAO; a row per group run.
    TClientDataSet CdsLista{QStringLiteral("CdsLista")};
    TProgresso _Aguarde;

    // The run: entity item index and text ("001 - NAME"), output folder,
    // start and end dates as typed (dd/mm/yyyy). Refuses, with a message and
    // before anything runs, a missing entity, an empty date, a text that is
    // not a date and a start after the end.
    FimDiario _Gerar(int IndexCbEntidade, const QString &Entidade, const QString &local, const QString &Dtini,
                     const QString &fim);

    void GERA_CADASTRO();
    void GERA_PLANEJAMENTO();
    void GERA_CONTABIL();
    void GERA_LICITACAO();

    // Every layout box of a group ticked or not.
    void _Marcar_TabCad(bool CkTabCad);
    void _Marcar_PlanOrc(bool CkPlanOrc);
    void _Marcar_Contabil(bool CkContabil);
    void _Marcar_Licitacoes(bool CkLicitacoes);

private:
    void executaGrupo(const QString &rotina);
    void marcaGrupo(const QString &rotina, bool marca);
    bool marcada(const QString &caixa);
    void aviso(const QString &texto);

    std::unique_ptr<TDmGerar> gerador_;
};
