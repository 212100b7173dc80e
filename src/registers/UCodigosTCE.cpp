/*
 * Fixed code lists of the court's layouts and the dialogs that use them: two read-only pickers fed
 * from built-in tables, a grid that maps the database's units of measure to the court's unit
 * codes, and an editor of prior-year indicators kept in an XML file. listaFixaTCE turns a form
 * name into one of the built-in lists for the pickers and for the unit memo. The indicator editor
 * opens a picker from F4 to F7 in its grid and writes the chosen code into the current row. The
 * indicator file is created empty on first open and rewritten whole on each save.
 */
#include "registers/UCodigosTCE.h"

#include "core/BaseDados.h"
#include "core/RelAjuda.h"
#include "core/TrataErros.h"
#include "platform/io/Paths.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Cadeia.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <algorithm>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One entry of a fixed list: the numeric code the layouts carry and its display name.
struct Codigo {
    int codigo;
    const char *nome;
};

const Codigo kMilenio[] = {{1, "Acabar com a Fome a e Miséria"},
                           {2, "Educação Básica de Qualidade para Todos"},
                           {3, "Igualdade Entre Sexo e Valorização da Mulher"},
                           {4, "Reduzir a Mortalidade Infantil"},
                           {5, "Melhorar a Saúde das Gestantes"},
                           {6, "Combater a AIDS a Malária e Outras Doenças"},
                           {7, "Qualidade de Vida e Respeito ao Meio Ambiente"},
                           {8, "Todo Mundo Trabalhando pelo Desenvolvimento"}};
const Codigo kPublico[] = {{1, "População em Geral"}, {2, "Criança"},       {3, "Idoso"},    {4, "Menor Infrator"},
                           {5, "Adolescente"},        {6, "Mulher"},        {7, "Homem"},    {8, "Contribuinte"},
                           {9, "Servidor"},           {10, "Jovem"}};
// Unit codes; the unit-mapping grid accepts only these as a court code.
const Codigo kMedida[] = {{1, "Pessoas"},          {2, "Metros Quadrados "},  {3, "Metros Lineares"},
                          {4, "Metros Cúbicos"},   {5, "Hectares"},           {6, "Alqueires Paulista"},
                          {7, "Unidade"},          {8, "Valores Financeiros"}, {9, "Percentual"},
                          {10, "Litros"},          {11, "Quilômetros"},       {12, "Toneladas"},
                          {13, "Horas"},           {999, "Outras Unidades e Medidas"}};

struct TipoIndicador {
    const char *tipo, *nomeTipo, *natureza, *nomeNatureza;
};
// nomeNatureza is set only on the first type of each nature, so the nature memo lists E, S, H and
// O once each, while the picker grid gets all twelve type-nature rows.
const TipoIndicador kIndicadores[] = {
    {"1", "1 - Taxa de Evasão Escolar ", "E", "E - Educação "},
    {"2", "2 - Taxa de Repetência Escolar ", "E", nullptr},
    {"3", "3 - Taxa de Alfabetismo ", "E", nullptr},
    {"4", "4 - Taxa de Freqüência Escolar ", "E", nullptr},
    {"5", "5 - Taxa de Atendimento ao Idoso ", "S", "S - Saúde "},
    {"6", "6 - Taxa de Atendimento a População pelo Programa Saúde da Família – PSF ", "S", nullptr},
    {"7", "7 - Renda Per Capita ", "H", "H - Desenvolvimento Humano "},
    {"8", "8 - Taxa de Analfabetismo de Adultos ", "H", nullptr},
    {"9", "9 - Taxa de Mortalidade ", "H", nullptr},
    {"10", "10 - Taxa de Mortalidade Infantil ", "H", nullptr},
    {"11", "11 - Taxa de Natimortalidade ", "H", nullptr},
    {"999", "999 - Outros Indicadores", "O", "O - Outros Indicadores"}};

const QString kLinha = QStringLiteral("----------------------------------------");

// Read-only text block with one list entry per line.
TMemo *memoFixo(QWidget *dono, const char *nome, const QStringList &linhas)
{
    auto *m = new TMemo(dono);
    m->setObjectName(QLatin1String(nome));
    m->setReadOnly(true);
    m->setPlainText(linhas.join(QLatin1Char('\n')));
    return m;
}

// The pickers: a grid whose double click or Enter confirms.
void botoesEscolha(QDialog *d, TDBGrid *grade, QPushButton *&confirmar, QPushButton *&fechar, QBoxLayout *col,
                   TClientDataSet *ds)
{
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    confirmar = botao(d, "BtnConfirmar", QStringLiteral("&Confirmar"));
    fechar = botao(d, "BtnFechar", QStringLiteral("Fecha&r"));
    baixo->addWidget(confirmar);
    baixo->addWidget(fechar);
    col->addLayout(baixo);
    // Confirming leaves the chosen row current in the set, and the caller reads it after exec
    // returns.
    QObject::connect(confirmar, &QPushButton::clicked, d, &QDialog::accept);
    // Closing also closes the set, so the caller's Active check fails as well as its result check.
    QObject::connect(fechar, &QPushButton::clicked, d, [d, ds] {
        ds->Close();
        d->reject();
    });
    // A double click or Enter (activated) in the grid acts as a press of Confirmar.
    QObject::connect(grade, &QAbstractItemView::doubleClicked, confirmar, &QPushButton::click);
    QObject::connect(grade, &QAbstractItemView::activated, confirmar, &QPushButton::click);
}

// Field layout of the prior-year indicator file, used both for the in-memory set and when the file
// is first created, so the two match.
void defineIndicadores(TClientDataSet &ds)
{
    ds.FieldDefs.Clear();
    ds.FieldDefs.Add(QStringLiteral("EntidadeTCE"), ftString, 7);
    ds.FieldDefs.Add(QStringLiteral("CodigoIndicador"), ftString, 4);
    ds.FieldDefs.Add(QStringLiteral("Descricao"), ftString, 250);
    ds.FieldDefs.Add(QStringLiteral("DataBase"), ftTimeStamp);
    ds.FieldDefs.Add(QStringLiteral("TipoMovimento"), ftInteger);
    ds.FieldDefs.Add(QStringLiteral("DataMovimento"), ftTimeStamp);
    ds.FieldDefs.Add(QStringLiteral("TipoIndicador"), ftInteger);
    ds.FieldDefs.Add(QStringLiteral("NaturezaIndicador"), ftString, 1);
    ds.FieldDefs.Add(QStringLiteral("TipoPublicoAlvo"), ftString, 3);
    ds.FieldDefs.Add(QStringLiteral("UnidadeMedida"), ftInteger);
    ds.FieldDefs.Add(QStringLiteral("MedidaInicial"), ftFloat);
    ds.FieldDefs.Add(QStringLiteral("CtrlLeiAtoMovimento"), ftInteger);
    ds.FieldDefs.Add(QStringLiteral("NotaExplicativa"), ftString, 250);
    ds.FieldDefs.Add(QStringLiteral("MedidaEsperada"), ftFloat);
    ds.FieldDefs.Add(QStringLiteral("Objet_Milenio"), ftInteger);
    ds.FieldDefs.Add(QStringLiteral("Programa"), ftString, 4);
}

}  // namespace

// Picks the built-in list by form name and copies it in table order. An unknown name gives an
// empty list, which leaves a picker with no rows and makes the indicator editor ignore the choice.
// For example, "PUBLICO_ALVO" gives ten pairs from (1, População em Geral) to (10, Jovem).
QList<QPair<int, QString>> listaFixaTCE(const QString &formulario)
{
    QList<QPair<int, QString>> l;
    auto poe = [&](const auto &tabela) {
        for (const Codigo &c : tabela)
            l << qMakePair(c.codigo, QString::fromUtf8(c.nome));
    };
    if (formulario == QLatin1String("OBJETIVO_MILENIO"))
        poe(kMilenio);
    else if (formulario == QLatin1String("PUBLICO_ALVO"))
        poe(kPublico);
    else if (formulario == QLatin1String("UNIDADE_MEDIDA"))
        poe(kMedida);
    return l;
}

// ------------------------------------------------------------ fixed pickers

TFrmTipoTodos::TFrmTipoTodos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTipoTodos"));
    setWindowTitle(QStringLiteral("Tipos TCE"));
    auto *col = new QVBoxLayout(this);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // The picker grid is read-only and selects whole rows; the current row is the choice.
    Grid->setReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDataSource(&CdsTipo);
    Grid->setColumns({{QStringLiteral("Codigo"), QStringLiteral("Código")}, {QStringLiteral("Nome"), QStringLiteral("Nome")}});
    listraGrade(Grid, parCinza(), SelecaoAmarela, RegraSelecao::Celula);
    col->addWidget(Grid, 1);
    // Confirmar accepts, and Fechar closes CdsTipo and rejects.
    botoesEscolha(this, Grid, BtnConfirmar, BtnFechar, col, &CdsTipo);
    resize(480, 420);
}

// Only a show the program asks for (show or exec) rebuilds the rows.
void TFrmTipoTodos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

// Rebuilds the two-column set from scratch for FORMULARIO, which must be set first. escolhe calls
// this before exec, and exec's show runs it again, rebuilding the same rows.
void TFrmTipoTodos::FormShow()
{
    CdsTipo.Close();
    CdsTipo.FieldDefs.Clear();
    CdsTipo.FieldDefs.Add(QStringLiteral("Codigo"), ftInteger);
    CdsTipo.FieldDefs.Add(QStringLiteral("Nome"), ftString, 50);
    CdsTipo.CreateDataSet();
    for (const auto &[codigo, nome] : listaFixaTCE(FORMULARIO))
        CdsTipo.AppendRecord({codigo, nome});
    // Starts on the first code, so Confirmar without moving takes it.
    CdsTipo.First();
}

TFrmTipoNaturIndicador::TFrmTipoNaturIndicador(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTipoNaturIndicador"));
    setWindowTitle(QStringLiteral("Tipos de Indicador X Natureza"));
    auto *col = new QVBoxLayout(this);
    auto *meio = new QHBoxLayout;
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDataSource(&CdsTipo);
    Grid->setColumns({{QStringLiteral("IdTipo"), QStringLiteral("Tipo Indicador")},
                      {QStringLiteral("IdNatur"), QStringLiteral("Natureza Indicador")}});
    listraGrade(Grid, parCinza(), SelecaoAmarela, RegraSelecao::Celula);
    meio->addWidget(Grid, 1);
    // Each memo starts with a title and a rule line before the entries.
    QStringList tipos{QStringLiteral("Tipos de Indicadores"), kLinha}, naturezas{QStringLiteral("Tipos de Natureza do Indicador"), kLinha};
    for (const TipoIndicador &t : kIndicadores) {
        tipos << QString::fromUtf8(t.nomeTipo);
        if (t.nomeNatureza)
            naturezas << QString::fromUtf8(t.nomeNatureza);
    }
    MemoTipos = memoFixo(this, "MemoTipos", tipos);
    MemoNatureza = memoFixo(this, "MemoNatureza", naturezas);
    meio->addWidget(MemoTipos, 2);
    meio->addWidget(MemoNatureza, 1);
    col->addLayout(meio, 1);
    botoesEscolha(this, Grid, BtnConfirmar, BtnFechar, col, &CdsTipo);
    resize(900, 420);
}

void TFrmTipoNaturIndicador::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmTipoNaturIndicador::FormShow()
{
    CdsTipo.Close();
    CdsTipo.FieldDefs.Clear();
    CdsTipo.FieldDefs.Add(QStringLiteral("IdTipo"), ftString, 3);
    CdsTipo.FieldDefs.Add(QStringLiteral("IdNatur"), ftString, 1);
    CdsTipo.CreateDataSet();
    // One row per type, each carrying its nature letter, for example ("5", "S").
    for (const TipoIndicador &t : kIndicadores)
        CdsTipo.AppendRecord({QString::fromLatin1(t.tipo), QString::fromLatin1(t.natureza)});
    CdsTipo.First();
}

// ------------------------------------------------------- units of measure

TFrmRelacMedida::TFrmRelacMedida(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRelacMedida"));
    setWindowTitle(QStringLiteral("  RELACIONAMENTO DE UNIDADE DE MEDIDA DO TCE"));
    cadeia(CdsMedida, QStringLiteral("SELECT SIGLA, DESCRICAO, TCEMT_COD FROM CADUNIMEDIDA"), QStringLiteral("CADUNIMEDIDA"),
           QStringLiteral("SIGLA"), {QStringLiteral("TCEMT_COD")});
    // A unit is found by what was read of it: a code another station
    // changed meanwhile is not overwritten.
    CdsMedida.UpdateMode = upWhereAll;
    // Wraps whatever AfterOpen was set before and runs it first. The field settings are reapplied
    // on every open, and FormShow opens on each show and each cancel.
    CdsMedida.AfterOpen = [ant = CdsMedida.AfterOpen](TClientDataSet &ds) {
        ant(ds);
        ds.FieldByName(QStringLiteral("SIGLA"))->ReadOnly = true;
        ds.FieldByName(QStringLiteral("DESCRICAO"))->ReadOnly = true;
        // Only a code of the court's list reaches the layouts.
        ds.FieldByName(QStringLiteral("TCEMT_COD"))->OnValidate = [](TField &f) {
            // The digit check runs first. Then a non-empty value must be one of the unit codes:
            // "12" passes and "14" is refused. A blank code is allowed.
            exigeDigitos(f, QStringLiteral("Cód. TCE"), 4);
            const QString v = f.AsString().trimmed();
            if (!v.isEmpty() && std::none_of(std::begin(kMedida), std::end(kMedida),
                                             [n = v.toInt()](const Codigo &c) { return c.codigo == n; }))
                recusaValor(QStringLiteral("O código \"") + v +
                            QStringLiteral("\" não é uma unidade de medida do TCE: use um dos códigos da lista "
                                           "\"Tipos de Unidade Medidas\"."));
        };
    };
    auto *col = new QVBoxLayout(this);
    auto *meio = new QHBoxLayout;
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&CdsMedida);
    Grid->setColumns({{QStringLiteral("TCEMT_COD"), QStringLiteral("Cód. TCE")},
                      {QStringLiteral("SIGLA"), QStringLiteral("Sigla"), 0, true},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 0, true}});
    Grid->setReadOnly(false);
    listraGrade(Grid, parVerde(), SelecaoLaranja, RegraSelecao::Celula);
    // The unit's own columns, never typed into, on light green.
    Grid->OnDrawColumnCell = [](TCellDraw &c) {
        if (c.Column > 0 && !c.Selected)
            c.Look.Background = QColor(0xD3, 0xE7, 0xD3);
    };
    meio->addWidget(Grid, 2);
    QStringList codigos{QStringLiteral("Tipos de Unidade Medidas"), kLinha};
    const auto medidas = listaFixaTCE(QStringLiteral("UNIDADE_MEDIDA"));
    // Lines read "code - name", and each line but the last gets a trailing space, for example "13
    // - Horas " and then "999 - Outras Unidades e Medidas".
    for (qsizetype i = 0; i < medidas.size(); ++i)
        codigos << QString::number(medidas[i].first) + QStringLiteral(" - ") + medidas[i].second +
                       (i + 1 < medidas.size() ? QStringLiteral(" ") : QString());
    MemoCodigos = memoFixo(this, "MemoCodigos", codigos);
    meio->addWidget(MemoCodigos, 1);
    col->addLayout(meio, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnSalvar = botao(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnCancelar = botao(this, "BtnCancelar", QStringLiteral("Cancela&r"));
    BtnSair = botao(this, "BtnSair", QStringLiteral("Sair (Esc)"));
    baixo->addWidget(BtnSalvar);
    baixo->addWidget(BtnCancelar);
    baixo->addWidget(BtnSair);
    col->addLayout(baixo);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmRelacMedida::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmRelacMedida::BtnCancelarClick);
    // Sair only rejects; pending edits are neither saved nor cancelled here.
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(800, 480);
}

void TFrmRelacMedida::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmRelacMedida::FormShow()
{
    // Close then Open reloads the units from the database. The set is put into edit only when it
    // has a row, so the grid starts out editing the current unit.
    CdsMedida.Close();
    CdsMedida.Open();
    if (!CdsMedida.IsEmpty())
        CdsMedida.Edit();
}

void TFrmRelacMedida::BtnSalvarClick()
{
    // A refused unit is reported and nothing is written, rather than the
    // others being committed under a success message.
    if (salvaContado(CdsMedida))
        ui::messageBox(QStringLiteral("Orvandel"), QStringLiteral("Alteração Salva Com Sucesso!"), ui::Icon::None);
}

void TFrmRelacMedida::BtnCancelarClick()
{
    // Discards pending changes and then reloads, so the grid shows what is stored.
    cancelaEdicao(CdsMedida);
    FormShow();
}

// -------------------------------------------------- prior-year indicators

TFrmIndicadorExercicioAnterior::TFrmIndicadorExercicioAnterior(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmIndicadorExercicioAnterior"));
    setWindowTitle(QStringLiteral("  Cadastro de  Indicadores de Exercícios Anteriores"));
    defineIndicadores(CdsIndicador);
    // escolhe shows every picker through this. By default it is a modal exec, and its result
    // decides whether the choice is taken.
    mostraEscolha = [](QDialog &d) { return d.exec(); };
    auto *col = new QVBoxLayout(this);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&CdsIndicador);
    Grid->setColumns({{QStringLiteral("EntidadeTCE"), QStringLiteral("Entidade TCE")},
                      {QStringLiteral("Programa"), QStringLiteral("Programa")},
                      {QStringLiteral("CodigoIndicador"), QStringLiteral("Cod. Indicador")},
                      {QStringLiteral("Descricao"), QStringLiteral("Descrição")},
                      {QStringLiteral("DataBase"), QStringLiteral("Data Base")},
                      {QStringLiteral("TipoMovimento"), QStringLiteral("Tipo Movimento")},
                      {QStringLiteral("DataMovimento"), QStringLiteral("Data Movimento")},
                      {QStringLiteral("TipoIndicador"), QStringLiteral("Tipo Indicador (F4)")},
                      {QStringLiteral("NaturezaIndicador"), QStringLiteral("Natureza Indicador (F4)")},
                      {QStringLiteral("TipoPublicoAlvo"), QStringLiteral("Publico Alvo (F6)")},
                      {QStringLiteral("UnidadeMedida"), QStringLiteral("Un. Medida (F7)")},
                      {QStringLiteral("MedidaInicial"), QStringLiteral("Medida Inicial")},
                      {QStringLiteral("MedidaEsperada"), QStringLiteral("Medida Esperada")},
                      {QStringLiteral("CtrlLeiAtoMovimento"), QStringLiteral("Controle de Leis e Atos")},
                      {QStringLiteral("NotaExplicativa"), QStringLiteral("Nota Explicativa")},
                      {QStringLiteral("Objet_Milenio"), QStringLiteral("Objetivo do Milênio (F5)")}});
    Grid->setReadOnly(false);
    listraGrade(Grid, parVerde(), SelecaoLaranjaClara, RegraSelecao::Celula);
    // Keys in the grid go to eventFilter first, where Delete and F4 to F7 are handled.
    Grid->installEventFilter(this);
    col->addWidget(Grid, 1);
    auto *baixo = new QHBoxLayout;
    BtnAjuda = botao(this, "BtnAjuda", QStringLiteral("Ajuda"));
    baixo->addWidget(BtnAjuda);
    baixo->addStretch(1);
    BtnSalvar = botao(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnCancelar = botao(this, "BtnCancelar", QStringLiteral("Cancela&r"));
    BtnSair = botao(this, "BtnSair", QStringLiteral("Sair (Esc)"));
    baixo->addWidget(BtnSalvar);
    baixo->addWidget(BtnCancelar);
    baixo->addWidget(BtnSair);
    col->addLayout(baixo);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmIndicadorExercicioAnterior::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmIndicadorExercicioAnterior::BtnCancelarClick);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmIndicadorExercicioAnterior::BtnSairClick);
    connect(BtnAjuda, &QPushButton::clicked, this, &TFrmIndicadorExercicioAnterior::BtnAjudaClick);
    resize(1100, 480);
}

TFrmIndicadorExercicioAnterior::~TFrmIndicadorExercicioAnterior()
{
    // Closing writes the posted rows to the file; the row being typed is
    // dropped.
    if (CdsIndicador.State() == dsEdit || CdsIndicador.State() == dsInsert)
        CdsIndicador.Cancel();
    CdsIndicador.Close();
}

QString TFrmIndicadorExercicioAnterior::Arquivo()
{
    return nativePath(CaminhoDB(QStringLiteral("D")) + QStringLiteral("IndicadorExercicioAnterior.xml"));
}

void TFrmIndicadorExercicioAnterior::Abrir_Arquivo()
{
    // A pending edit is cancelled before closing, so the reopened set starts from the stored rows.
    if (CdsIndicador.State() == dsEdit || CdsIndicador.State() == dsInsert)
        CdsIndicador.Cancel();
    CdsIndicador.Close();
    const QString arquivo = Arquivo();
    // On first use an empty file with the indicator layout is written, so the open by FileName
    // below always has a file to read.
    if (!QFile::exists(arquivo)) {
        CdsIndicador.FileName.clear();
        defineIndicadores(CdsIndicador);
        CdsIndicador.CreateDataSet();
        CdsIndicador.SaveToFile(arquivo);
        CdsIndicador.Close();
    }
    CdsIndicador.FileName = arquivo;
    CdsIndicador.Open();
}

void TFrmIndicadorExercicioAnterior::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmIndicadorExercicioAnterior::FormShow()
{
    Abrir_Arquivo();
}

void TFrmIndicadorExercicioAnterior::BtnSalvarClick()
{
    // An empty list stays empty: no blank indicator is stored.
    if (!CdsIndicador.IsEmpty()) {
        // From browse, Edit then Post rewrites the current row as it is; from edit or insert, Post
        // commits the row being typed.
        if (CdsIndicador.State() == dsBrowse)
            CdsIndicador.Edit();
        CdsIndicador.Post();
    }
    // The file is removed and then rewritten whole from the current set.
    const QString arquivo = Arquivo();
    QFile::remove(arquivo);
    CdsIndicador.SaveToFile(arquivo);
    ui::messageBox(QStringLiteral("OK"), QStringLiteral("Dados Salvos com Sucesso"), ui::Icon::Information);
}

void TFrmIndicadorExercicioAnterior::BtnCancelarClick()
{
    // There is nothing to ask when no row is being typed.
    if (CdsIndicador.State() != dsEdit && CdsIndicador.State() != dsInsert)
        return;
    // No is the default; Yes drops the typed row by reopening the file.
    if (ui::messageBox(QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar"),
                       ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) == ui::mrYes)
        Abrir_Arquivo();
}

void TFrmIndicadorExercicioAnterior::BtnSairClick()
{
    // Asks the cancel question first. Answering No leaves the row being typed, and the check below
    // then keeps the dialog open.
    BtnCancelarClick();
    if (CdsIndicador.State() == dsEdit || CdsIndicador.State() == dsInsert)
        return;  // the user kept the row being typed
    CdsIndicador.Close();
    reject();
}

void TFrmIndicadorExercicioAnterior::BtnAjudaClick()
{
    // Help page for this form: the client's header, the form's title, and text on the court's rule
    // errors that this register addresses.
    RelAjuda r;
    r.cabecalho = CabecalhoCliente::le();
    r.LblForm = QStringLiteral("Indicadores de Exercícios Anteriores (PPA)");
    r.LblMemo = QStringList{
        QStringLiteral("Esse formulário tem a finalidade de preencher os arquivos Indicador e MovimentoIndicador para "
                       "resolver os seguintes erros: "),
        QString(),
        QStringLiteral("< Regra: 5010 >"),
        QStringLiteral("Erro: O Indicador nº XXXX do Escopo = 1 - PPA, existe na última versão do VESPRA 2012 e não foi "
                       "declarado na tabela (Indicador)."),
        QString(),
        QStringLiteral("< Regra: 5013 >"),
        QStringLiteral("Erro: O (cdIndicador) nº 9999  do (cdControleLeiAtoIndicador) nº 9999999 foi declarado na "
                       "tabela (MovimentoIndicador) "),
        QStringLiteral("  com valor do campo ( dtBase)  diferente do (dtBase) existente para o mesmo indicador na última "
                       "versão do Plano PPA declarada em 2012."),
        QString(),
        QStringLiteral("Este cadastro será utilizado somente na remessa de \"Abertura do Exercício\" exclusiva para 2013.")};
    r.LblImportante = QStringList{QString()};
    visualizaAjuda(r);
}

// F4 fills type and nature together from one pair. F5, F6 and any other key (F7 from eventFilter)
// pick from a fixed list and write the chosen Codigo into the matching field; for example, F6 and
// "Idoso" set TipoPublicoAlvo to "3". A rejected, closed or empty picker changes nothing, and the
// row enters edit only after a choice is taken.
void TFrmIndicadorExercicioAnterior::escolhe(int tecla)
{
    auto editando = [this] {
        if (CdsIndicador.State() == dsBrowse)
            CdsIndicador.Edit();
    };
    if (tecla == Qt::Key_F4) {
        TFrmTipoNaturIndicador f(this);
        f.FormShow();
        if (mostraEscolha(f) != QDialog::Accepted || !f.CdsTipo.Active() || f.CdsTipo.IsEmpty())
            return;
        editando();
        CdsIndicador.FieldByName(QStringLiteral("TipoIndicador"))->setAsString(f.CdsTipo.FieldByName(QStringLiteral("IdTipo"))->AsString());
        CdsIndicador.FieldByName(QStringLiteral("NaturezaIndicador"))
            ->setAsString(f.CdsTipo.FieldByName(QStringLiteral("IdNatur"))->AsString());
        return;
    }
    const char *formulario = tecla == Qt::Key_F5 ? "OBJETIVO_MILENIO" : tecla == Qt::Key_F6 ? "PUBLICO_ALVO" : "UNIDADE_MEDIDA";
    const char *campo = tecla == Qt::Key_F5 ? "Objet_Milenio" : tecla == Qt::Key_F6 ? "TipoPublicoAlvo" : "UnidadeMedida";
    TFrmTipoTodos f(this);
    f.FORMULARIO = QLatin1String(formulario);
    f.FormShow();
    if (mostraEscolha(f) != QDialog::Accepted || !f.CdsTipo.Active() || f.CdsTipo.IsEmpty())
        return;
    editando();
    CdsIndicador.FieldByName(QLatin1String(campo))->setAsString(f.CdsTipo.FieldByName(QStringLiteral("Codigo"))->AsString());
}

void TFrmIndicadorExercicioAnterior::keyPressEvent(QKeyEvent *e)
{
    // Escape goes through BtnSairClick instead of QDialog's default reject, so a row being typed
    // gets the cancel question.
    if (e->key() == Qt::Key_Escape) {
        BtnSairClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmIndicadorExercicioAnterior::eventFilter(QObject *o, QEvent *e)
{
    if (o == Grid && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Delete asks first, with No as the default. It is consumed even when nothing is deleted,
        // so the grid never handles the key itself.
        if (k == Qt::Key_Delete) {
            if (CdsIndicador.Active() && !CdsIndicador.IsEmpty() &&
                ui::messageBox(QStringLiteral("Deseja Excluir:"), QStringLiteral("Deseja realmente excluir esse registro"),
                               ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) == ui::mrYes)
                CdsIndicador.Delete();
            return true;
        }
        // Qt::Key_F4 to Qt::Key_F7 are consecutive, so this covers F4, F5, F6 and F7, and each is
        // consumed.
        if (k >= Qt::Key_F4 && k <= Qt::Key_F7) {
            escolhe(k);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
