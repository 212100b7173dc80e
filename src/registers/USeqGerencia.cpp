/*
 * Builds the sequence ledger manager: three grids over the data module's datasets (entities,
 * ledger keys, ledger rows) and a lock label fed by a TDmAtualiza. FormCreate reads the working
 * year and taxpayer number from the client record, lists the entities from TABEMPRESA, moves to
 * the program's own entity, fills the keys, opens the ledger, runs the refresh once as the
 * start-up pass, then filters. After that, scrolling the entity or key dataset refilters the
 * ledger grid; carregando_ keeps those scroll handlers silent until FormCreate has loaded
 * everything. BtnAtuClick copies IDPESSOA, MEXER and CRIANDOFORM into the data module before each
 * refresh.
 */
#include "registers/USeqGerencia.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Concorrencia.h"
#include "core/Funcoes.h"
#include "core/uAppException.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"
#include "sequencing/UDmAtualiza.h"
#include "sequencing/UDmSeqGerencia.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
// Strips dots, dashes and slashes so that taxpayer numbers typed in different formats compare
// equal, e.g. "1.2/3-4" gives "1234"; s is taken by value, so the caller's string is left as it
// was.
QString semPontuacao(QString s)
{
    return s.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}
}  // namespace

// trava_ is built here, before the body runs, because the body hands it the lock label.
TFrmSeqGerencia::TFrmSeqGerencia(QWidget *parent) : QDialog(parent), trava_(std::make_unique<TDmAtualiza>())
{
    setObjectName(QStringLiteral("FrmSeqGerencia"));
    setFixedSize(532, 572);
    // The data module exists before any grid is pointed at its datasets.
    _DMSeqGerencia = std::make_unique<TDmSeqGerencia>();
    TDmSeqGerencia &dm = *_DMSeqGerencia;

    auto *col = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("GERENCIADOR DE SEQUÊNCIAS DO VESPRA."), this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    titulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: qlineargradient(x1:0, y1:0, "
                                         "x2:1, y2:0, stop:0 rgb(0, 64, 64), stop:1 black); padding: 6px;"));
    col->addWidget(titulo);
    // With autoDefault off, none of these buttons becomes the dialog's default when focused, so
    // Enter inside a grid is not taken as a click.
    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new TBitBtn(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setAutoDefault(false);
        return b;
    };
    auto *barra = new QHBoxLayout;
    BtnAtu = botao("BtnAtu", QStringLiteral("&Atualizar Dados"));
    BtnLoc = botao("BtnLoc", QStringLiteral("Pesquisar"));
    // The filter is run from the scroll handlers and from FormCreate; the hidden button only keeps
    // the slot reachable.
    BtnLoc->setVisible(false);
    barra->addWidget(BtnAtu);
    barra->addWidget(BtnLoc);
    barra->addStretch(1);
    col->addLayout(barra);

    auto *meio = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    GridEnt = new TDBGrid(this);
    GridEnt->setObjectName(QStringLiteral("GridEnt"));
    GridEnt->setReadOnly(true);
    GridEnt->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridEnt->setDataSource(&dm.CdsEnt);
    GridEnt->setColumns({{QStringLiteral("Empresa"), QStringLiteral("Empresa")},
                         {QStringLiteral("IdPessoa"), QStringLiteral("Ent. TCE")},
                         {QStringLiteral("NomeEnt"), QStringLiteral("Nome da Entidade")}});
    listraGrade(GridEnt, parVerde(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    GridTabela = new TDBGrid(this);
    GridTabela->setObjectName(QStringLiteral("GridTabela"));
    GridTabela->setReadOnly(true);
    GridTabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTabela->setDataSource(&dm.CdsTabela);
    GridTabela->setColumns({{QStringLiteral("Tabela"), QStringLiteral("Tabela")}});
    listraGrade(GridTabela, parVerde(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    esquerda->addWidget(GridEnt, 1);
    esquerda->addWidget(GridTabela, 2);
    meio->addLayout(esquerda, 3);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&dm.CdsSeq);
    Grid->setColumns({{QStringLiteral("ULTSEQ"), QStringLiteral("Último Seq.")},
                      {QStringLiteral("MES"), QStringLiteral("Mês Ref."), 0, true}});
    listraGrade(Grid, parVerde(), SelecaoLaranja, RegraSelecao::Celula);
    colunasTeal(Grid, 1);  // the month, which is never typed into
    meio->addWidget(Grid, 2);
    col->addLayout(meio, 1);

    auto *rodape = new QHBoxLayout;
    LblTravaDiario = new QLabel(this);
    LblTravaDiario->setObjectName(QStringLiteral("LblTravaDiario"));
    LblTravaDiario->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: rgb(0, 64, 64);"));
    // The lock helper writes its status text into this label.
    trava_->Tela.lbTravaDiario = LblTravaDiario;
    rodape->addWidget(LblTravaDiario, 1);
    btnOK = botao("btnOK", QStringLiteral("&Salvar"));
    BtnCancel = botao("BtnCancel", QStringLiteral("Cancela&r"));
    RzBitBtn2 = botao("RzBitBtn2", QStringLiteral("Fechar"));
    rodape->addWidget(btnOK);
    rodape->addWidget(BtnCancel);
    rodape->addWidget(RzBitBtn2);
    col->addLayout(rodape);

    connect(BtnAtu, &QPushButton::clicked, this, &TFrmSeqGerencia::BtnAtuClick);
    connect(BtnLoc, &QPushButton::clicked, this, &TFrmSeqGerencia::BtnLocClick);
    connect(btnOK, &QPushButton::clicked, this, &TFrmSeqGerencia::btnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmSeqGerencia::BtnCancelClick);
    // Closing goes through reject and saves nothing; unsaved corrections are dropped.
    connect(RzBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Each entity scroll reloads the lock label and refilters through DsEntDataChange, which
    // ignores scrolls until loading is done.
    dm.CdsEnt.AfterScroll = [this](TClientDataSet &) { DsEntDataChange(); };
    // A sequence is a count: a negative or a broken number would make the
    // next update number from it.
    dm.CdsSeq.AfterOpen = [ant = dm.CdsSeq.AfterOpen](TClientDataSet &ds) {
        if (ant)
            ant(ds);
        ds.FieldByName(QStringLiteral("ULTSEQ"))->OnValidate = [](TField &f) {
            exigeDigitos(f, QStringLiteral("Último Seq."));
        };
    };
    // A new key refilters the ledger, but only once FormCreate has cleared carregando_.
    dm.CdsTabela.AfterScroll = [this](TClientDataSet &) {
        if (!carregando_)
            BtnLocClick();
    };

    // Runs last, when every handler is wired; carregando_ is still true here, so the scrolls
    // caused by loading do not refilter.
    FormCreate();
}

TFrmSeqGerencia::~TFrmSeqGerencia()
{
    // The grids let go of the datasets before the data module goes.
    for (TDBGrid *g : {GridEnt, GridTabela, Grid})
        g->setDataSource(nullptr);
}

void TFrmSeqGerencia::FormCreate()
{
    TDmSeqGerencia &dm = *_DMSeqGerencia;
    // The shared client dataset is opened only when needed and is closed again only if it was
    // closed before, so other users of it find it as they left it.
    const bool aberto = DM->CdsCliente.Active();
    if (!aberto)
        DM->CdsCliente.Open();
    MEXER = DM->CdsCliente.FieldByName(QStringLiteral("MEXER"))->AsString();
    const QString cgc = semPontuacao(DM->CdsCliente.FieldByName(QStringLiteral("CGC"))->AsString());
    if (!aberto)
        DM->CdsCliente.Close();

    dm.CdsEnt.Close();
    // The entity list is rebuilt in memory from scratch on each creation.
    dm.CdsEnt.CreateDataSet();
    dm.CdsAux.Close();
    dm.CdsAux.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA"));
    dm.CdsAux.Open();
    for (dm.CdsAux.First(); !dm.CdsAux.Eof(); dm.CdsAux.Next()) {
        auto campo = [&dm](const char *n) { return dm.CdsAux.FieldByName(QLatin1String(n)); };
        if (campo("CODAUDESP")->AsString().trimmed().isEmpty()) {
            // The list stops here: no keys, no refresh, no filter.
            AvisoEntidadeSemCodigoTCE(campo("NOME")->AsString());
            return;
        }
        // Values are appended by position: name, court code, company, taxpayer number, type.
        dm.CdsEnt.AppendRecord({campo("NOME")->AsString(), campo("CODAUDESP")->AsString().trimmed(),
                                campo("EMPRESA")->Value(), semPontuacao(campo("CGC")->AsString()),
                                campo("TIPO")->AsString().trimmed()});
    }
    dm.CdsAux.Close();

    // The program's own entity, found by the client's taxpayer number. None
    // matching: no entity is refreshed rather than whichever came last.
    dm.CdsEnt.setIndexFieldNames(QStringLiteral("CGC"));
    // An empty taxpayer number never matches. Without this check it could match an entity whose
    // number is also empty.
    const bool proprio = !cgc.isEmpty() && dm.CdsEnt.FindKey({cgc});
    IDPESSOA = proprio ? dm.CdsEnt.FieldByName(QStringLiteral("IdPessoa"))->AsString() : QString();
    const QString empresa = proprio ? dm.CdsEnt.FieldByName(QStringLiteral("Empresa"))->AsString() : QString();
    // Clearing the index returns the list to company order, and Locate then puts the cursor back
    // on the entity that was found.
    dm.CdsEnt.setIndexFieldNames(QString());
    if (proprio)
        dm.CdsEnt.Locate(QStringLiteral("Empresa"), empresa);
    // With an empty company this only clears the label.
    PREENCHE_TRAVA(empresa);
    dm.Preenche_Tabelas();
    dm.CdsSeq.Close();
    dm.CdsSeq.Open();

    // CRIANDOFORM makes the coming refresh cover every key. From here on, scrolls refilter.
    CRIANDOFORM = true;
    carregando_ = false;
    // A start-up pass that fails is reported and the form still opens: the
    // ledger can be seen and corrected all the same.
    try {
        BtnAtuClick();
    } catch (const std::exception &e) {
        AppException(e);
    }
    // The final filter runs whether or not the start-up pass succeeded.
    BtnLocClick();
}

void TFrmSeqGerencia::DsEntDataChange()
{
    if (carregando_)
        return;
    TClientDataSet &ent = _DMSeqGerencia->CdsEnt;
    IDPESSOA = ent.FieldByName(QStringLiteral("IdPessoa"))->AsString();
    PREENCHE_TRAVA(ent.FieldByName(QStringLiteral("Empresa"))->AsString());
    BtnLocClick();
}

// Clears the label first, so a blank entity leaves no stale lock text. The court's entity dataset
// is reopened with the trimmed company as an integer parameter, e.g. " 12 " gives 12.
void TFrmSeqGerencia::PREENCHE_TRAVA(const QString &empresa)
{
    LblTravaDiario->clear();
    if (empresa.trimmed().isEmpty())
        return;
    DM_TCE->CdsEnt.Close();
    DM_TCE->CdsEnt.Params.ParamByName(QStringLiteral("cod")).setAsInteger(empresa.trimmed().toInt());
    DM_TCE->CdsEnt.Open();
    trava_->_PREENCHE_TRAVA(empresa);
}

// Order: copy the form's state into the data module, reopen the ledger, purge earlier years,
// refresh, save, reload. An EAppError aborts before the save.
void TFrmSeqGerencia::BtnAtuClick()
{
    TDmSeqGerencia &dm = *_DMSeqGerencia;
    dm.IDPESSOA = IDPESSOA;
    dm.MEXER = MEXER;
    dm.CRIANDOFORM = CRIANDOFORM;
    {
        // Only the refresh that creation runs is the start-up pass, also
        // when it fails.
        const auto fim = qScopeGuard([this] { CRIANDOFORM = false; });
        // Reopened so that the refresh works on the ledger as it is now stored.
        dm.CdsSeq.Close();
        dm.CdsSeq.Open();
        try {
            // Another station starting at the same time deletes the same
            // rows: its delete is waited for a bounded time, never on the
            // lock itself.
            escreveSemEsperar(DM->Conexao, dm.EsperaMs,
                              textoBloqueio(QStringLiteral("O gerenciador de sequências desta entidade")), [this] {
                                  // The ledger's year is four digits of text.
                                  DM->Conexao.ExecSQL(QStringLiteral("DELETE FROM PR_SEQGERENCIA A WHERE A.ANO < ?"),
                                                      {MEXER.trimmed()});
                              });
            // Nothing is refreshed until both the entity's court code and the working year are
            // known; the purge above has already run.
            if (!IDPESSOA.trimmed().isEmpty() && !MEXER.trimmed().isEmpty()) {
                if (CRIANDOFORM)
                    dm.AtualizaTodas();
                else if (dm.CdsTabela.Active() && !dm.CdsTabela.IsEmpty())
                    dm.Atualiza(dm.CdsTabela.FieldByName(QStringLiteral("Tabela"))->AsString());
            }
        } catch (const EAppError &e) {
            // The program's own refusals (another station holds the ledger,
            // the hold's table is missing) say in full what happened; the
            // hold is gone and nothing is open by now. Nothing is saved.
            ui::messageBox(QStringLiteral("Atenção"), e.message(), ui::Icon::Warning);
            return;
        }
    }
    // Runs after the scope guard has reset CRIANDOFORM, so later clicks refresh only the chosen
    // key.
    salvaContado(dm.CdsSeq);
    // Reloads the ledger so the grid shows what was stored.
    BtnCancelClick();
}

void TFrmSeqGerencia::btnOKClick()
{
    TClientDataSet &seq = _DMSeqGerencia->CdsSeq;
    if (!salvaContado(seq))
        return;  // the window stays with the corrections, for another try
    ui::messageBox(QString(), QStringLiteral("Salvo com sucesso!"), ui::Icon::Information);
    BtnCancelClick();
    accept();
}

void TFrmSeqGerencia::BtnCancelClick()
{
    TClientDataSet &seq = _DMSeqGerencia->CdsSeq;
    cancelaEdicao(seq);
    seq.Close();
    seq.Open();
}

// Builds the ledger filter from the entity code and the current key. For IDPESSOA " 42" and key X
// the filter is " IDPESSOA = 42 AND TABELA = 'X' ". A non-numeric IDPESSOA adds no condition, and
// with neither condition the ledger stays unfiltered and shows every row.
void TFrmSeqGerencia::BtnLocClick()
{
    TDmSeqGerencia &dm = *_DMSeqGerencia;
    QStringList condicoes;
    bool numero = false;
    const qlonglong id = IDPESSOA.trimmed().toLongLong(&numero);
    if (numero)
        condicoes << QStringLiteral(" IDPESSOA = ") + QString::number(id);
    const QString chave = dm.CdsTabela.Active() && !dm.CdsTabela.IsEmpty()
                              ? dm.CdsTabela.FieldByName(QStringLiteral("Tabela"))->AsString()
                              : QString();
    if (!chave.isEmpty())
        condicoes << QStringLiteral("TABELA = ") + db::QuotedStr(chave) + QLatin1Char(' ');
    const QString filtro = condicoes.join(QStringLiteral(" AND "));
    // The filter is switched off first, so an empty filter leaves every row visible rather than
    // the previous selection.
    dm.CdsSeq.setFiltered(false);
    if (filtro.trimmed().isEmpty())
        return;
    dm.CdsSeq.setFilter(filtro);
    dm.CdsSeq.setFiltered(true);
}
