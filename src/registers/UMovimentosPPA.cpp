/*
 * A dialog that lists one of three plan movement staging tables in a grid and lets the user change
 * only SEQ_ORDCRO, and only while the program movements are shown. The radio group picks the
 * table. Each programmatic show, radio click or "Carregar Dados" press runs CARREGAR, which drops
 * pending edits and reopens CdsMov on that table. Column changes in the grid call DBGColEnter,
 * which switches the grid's read-only state. Save applies the changes and then closes the set.
 * Cancel, Sair, Esc and the destructor all discard pending edits.
 */
#include "registers/UMovimentosPPA.h"

#include "core/BaseDados.h"
#include "platform/data/DataSetModel.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Indexed by RbCad's item index, so its order must match the radio items: 0 is the program
// movements, the only table whose SEQ_ORDCRO can be edited.
const QStringList kTabelas = {QStringLiteral("PR_MOVIMENTOPROGRAMA"), QStringLiteral("PR_MOVIMENTOINDICADOR"),
                              QStringLiteral("PR_MOVIMENTOACAO")};
}

TFrmMovimentosPPA::TFrmMovimentosPPA(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMovimentosPPA"));
    setWindowTitle(QStringLiteral("  Movimento de Programas/Metas/Ações"));
    // Written back to the table the command names, every column locating
    // the row: the staging tables have no key of their own.
    CdsMov.Connection = &DM->Conexao;
    CdsMov.setCommandText(QStringLiteral("SELECT * FROM PR_MOVIMENTOPROGRAMA"));
    CdsMov.UpdateMode = upWhereAll;

    auto *col = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("  Movimento de Programas/Metas/Ações"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    col->addWidget(titulo);

    auto *topo = new QHBoxLayout;
    RbCad = new TRadioGroup(this);
    RbCad->setObjectName(QStringLiteral("RbCad"));
    RbCad->setTitle(QStringLiteral(" Opções de Arquivos"));
    RbCad->setItems({QStringLiteral("Movimento Programa"), QStringLiteral("Movimento Indicador"),
                     QStringLiteral("Movimento Ação")},
                    3);
    RbCad->setItemIndex(0);
    topo->addWidget(RbCad, 1);
    BtnCarregar = new QPushButton(QStringLiteral("&Carregar Dados"), this);
    BtnCarregar->setObjectName(QStringLiteral("BtnCarregar"));
    BtnCarregar->setToolTip(QStringLiteral("Carregar no grid os registros da tabela selecionada"));
    topo->addWidget(BtnCarregar);
    col->addLayout(topo);

    DBG = new TDBGrid(this);
    DBG->setObjectName(QStringLiteral("DBG"));
    DBG->Tag = 99;
    DBG->setDataSource(&CdsMov);
    DBG->setReadOnly(true);
    listraGrade(DBG, parVerde(), SelecaoLaranjaClara, RegraSelecao::Celula);
    col->addWidget(DBG, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    for (QPushButton *b : {BtnSalvar, BtnCancelar, BtnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    col->addLayout(botoes);

    // A radio click reloads at once, so switching tables discards edits not yet saved.
    connect(RbCad, &TRadioGroup::Click, this, [this] { CARREGAR(); });
    connect(BtnCarregar, &QPushButton::clicked, this, &TFrmMovimentosPPA::CARREGAR);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmMovimentosPPA::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmMovimentosPPA::BtnCancelarClick);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmMovimentosPPA::BtnSairClick);
    // Each move to another grid column passes that column to DBGColEnter, which decides whether
    // the cell can be edited.
    connect(DBG->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex &atual) { DBGColEnter(atual.column()); });
    resize(1000, 520);
}

TFrmMovimentosPPA::~TFrmMovimentosPPA()
{
    // Pending edits are cancelled before closing so the dataset is not closed while in edit or
    // insert state.
    if (CdsMov.State() == dsEdit || CdsMov.State() == dsInsert)
        CdsMov.Cancel();
    CdsMov.Close();
}

void TFrmMovimentosPPA::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only a show started by the program reloads. A spontaneous show from the window system, such
    // as restoring a minimized window, keeps the grid and its edits.
    if (!e->spontaneous())
        CARREGAR();
}

void TFrmMovimentosPPA::CARREGAR()
{
    // The edits of the table shown so far are cancelled before the command changes. An index
    // outside the list, such as -1 when no item is chosen, leaves the set closed.
    if (CdsMov.State() == dsEdit || CdsMov.State() == dsInsert)
        CdsMov.Cancel();
    CdsMov.Close();
    const int item = RbCad->ItemIndex();
    if (item < 0 || item >= kTabelas.size())
        return;
    CdsMov.setCommandText(QStringLiteral("SELECT * FROM ") + kTabelas[item]);
    // Pointing ProviderTable at the chosen table makes saves go back to the table being shown.
    CdsMov.ProviderTable = kTabelas[item];
    CdsMov.Open();
}

void TFrmMovimentosPPA::DBGColEnter(int coluna)
{
    // For the other tables the read-only state is left as it was.
    if (RbCad->ItemIndex() != 0)
        return;
    const TField *campo = DBG->Model()->fieldOf(coluna);
    // A column whose field is SEQ_ORDCRO, in any case, makes the grid editable. A column with no
    // field, or any other field, makes it read-only again.
    DBG->setReadOnly(!campo || campo->FieldName().compare(QLatin1String("SEQ_ORDCRO"), Qt::CaseInsensitive) != 0);
}

void TFrmMovimentosPPA::BtnSalvarClick()
{
    if (!CdsMov.Active())
        return;
    // When salvaContado refuses, the changes stay pending in the open set so the user can correct
    // them and save again.
    if (!salvaContado(CdsMov))
        return;
    ui::messageBox(QString(), QStringLiteral("Salvo com sucesso!"), ui::Icon::Information);
    // After a successful save the set is closed, so the grid stays empty until the next load.
    BtnCancelarClick();
}

void TFrmMovimentosPPA::BtnCancelarClick()
{
    // Pending edits are discarded only when the set is open. Close then always leaves it closed.
    if (CdsMov.Active())
        cancelaEdicao(CdsMov);
    CdsMov.Close();
}

void TFrmMovimentosPPA::BtnSairClick()
{
    // Edits are discarded before the dialog is rejected.
    BtnCancelarClick();
    reject();
}

void TFrmMovimentosPPA::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Esc goes through BtnSairClick instead of QDialog's default reject, so pending edits are
        // discarded first.
        BtnSairClick();
        return;
    }
    QDialog::keyPressEvent(e);
}
