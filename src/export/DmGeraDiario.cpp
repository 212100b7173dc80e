/*
 * The daily package's runner. A static table holds four groups, each with its dispatcher name,
 * title, log file, group box and layout/box pairs; registraLayoutsDiario places the layout
 * descriptions into it in the group's item order. _Gerar checks the dialog's input, asks before
 * replacing earlier files, builds ParametrosExecucao from the boxes, starts the TDmGerar run,
 * calls the group dispatchers and ends with FinalizaSemPacote and a message. Each group goes
 * through executaGrupo, where TDmGerar::ExecutaModulo writes the layouts and a status row is
 * appended to CdsLista.
 */
#include "export/DmGeraDiario.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "core/uAppException.h"
#include "platform/io/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QScopeGuard>
#include <stdexcept>

namespace {
// A function-local static is built on the first call and changed in place by
// registraLayoutsDiario, so registered layouts stay for every later run.
std::vector<GrupoDiario> &grupos()
{
    // Builds a group from UTF-8 literals; its modulo.layouts stays empty until the group's layouts
    // are registered.
    auto grupo = [](const char *rotina, const char *titulo, const char *log, const char *caixa,
                    std::vector<ItemDiario> itens) {
        GrupoDiario g;
        g.modulo.dispatcher = QString::fromUtf8(rotina);
        g.modulo.texto = QString::fromUtf8(titulo);
        g.modulo.log = QString::fromUtf8(log);
        g.caixa = QString::fromUtf8(caixa);
        g.itens = std::move(itens);
        return g;
    };
    static std::vector<GrupoDiario> g = {
        grupo("GERA_CADASTRO", "Tabelas Cadastrais", "ERROLOG_CAD.XML", "CkTabCad",
              {{"PessoaAM", "CkPessoaAM"},
               {"LeiAto", "CkLeiAto"},
               {"InexistenciaDocumentoPessoa", "CkInexDocPessoa"}}),
        grupo("GERA_PLANEJAMENTO", "Módulo Planejamento", "ERROLOG_PLA.XML", "CkPlanOrc",
              {{"FonteReceita", "CkFonteReceita"},
               {"ConsolidacaoLOA", "CkConsLOA"},
               {"Orgao", "CkOrgao"},
               {"Unidade", "CkUnidade"},
               {"ProgramaLOA", "CkProgramaLOA"},
               {"ProjetoAtividade", "CkProjAtividade"},
               {"PlanoDespOrcamentaria", "CkPlanDespOrc"},
               {"PrevisaoInicialDespesa", "CkPrevInicialDesp"},
               {"AtualizacaoPrevisaoDespesa", "CkAtualPrevDesp"},
               {"LeiCreditoAdicional", "CkLeiCreditoAd"},
               {"AtoAlteracaoOrcamentaria", "CkAtoAltOrc"},
               {"AlteracaoOrcamentaria", "CkAltOrc"},
               {"AutorizacaoCreditoAdicional", "CkAutCrAd"},
               {"ExclusaoCreditoAdicional", "CkExclusaoCrAd"}}),
        grupo("GERA_CONTABIL", "Módulo Contábil", "ERROLOG_CON.XML", "CkContabil",
              {{"Empenho", "CkEmpenho"}, {"DetalheEmpenho", "CkDetEmp"}}),
        grupo("GERA_LICITACAO", "Módulo Licitação", "ERROLOG_LIC.XML", "CkLicitacoes",
              {{"NumeroLicitacao", "CkNumLicit"},
               {"Licitacao", "CkLicitacao"},
               {"DescarteLicitacao", "CkDescarteLicitacao"}}),
    };
    return g;
}

// A linear search by dispatcher name that returns a reference into the static table, so callers
// may change the group. An unknown name throws std::invalid_argument; the monthly spelling
// "GERA_CADASTROS" is one such name.
GrupoDiario &grupo(const QString &rotina)
{
    for (GrupoDiario &g : grupos())
        if (g.modulo.dispatcher == rotina)
            return g;
    throw std::invalid_argument("unknown daily group");
}

// A date as the dialog's edits write it; invalid when the text is none.
QDate leData(const QString &texto)
{
    const QString t = texto.trimmed();
    // The padded format is tried first; a text whose day and month have one digit each fails it
    // and is read by the unpadded one.
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    // An empty or unreadable text gives an invalid date, which _Gerar reports as not a date.
    return QDate();
}
}  // namespace

const std::vector<GrupoDiario> &gruposDiario()
{
    return grupos();
}

// For each item of the group, in the group's order, the first layout with that name gets the group
// title as its module text and is moved into the ordered list.
void registraLayoutsDiario(const QString &rotina, std::vector<LayoutDescrito> layouts)
{
    GrupoDiario &g = grupo(rotina);
    std::vector<LayoutDescrito> ordenados;
    for (const ItemDiario &item : g.itens)
        for (LayoutDescrito &l : layouts)
            if (l.nome == item.layout) {
                l.modulo = g.modulo.texto;
                ordenados.push_back(std::move(l));
                // Clearing the name marks the entry as taken, so the check below skips it. With
                // two layouts of one name, only the first is taken and the second still throws.
                l.nome.clear();
                break;
            }
    // A layout still named was not listed by the group. The throw comes before the assignment, so
    // the earlier registration stays. A listed item with no layout is simply absent.
    for (const LayoutDescrito &l : layouts)
        if (!l.nome.isEmpty())
            throw std::invalid_argument("layout " + l.nome.toStdString() + " is not in the daily group");
    g.modulo.layouts = std::move(ordenados);
}

// The group list has STATUS and a 30-character DESCRICAO. The generator is owned here, and its
// progress callback is routed through this object's own.
TDmEmpenhosWeb::TDmEmpenhosWeb(QObject *owner) : QObject(owner), gerador_(std::make_unique<TDmGerar>())
{
    CdsLista.FieldDefs.Clear();
    CdsLista.FieldDefs.Add(QStringLiteral("STATUS"), ftInteger);
    CdsLista.FieldDefs.Add(QStringLiteral("DESCRICAO"), ftString, 30);
    CdsLista.CreateDataSet();
    CdsLista.EmptyDataSet();

    // The writers open their progress window with the file's name as title.
    gerador_->_Aguarde = [this](const QString &comando, const QString &aviso, const QString &titulo, int qtde) {
        // With no dialog callback, every progress command is dropped.
        if (!_Aguarde)
            return;
        // CRIAR ignores the writer's notice and titles the window with the current layout file
        // name in ARQ.
        if (comando == QLatin1String("CRIAR"))
            _Aguarde(comando, QString(), QStringLiteral("Aguarde: Gerando arquivo ") + gerador_->ARQ, qtde);
        else
            _Aguarde(comando, aviso, titulo, qtde);
    };
}

TDmEmpenhosWeb::~TDmEmpenhosWeb() = default;

void TDmEmpenhosWeb::aviso(const QString &texto)
{
    uniShowMessage(texto, ui::mtWarning);
}

// A box name missing from Tela yields a null pointer from QHash::value, handed to GerenciaObjeto
// as it stands.
bool TDmEmpenhosWeb::marcada(const QString &caixa)
{
    return gerador_->GerenciaObjeto(QStringLiteral("CHECKBOX"), QStringLiteral("PEGA_CHECKED"), Tela.value(caixa))
        .toBool();
}

// Ticks or unticks every item box of the group; the group's own box is not touched.
void TDmEmpenhosWeb::marcaGrupo(const QString &rotina, bool marca)
{
    for (const ItemDiario &item : grupo(rotina).itens)
        gerador_->GerenciaObjeto(QStringLiteral("CHECKBOX"), QStringLiteral("MARCAR"), Tela.value(item.caixa), marca);
}

void TDmEmpenhosWeb::_Marcar_TabCad(bool CkTabCad) { marcaGrupo(QStringLiteral("GERA_CADASTRO"), CkTabCad); }
void TDmEmpenhosWeb::_Marcar_PlanOrc(bool CkPlanOrc) { marcaGrupo(QStringLiteral("GERA_PLANEJAMENTO"), CkPlanOrc); }
void TDmEmpenhosWeb::_Marcar_Contabil(bool CkContabil) { marcaGrupo(QStringLiteral("GERA_CONTABIL"), CkContabil); }
void TDmEmpenhosWeb::_Marcar_Licitacoes(bool CkLicitacoes)
{
    marcaGrupo(QStringLiteral("GERA_LICITACAO"), CkLicitacoes);
}

void TDmEmpenhosWeb::GERA_CADASTRO() { executaGrupo(QStringLiteral("GERA_CADASTRO")); }
void TDmEmpenhosWeb::GERA_PLANEJAMENTO() { executaGrupo(QStringLiteral("GERA_PLANEJAMENTO")); }
void TDmEmpenhosWeb::GERA_CONTABIL() { executaGrupo(QStringLiteral("GERA_CONTABIL")); }
void TDmEmpenhosWeb::GERA_LICITACAO() { executaGrupo(QStringLiteral("GERA_LICITACAO")); }

void TDmEmpenhosWeb::executaGrupo(const QString &rotina)
{
    TDmGerar &g = *gerador_;
    // A stop asked for in an earlier group skips this one entirely, adding no list row.
    if (g.PararProgresso)
        return;
    const GrupoDiario &grupo = ::grupo(rotina);
    // Counts the registered layouts the selection writes, before anything is written; an item with
    // no registered layout is not counted.
    contador = 0;
    for (const LayoutDescrito &l : grupo.modulo.layouts)
        if (g.Selecionado(l.nome))
            ++contador;
    // Empties the log, writes the selected layouts and saves the log; a
    // stop leaves the log file as the last whole run wrote it.
    g.ExecutaModulo(grupo.modulo);
    // A stop during the group adds no row for it.
    if (g.PararProgresso)
        return;
    const bool achados = DM_TCE->CdsLogErros.Active() && DM_TCE->CdsLogErros.RecordCount() > 0;
    CdsLista.Append();
    CdsLista.FieldByName(QStringLiteral("DESCRICAO"))->setAsString(grupo.modulo.texto);
    // 3 when no layout was selected, 2 when the error log holds rows, otherwise 1. For example,
    // two selected layouts and an empty log give 1.
    CdsLista.FieldByName(QStringLiteral("STATUS"))->setAsInteger(contador <= 0 ? 3 : achados ? 2 : 1);
    CdsLista.Post();
    g.Aguarde(QStringLiteral("DESTRUIR"));
}

FimDiario TDmEmpenhosWeb::_Gerar(int IndexCbEntidade, const QString &Entidade, const QString &local,
                                 const QString &Dtini, const QString &fim)
{
    TDmGerar &g = *gerador_;
    NaoMarcados = false;
    // The list is created when closed and always emptied, so each press starts with no group rows.
    if (!CdsLista.Active())
        CdsLista.CreateDataSet();
    CdsLista.EmptyDataSet();

    if (IndexCbEntidade < 0) {
        aviso(QStringLiteral("Selecione uma Entidade."));
        return FimDiario::Recusada;
    }
    if (DATAVAZIA(Dtini)) {
        aviso(QStringLiteral("Digite a Data Inicial."));
        return FimDiario::Recusada;
    }
    if (DATAVAZIA(fim)) {
        aviso(QStringLiteral("Digite a Data Final."));
        return FimDiario::Recusada;
    }
    const QDate inicio = leData(Dtini), termino = leData(fim);
    if (!inicio.isValid()) {
        aviso(QStringLiteral("A Data Inicial \"") + Dtini.trimmed() + QStringLiteral("\" não é uma data válida."));
        return FimDiario::Recusada;
    }
    if (!termino.isValid()) {
        aviso(QStringLiteral("A Data Final \"") + fim.trimmed() + QStringLiteral("\" não é uma data válida."));
        return FimDiario::Recusada;
    }
    // Equal dates pass: a single-day package is allowed.
    if (inicio > termino) {
        aviso(QStringLiteral("A Data Inicial não pode ser posterior à Data Final."));
        return FimDiario::Recusada;
    }
    // Without a folder the files would land wherever the program was
    // started from.
    if (local.trimmed().isEmpty()) {
        aviso(QStringLiteral("Informe a pasta onde os arquivos serão salvos."));
        return FimDiario::Recusada;
    }
    // Reset only once the input passed, so a refused press keeps the last run's value.
    Errado = false;

    // The selection as the boxes stand; the tender list of the start
    // date's month; the entity held for this station until the end.
    ParametrosExecucao p;
    // The entity text is "001 - NAME": the first three characters are the code, and from the
    // seventh on is the name passed below.
    p.entidade = Entidade.left(3);
    // The tender list follows the start date's month, even when the range crosses into another
    // month.
    p.mes = inicio.month();
    p.reenvio = REENVIO;
    p.pasta = local;
    // Every item of every group, registered or not, in table order, with its box's state.
    for (const GrupoDiario &grupo : grupos())
        for (const ItemDiario &item : grupo.itens)
            p.selecao.emplace_back(item.layout, marcada(item.caixa));
    // An earlier package in the folder: its files are replaced only when
    // the user says so, as the monthly run asks before replacing an archive
    // (the earlier package's rows stay marked sent, and its files would be
    // lost without a word).
    QStringList existentes;
    const QString pasta = TDmGerar::pastaDe(local);
    for (const auto &[layout, gerar] : p.selecao)
        if (gerar && QFile::exists(nativePath(pasta + layout + QStringLiteral(".txt"))))
            existentes << layout + QStringLiteral(".txt");
    // Any answer but Yes refuses before the run starts, so no entity is held and no file is
    // touched.
    if (!existentes.isEmpty() &&
        ui::MessageDlg(QStringLiteral("Substituir os Arquivos Existentes do pacote anterior em ") + displayPath(pasta) +
                           QStringLiteral("?\r") + existentes.join(QStringLiteral(", ")),
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}, ui::mbYes) != ui::mrYes)
        return FimDiario::Recusada;
    g.Tela.MEMO = Memo;
    const InicioExecucao comeco = g.IniciaExecucao(p);
    if (comeco != InicioExecucao::Pronta) {
        // A start cancelled while it waited gives an empty text, and no message is shown.
        const QString texto = g.TextoDoInicio(comeco, Entidade.mid(6));
        if (!texto.isEmpty())
            aviso(texto);
        return FimDiario::Recusada;
    }
    _INI = inicio;
    _FIM = termino;
    _EdPasta = local;
    g.DataInicial = inicio;
    g.DataFinal = termino;
    // The dialog's executor code replaces the generator's only when the dialog found one.
    if (!IDPESSOA_EXECUTORA.isEmpty())
        g.IDPESSOA_EXECUTORA = IDPESSOA_EXECUTORA;

    try {
        // The checks that compare with today compare every row with the
        // run's start.
        const AgoraDaExecucao agora;
        // A re-sending package writes the tender group alone.
        if (REENVIO) {
            GERA_LICITACAO();
        } else {
            GERA_CADASTRO();
            GERA_PLANEJAMENTO();
            GERA_CONTABIL();
            GERA_LICITACAO();
        }
    } catch (...) {
        // The error reaches the caller; nothing of this run is marked sent.
        NaoMarcados = g.DescartaExecucao();
        throw;
    }
    // Read before finishing, from the checks the groups ran.
    Errado = g.ExisteErro;

    const FimExecucao resultado = g.FinalizaSemPacote();
    // Nothing of a package that did not end whole is marked sent: the user
    // is told so when rows were waiting to be marked.
    NaoMarcados = resultado.naoMarcados;
    // The unsent-rows sentence goes on its own line after the situation's message.
    const QString naoMarcados = NaoMarcados ? QLatin1Char('\r') + kRegistrosNaoMarcados : QString();
    FimDiario situacao = FimDiario::Concluida;
    switch (resultado.situacao) {
    case FimExecucao::Cancelada:
        aviso(QStringLiteral("Geração dos arquivos cancelada.") + naoMarcados);
        situacao = FimDiario::Cancelada;
        break;
    case FimExecucao::ComErros:
        aviso(QStringLiteral("Arquivo gerado com erro! ") + QLatin1Char('\r') +
              QStringLiteral("Verifique o relatório de Log de erros.") + naoMarcados);
        situacao = FimDiario::ComErros;
        break;
    case FimExecucao::FalhaMarcacao:
        aviso(comTextoDoBanco(resultado.falha + naoMarcados, resultado.textoDoBanco));
        situacao = FimDiario::FalhaMarcacao;
        break;
    // Every other situation, Concluida among them, shows the success message and returns
    // Concluida.
    default:
        aviso(QStringLiteral("Arquivos gerados com sucesso."));
        break;
    }
    DM_TCE->_ProcessarMensagens();
    return situacao;
}
