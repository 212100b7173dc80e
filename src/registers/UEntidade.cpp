/*
 * The entity settings form shows the rows of TABEMPRESA in a read-only grid and a tabbed set of
 * data-bound edits, one tab per group of fields. It opens in viewing mode; Alterar enables the
 * edits and puts CdsEntidade into edit, Confirmar saves through salvaContado and returns to
 * viewing, and the close button either closes the form or cancels the edit. The person-number
 * edits are registered in mensagemCpf_, and eventFilter warns when one is left holding an invalid
 * number. Edits are found again by the object name "DbEd" plus the field, so a field must have
 * been added by adicionaPagina before Edit is asked for it.
 */
#include "registers/UEntidade.h"

#include "core/BaseDados.h"
#include "core/FuncoesEdicao.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The authorities' person numbers, checked when their edit is left.
const QPair<const char *, const char *> kCpfs[] = {
    {"CPF_AUTORID", "Campo CPF DA AUTORIDADE Inválido!"},
    {"CPF_CONT", "Campo CPF DO CONTADOR Inválido!"},
    {"CPF_TESOU", "Campo CPF DO TESOUREIRO Inválido!"},
    {"CPF_ORDENA", "Campo CPF DO AUTORIZADOR DE DESPESA Inválido!"},
    {"CPF_FINAN", "Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!"},
};

// Pairs a field name with its row label; without a label the field name is the label, so
// campo("BAIRRO") gives {"BAIRRO", "BAIRRO"}. Labels are read as UTF-8 because some carry accents.
QPair<QString, QString> campo(const char *nome, const char *rotulo = nullptr)
{
    return {QLatin1String(nome), rotulo ? QString::fromUtf8(rotulo) : QString::fromLatin1(nome)};
}
}  // namespace

TFrmEntidade::TFrmEntidade(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmEntidade"));
    setWindowTitle(QStringLiteral("Configurações da Entidade"));
    CPF.setObjectName(QStringLiteral("CPF"));
    CdsEntidade.Connection = &DM->Conexao;
    CdsEntidade.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ASC"));

    auto *col = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    BtnAlterar = new TBitBtn(this);
    BtnAlterar->setObjectName(QStringLiteral("BtnAlterar"));
    BtnAlterar->setText(QStringLiteral("Alterar"));
    topo->addWidget(BtnAlterar);
    topo->addStretch(1);
    col->addLayout(topo);

    Page = new QTabWidget(this);
    Page->setObjectName(QStringLiteral("Page"));
    col->addWidget(Page);
    adicionaPagina(QStringLiteral("Dados Entidade"),
                   {campo("EMPRESA", "Cód."), campo("NOME", "Nome da Entidade"), campo("CGC", "CNPJ"),
                    campo("ENDERECO", "Endereço"), campo("BAIRRO"), campo("CEP"), campo("FONE", "Telefone"),
                    campo("FAX"), campo("CODAUDESP", "Código da Entidade TCE")});
    adicionaPagina(QStringLiteral("Dados Autoridade"),
                   {campo("NOME_AUTORID"), campo("CPF_AUTORID"), campo("RG_AUTORID"), campo("END_AUTORID"),
                    campo("FONE_AUTORID"), campo("EMAIL_AUTORID"), campo("UF_AUTORID"), campo("CEP_AUTORID"),
                    campo("BAIRRO_AUTORID"), campo("CIDADE_AUTORID")});
    adicionaPagina(QStringLiteral("Dados Contador"),
                   {campo("NOME_CONT"), campo("CPF_CONT"), campo("RG_CONT"), campo("FONE_CONT"), campo("END_CONT"),
                    campo("FILIACAO_CONT"), campo("INIMANDATO_CONT", "Início Mandato"),
                    campo("FIMMANDATO_CONT", "Fim Mandato")});
    adicionaPagina(QStringLiteral("Dados Tesoureiro"),
                   {campo("NOME_TESOU"), campo("CPF_TESOU"), campo("RG_TESOU"), campo("FONE_TESOU"), campo("END_TESOU"),
                    campo("FILIACAO_TESOU"), campo("INIMANDATO_TESOU", "Início Mandato"),
                    campo("FIMMANDATO_TESOU", "Fim Mandato")});
    adicionaPagina(QStringLiteral("Autorizador de Despesa"),
                   {campo("NOME_ORDENA"), campo("CPF_ORDENA"), campo("RG_ORDENA"), campo("FONE_ORDENA"),
                    campo("END_ORDENA"), campo("FILIACAO_ORDENA")});
    adicionaPagina(QStringLiteral("Secretário de Finanças"),
                   {campo("NOME_FINAN"), campo("CPF_FINAN"), campo("RG_FINAN"), campo("FONE_FINAN"), campo("END_FINAN"),
                    campo("FILIACAO_FINAN")});
    // These lookups rely on the pages built above; findChild gives nullptr for a field no page
    // added.
    Edit(QStringLiteral("EMPRESA"))->setReadOnly(true);
    Edit(QStringLiteral("NOME"))->setReadOnly(true);
    // The court entity code enters every layout as a number.
    ui::digitsOnly(Edit(QStringLiteral("CODAUDESP")), 10);
    // Typed in capitals.
    TDBEdit *uf = Edit(QStringLiteral("UF_AUTORID"));
    // The text is rewritten only when it differs from its upper case, so typing "sp" yields "SP"
    // and text already in capitals is left alone.
    connect(uf, &QLineEdit::textEdited, uf, [uf](const QString &t) {
        if (t != t.toUpper())
            uf->setText(t.toUpper());
    });
    // Registering each edit with its message is how eventFilter later knows which objects to check
    // and what to say.
    for (const auto &[nome, mensagem] : kCpfs) {
        TDBEdit *e = Edit(QLatin1String(nome));
        mensagemCpf_.insert(e, QString::fromUtf8(mensagem));
        e->installEventFilter(this);
    }

    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDataSource(&CdsEntidade);
    Grid->setColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                      {QStringLiteral("NOME"), QStringLiteral("Nome da Entidade")}});
    Grid->setFillColumn(QStringLiteral("NOME"));
    listraGrade(Grid, {QColor(0xEA, 0xF4, 0xEA), QColor(Qt::white)}, SelecaoAmarela, RegraSelecao::Celula);
    col->addWidget(Grid, 1);

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnConfirma = new TBitBtn(this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnConfirma->setText(QStringLiteral("&Confirmar"));
    BtnFechar = new TBitBtn(this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    BtnFechar->setText(QStringLiteral("Cancela&r"));
    baixo->addWidget(BtnConfirma);
    baixo->addWidget(BtnFechar);
    col->addLayout(baixo);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmEntidade::BtnAlterarClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmEntidade::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmEntidade::BtnFecharClick);
    navegacaoPorSetas(this);
}

TFrmEntidade::~TFrmEntidade()
{
    // Nothing of a half-done alteration outlives the form.
    if (CdsEntidade.State() == dsEdit)
        CdsEntidade.Cancel();
    if (DM && DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
}

void TFrmEntidade::adicionaPagina(const QString &titulo, const QList<QPair<QString, QString>> &campos)
{
    auto *pagina = new QWidget(Page);
    auto *form = new QFormLayout(pagina);
    for (const auto &[nome, rotulo] : campos) {
        auto *e = new TDBEdit(pagina);
        e->setObjectName(QStringLiteral("DbEd") + nome);
        e->setDataSource(&CdsEntidade);
        e->setDataField(nome);
        form->addRow(rotulo, e);
    }
    Page->addTab(pagina, titulo);
}

TDBEdit *TFrmEntidade::Edit(const QString &field) const
{
    // findChild searches every descendant, including the edits inside the tab pages, and returns
    // nullptr when no TDBEdit has that name.
    return findChild<TDBEdit *>(QStringLiteral("DbEd") + field);
}

void TFrmEntidade::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only
    // shows the application triggers run FormShow, so a restore neither reloads the rows nor drops
    // an edit in progress.
    if (!e->spontaneous())
        FormShow();
}

void TFrmEntidade::FormShow()
{
    desabilita(this);
    // Closing before opening forces the query to run again, so the grid and edits show the current
    // rows.
    CdsEntidade.Close();
    CdsEntidade.Open();
    Page->setCurrentIndex(0);
    BtnFechar->setEnabled(true);
    BtnConfirma->setEnabled(false);
}

void TFrmEntidade::BtnAlterarClick()
{
    // Nothing happens without an open, non-empty dataset, so Edit is never called when there is no
    // row.
    if (!CdsEntidade.Active() || CdsEntidade.IsEmpty())
        return;
    abilita(this);
    BtnFechar->setText(QStringLiteral("Cancelar"));
    BtnFechar->setEnabled(true);
    BtnConfirma->setEnabled(true);
    CdsEntidade.Edit();
    Page->setCurrentIndex(0);
    // Focus goes to the CNPJ because the code and name edits are read-only.
    Edit(QStringLiteral("CGC"))->setFocus();
}

void TFrmEntidade::BtnConfirmaClick()
{
    // One refused row is counted, not thrown; the form stays in edit mode
    // for correction.
    if (!salvaContado(CdsEntidade, 1))
        return;
    desabilita(this);
    BtnFechar->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Fechar"));
    BtnConfirma->setEnabled(false);
}

void TFrmEntidade::BtnFecharClick()
{
    // Whether BtnAlterar is enabled decides what this button does: when it is enabled the form
    // closes, otherwise the edits are disabled and the pending edit is cancelled through
    // cancelaEdicao.
    if (BtnAlterar->isEnabled()) {
        close();
        return;
    }
    desabilita(this);
    BtnFechar->setText(QStringLiteral("Fechar"));
    BtnConfirma->setEnabled(false);
    cancelaEdicao(CdsEntidade);
}

bool TFrmEntidade::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && mensagemCpf_.contains(o)) {
        // A focus loss caused by another window becoming active or by a popup is ignored. This
        // matters because the warning box itself takes the focus, and checking that loss would
        // warn again. Empty text is never checked.
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        auto *edit = static_cast<TDBEdit *>(o);
        const QString texto = edit->text().trimmed();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !texto.isEmpty() &&
            !CPF.IsValid(texto)) {
            // Only a warning: the number stays and can be saved.
            ui::messageBox(QStringLiteral("Atenção"), mensagemCpf_.value(o), ui::Icon::Warning);
            // Focus is put back on the invalid edit, so the user sees which number was refused.
            edit->setFocus(Qt::OtherFocusReason);
        }
    }
    // The base result is returned, so the focus-out still reaches the edit.
    return QWidget::eventFilter(o, e);
}
