/*
 * Edits the CAD_LEISDIVERSAS table in one dialog. The constructor binds CdsLei to the data
 * module's connection, fills two in-memory tables that feed the type and scope combos, and binds
 * every editor and the grid to CdsLei. Showing the dialog reloads the table in browse mode
 * (navega). Incluir and Alterar switch to edit mode (edita) and start an append or an edit.
 * Confirmar checks the required fields, gives an insert its code, posts and saves, then goes back
 * to browsing through BtnFecharClick, which tells the two modes apart by whether BtnIncluir is
 * enabled. Excluir bypasses CdsLei and deletes through the connection in a transaction.
 */
#include "registers/ULeisDiversas.h"

#include "components/EvDateEdit.h"
#include "core/BaseDados.h"
#include "core/FuncoesEdicao.h"
#include "core/uAppException.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// True when a date editor holds no date: blank after trimming, or only the separators, so "  /  /
// " trims to "/  /" and counts as empty just as "" does.
bool vazia(const QString &data)
{
    const QString t = data.trimmed();
    return t.isEmpty() || t == QLatin1String("/  /");
}

}  // namespace

TFrmLeisDiversas::TFrmLeisDiversas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLeisDiversas"));
    setWindowTitle(QStringLiteral("  CADASTRO DE DOCUMENTOS DIVERSOS DO DRAV"));
    // The shared connection is the one the destructor rolls back and BtnExcluirClick runs its
    // transaction on.
    CdsLei.Connection = &DM->Conexao;
    CdsLei.setCommandText(QStringLiteral("SELECT * FROM CAD_LEISDIVERSAS"));
    // Found by its key: the justification is a text blob, which the
    // database does not compare.
    CdsLei.KeyFields = QStringLiteral("CODLEI");
    CdsLei.UpdateMode = upWhereKeyOnly;
    // The first pair, a null value with an empty caption, lets TIPO_ANEXO be left unset. The other
    // types are stored as integers and listed in the order given, not sorted.
    listaDeValores(CdsTipos, {{QVariant(), QString()},
                     {1, QStringLiteral("Lei Ordinária")},
                     {2, QStringLiteral("Decreto ")},
                     {9, QStringLiteral("Resolução ")},
                     {6, QStringLiteral("Portaria")},
                     {104, QStringLiteral("Orçamento base (execução direta) ou do edital (execução indireta)")},
                     {105, QStringLiteral("Planilha Orçamentária Contratada")},
                     {106, QStringLiteral("Planilha Orçamentária Aditivo")},
                     {107, QStringLiteral("Termo de Paralisação")},
                     {108, QStringLiteral("Termo(s) de Recebimento Definitivo")}});
    // The scope list keeps its codes as strings, VALOR up to 10 characters, with captions up to
    // 100, in a table built only in memory.
    CdsEscopos.FieldDefs.Add(QStringLiteral("VALOR"), ftString, 10);
    CdsEscopos.FieldDefs.Add(QStringLiteral("TEXTO"), ftString, 100);
    CdsEscopos.CreateDataSet();
    // The empty code becomes a null VALOR, so the first row lets the scope be cleared. Every other
    // code is appended as text, in the order listed.
    for (const auto &[valor, texto] : QList<std::pair<const char *, QString>>{
             {"", QString()},
             {"3", QStringLiteral("LOA")},
             {"4", QStringLiteral("PMS")},
             {"5", QStringLiteral("ECA/FMDCA")},
             {"6", QStringLiteral("Fundo Especial - Legislativo")},
             {"7", QStringLiteral("Instrumento de Programação Financeira")},
             {"9", QStringLiteral("Plano PLACIC")},
             {"55", QStringLiteral("Orçamento Anual de Consórcios Públicos")},
             {"16", QStringLiteral("Comissão de Recebimento de Bens")},
             {"59", QStringLiteral("Ato de Fixação/Refixação dos Subsídios dos Agentes Políticos")},
             {"57", QStringLiteral("Descarte de Número de Licitação")},
             {"38", QStringLiteral("Orçamentos de Obras Públicas")}})
        CdsEscopos.AppendRecord({*valor ? QVariant(QLatin1String(valor)) : QVariant(), texto});

    auto *col = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    // Each button has autoDefault off, so no button becomes the dialog's default and catches
    // Enter, which is left to the arrow navigation set up below.
    auto botao = [this](QBoxLayout *linha, const char *nome, const QString &texto) {
        auto *b = new TBitBtn(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setAutoDefault(false);
        linha->addWidget(b);
        return b;
    };
    BtnIncluir = botao(barra, "BtnIncluir", QStringLiteral("&Incluir"));
    BtnAlterar = botao(barra, "BtnAlterar", QStringLiteral("&Alterar"));
    BtnExcluir = botao(barra, "BtnExcluir", QStringLiteral("&Excluir"));
    barra->addStretch(1);
    col->addLayout(barra);

    auto *form = new QFormLayout;
    auto edit = [&](const char *campo, const QString &rotulo, bool maiusculo = false) {
        auto *e = new TDBEdit(this);
        e->setObjectName(QStringLiteral("DbEd") + QLatin1String(campo));
        e->setDataSource(&CdsLei);
        e->setDataField(QLatin1String(campo));
        if (maiusculo)
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                if (t != t.toUpper()) {
                    const int pos = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(pos);
                    emit e->textEdited(e->text());
                }
            });
        form->addRow(rotulo, e);
        return e;
    };
    auto data = [&](const char *campo, const QString &rotulo) {
        auto *e = new TEvDBDateEdit(this);
        e->setObjectName(QStringLiteral("DbEd") + QLatin1String(campo));
        e->setShowButton(true);
        e->setDataSource(&CdsLei);
        e->setDataField(QLatin1String(campo));
        form->addRow(rotulo, e);
        return e;
    };
    EdLei = edit("LEI", QStringLiteral("Lei/Ato"), true);
    EdDtLei = data("DTLEI", QStringLiteral("Data da Lei/Ato"));
    EdDtPub = data("DTPUB", QStringLiteral("Data de Publicação"));
    EdAnoIni = edit("ANOINI", QStringLiteral("Ano Inicial"));
    EdDtEnvio = data("DTENVIO", QStringLiteral("Data Envio Legisl."));
    EdDtAprov = data("DTAPROV", QStringLiteral("Data Aprov.Legisl."));
    EdVeicPub = edit("VEICPUB", QStringLiteral("Veículo de Publicação"), true);
    // The combo lists CdsEscopos and is bound to the MODULO field of CdsLei, so an empty choice
    // stores the null code.
    CbEscopo = caixaDeLista(this, "CbEscopo", CdsEscopos, CdsLei, "MODULO");
    form->addRow(QStringLiteral("Tipos de Escopo"), CbEscopo);
    CbTipo = caixaDeLista(this, "CbTipo", CdsTipos, CdsLei, "TIPO_ANEXO");
    form->addRow(QStringLiteral("Tipo de Documento"), CbTipo);
    EdDescrAnexo = edit("DESCR_ANEXO", QStringLiteral("Descrição do Anexo da Lei/Ato"));
    MmJustifica = new TDBMemo(this);
    MmJustifica->setObjectName(QStringLiteral("MmJustifica"));
    MmJustifica->setDataSource(&CdsLei);
    MmJustifica->setDataField(QStringLiteral("JUSTIFICA"));
    // The memo is kept low so the grid, added with stretch 1, takes the spare height.
    MmJustifica->setMaximumHeight(80);
    form->addRow(QStringLiteral("Justificativa"), MmJustifica);
    col->addLayout(form);

    // The grid is a read-only view of the same CdsLei, so the row selected in it is the record the
    // editors show.
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setDataSource(&CdsLei);
    Grid->setColumns({{QStringLiteral("CODLEI"), QStringLiteral("Código")},
                      {QStringLiteral("LEI"), QStringLiteral("Núm. Lei")},
                      {QStringLiteral("DTLEI"), QStringLiteral("Data da Lei")},
                      {QStringLiteral("DTAPROV"), QStringLiteral("Data de Aprov.")},
                      {QStringLiteral("DTPUB"), QStringLiteral("Data de Publicação")},
                      {QStringLiteral("TIPO_ANEXO"), QStringLiteral("Tipo Doc.")},
                      {QStringLiteral("MODULO"), QStringLiteral("Escopo")}});
    listraGrade(Grid, parCinza(), SelecaoAmarela, RegraSelecao::Celula);
    col->addWidget(Grid, 1);

    auto *baixo = new QHBoxLayout;
    TBitBtn *primeiro = botao(baixo, "BtnPrimeiro", QStringLiteral("|<"));
    TBitBtn *anterior = botao(baixo, "BtnAnterior", QStringLiteral("<"));
    TBitBtn *proximo = botao(baixo, "BtnProximo", QStringLiteral(">"));
    TBitBtn *ultimo = botao(baixo, "BtnUltimo", QStringLiteral(">|"));
    baixo->addStretch(1);
    btnOK = botao(baixo, "btnOK", QStringLiteral("&Confirmar"));
    BtnFechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    BtnFechar->setAutoDefault(false);
    baixo->addWidget(BtnFechar);
    col->addLayout(baixo);
    // These buttons only move CdsLei's cursor; the editors and the grid follow the current record.
    connect(primeiro, &QPushButton::clicked, this, [this] { CdsLei.First(); });
    connect(anterior, &QPushButton::clicked, this, [this] { CdsLei.Prior(); });
    connect(proximo, &QPushButton::clicked, this, [this] { CdsLei.Next(); });
    connect(ultimo, &QPushButton::clicked, this, [this] { CdsLei.Last(); });
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmLeisDiversas::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmLeisDiversas::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmLeisDiversas::BtnExcluirClick);
    connect(btnOK, &QPushButton::clicked, this, &TFrmLeisDiversas::BtnConfirmarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmLeisDiversas::BtnFecharClick);
    // Enter moves on, also out of the justification: it never starts a line.
    navegacaoPorSetas(this);
    MmJustifica->installEventFilter(this);
    resize(760, 640);
}

// Discards an unposted insert or edit, then rolls back any transaction still open on the shared
// connection, so closing mid-edit writes nothing. DM is tested before that connection is used.
TFrmLeisDiversas::~TFrmLeisDiversas()
{
    if (CdsLei.State() == dsEdit || CdsLei.State() == dsInsert)
        CdsLei.Cancel();
    if (DM && DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
}

void TFrmLeisDiversas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Only a show the program asks for reloads the table, so the current record survives
    // un-minimising.
    if (!e->spontaneous())
        FormShow();
}

bool TFrmLeisDiversas::eventFilter(QObject *o, QEvent *e)
{
    if (o == MmJustifica && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Returning true consumes the key, so the memo never receives it.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmLeisDiversas::navega()
{
    // BtnFecharClick reads the mode from BtnIncluir->isEnabled(), so the state that desabilita and
    // abilita give the form's buttons decides which branch it takes.
    desabilita(this);
    // The scope, the first year and the type open only while editing.
    for (QWidget *w : std::initializer_list<QWidget *>{CbEscopo, EdAnoIni, CbTipo})
        w->setEnabled(false);
    BtnFechar->setText(QStringLiteral("Fecha&r"));
}

void TFrmLeisDiversas::edita()
{
    abilita(this);
    for (QWidget *w : std::initializer_list<QWidget *>{CbEscopo, EdAnoIni, CbTipo})
        w->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Cancela&r"));
}

void TFrmLeisDiversas::FormShow()
{
    // The clients table of the data module is opened once, if it is not already open. CdsLei is
    // closed and opened on every show, so the grid always reflects the database.
    if (!DM->CdsCliente.Active())
        DM->CdsCliente.Open();
    navega();
    CdsLei.Close();
    CdsLei.Open();
}

void TFrmLeisDiversas::BtnIncluirClick()
{
    edita();
    // The appended record has no CODLEI; BtnConfirmarClick fills it in just before the post.
    CdsLei.Append();
    EdLei->setFocus();
}

void TFrmLeisDiversas::BtnAlterarClick()
{
    // Editing needs a current record. A closed or empty set only warns and stays in browse mode.
    if (!CdsLei.Active() || CdsLei.IsEmpty()) {
        ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Não há Registros para Alterar!"), ui::Icon::Warning);
        return;
    }
    edita();
    CdsLei.Edit();
    EdLei->setFocus();
}

void TFrmLeisDiversas::BtnFecharClick()
{
    // In browse mode the button reads Fechar: it closes the set and rejects the dialog. In edit
    // mode it reads Cancelar: cancelaEdicao drops the pending change and the form returns to
    // browsing. BtnConfirmarClick also calls this after a save.
    if (BtnIncluir->isEnabled()) {
        CdsLei.Close();
        reject();
        return;
    }
    cancelaEdicao(CdsLei);
    navega();
}

void TFrmLeisDiversas::BtnConfirmarClick()
{
    // Shows the message and moves focus to the control only when falta is true. In the || chain
    // below, only the first missing field is reported, in this order: number, date, justification.
    auto exige = [](bool falta, QWidget *onde, const QString &texto) {
        if (!falta)
            return false;
        ui::messageBox(QStringLiteral("Campo Vazio"), texto, ui::Icon::Warning);
        onde->setFocus();
        return true;
    };
    EdLei->UpdateRecord();
    if (exige(EdLei->text().trimmed().isEmpty(), EdLei, QStringLiteral("Campo Número da Lei Obrigatório!")) ||
        exige(vazia(EdDtLei->text()), EdDtLei, QStringLiteral("Campo Data da Lei Obrigatório!")) ||
        exige(MmJustifica->toPlainText().trimmed().isEmpty(), MmJustifica,
              QStringLiteral("Campo Justificativa Obrigatório!")))
        return;
    // Posting happens only while an insert or edit is open, and ANOFIM is always written as
    // "0000".
    if (CdsLei.State() == dsEdit || CdsLei.State() == dsInsert) {
        CdsLei.FieldByName(QStringLiteral("ANOFIM"))->setAsString(QStringLiteral("0000"));
        if (CdsLei.State() == dsInsert) {
            // A new code is one above the table's largest: with codes up to 12 the record gets 13.
            // On an empty table max() is null, toInt() turns that into 0, and the first record
            // gets 1.
            const int maior = DM->Conexao
                                  .selectValue(QStringLiteral("select cast(max(CODLEI) as DOUBLE PRECISION) as Valor "
                                                              "from CAD_LEISDIVERSAS"))
                                  .toInt();
            CdsLei.FieldByName(QStringLiteral("CODLEI"))->setAsInteger(maior + 1);
        }
        CdsLei.Post();
    }
    // On a failed save the form keeps its mode. The three edit-only controls are switched off in
    // both cases.
    const bool salvo = salvaContado(CdsLei);
    if (salvo)
        BtnFecharClick();
    for (QWidget *w : std::initializer_list<QWidget *>{CbEscopo, EdAnoIni, CbTipo})
        w->setEnabled(false);
}

void TFrmLeisDiversas::BtnExcluirClick()
{
    if (!CdsLei.Active() || CdsLei.IsEmpty()) {
        ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Não há Registros para Excluir!"), ui::Icon::Warning);
        return;
    }
    // The confirmation defaults to No, so pressing Enter does not delete.
    if (ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Deseja realmente Excluir o Registro?"),
                       ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    // The code is read before the delete, because the set is reopened afterwards.
    const QVariant codigo = CdsLei.FieldByName(QStringLiteral("CODLEI"))->Value();
    db::Connection &c = DM->Conexao;
    try {
        // If a transaction is already open, the deletes join it and the Commit ends it. The
        // record's row and its DOCUMENTOS_RTF entry, with TIPO '4', CHAVE '9999/99' and the code
        // as text in NUMERO, go together or not at all.
        if (!c.InTransaction())
            c.StartTransaction();
        c.ExecSQL(QStringLiteral("DELETE FROM CAD_LEISDIVERSAS WHERE CODLEI = ?"), {codigo});
        c.ExecSQL(QStringLiteral("DELETE FROM DOCUMENTOS_RTF WHERE TIPO = '4' AND CHAVE = '9999/99' AND NUMERO = ?"),
                  {codigo.toString()});
        c.Commit();
    } catch (const db::DbError &e) {
        // On a database error both deletes are undone, the message carries the server's text, and
        // the set is not reopened.
        if (c.InTransaction())
            c.Rollback();
        ui::messageBox(QStringLiteral("Erro"),
                       comTextoDoBanco(QStringLiteral("Erro ao Excluir o Registro!"), e.message()), ui::Icon::Error);
        return;
    }
    // The delete bypassed CdsLei, so the set is reopened to drop the row from the grid.
    CdsLei.Close();
    CdsLei.Open();
}
