/*
 * Per-entity lock on sequence generation, stored as the TRAVADIARIO date of each TABEMPRESA row.
 * TFrmTrava lists the entities, and PREENCHE_TRAVA keeps the month combo in step with the current
 * row. On save, passoTrava decides whether the change needs only a yes/no question or a release
 * key. The key is checked by liberado against a value derived from a random challenge and today's
 * date, or against a support key read from the user's INI file. The new date is posted, applied
 * inside a transaction and committed before any message is shown, and the list is reopened so the
 * month column matches.
 */
#include "registers/UTrava.h"

#include "core/BaseDados.h"
#include "core/Funcoes.h"
#include "core/TrataErros.h"
#include "core/uAppException.h"
#include "platform/io/IniFile.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Listras.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QVBoxLayout>

QString chaveLiberacaoTrava(int desafio, const QDate &dia)
{
    // The key depends on both the challenge and the full date, so a key works only for that
    // challenge on that day; the final modulo keeps it below 999983.
    const qint64 v = (qint64(desafio) * 7919 + dia.day() * 10000 + dia.month() * 100 + dia.year() % 100) % 999983;
    return QString::number(v);
}

QString chaveSuporteTrava()
{
    // Returns the support key trimmed and upper-cased; it is empty when the INI entry is missing,
    // and liberado then never accepts it.
    return TIniFile(arquivoIni(camIniUsuario())).ReadString(QStringLiteral("ORVANDEL2013"),
                                                            QStringLiteral("CHAVE_SUPORTE_TRAVA"), QString())
        .trimmed()
        .toUpper();
}

PassoTrava passoTrava(const QDate &atual, const QDate &nova)
{
    // With no current lock, a valid new date asks for confirmation, and "no lock" to "no lock"
    // does nothing.
    if (!atual.isValid())
        return nova.isValid() ? PassoTrava::Pergunta : PassoTrava::Nada;
    // Removing a lock, or moving it to the same or an earlier date, needs the release key. For
    // example, a lock at 31/05 changed to 30/04 needs the key, while 30/06 only asks.
    if (!nova.isValid() || nova <= atual)
        return PassoTrava::Liberacao;
    return PassoTrava::Pergunta;
}

QDate dataTrava(const QString &mes, int ano)
{
    // A month outside 1 to 12, including "00" for no lock, gives an invalid date, which passoTrava
    // treats as removing the lock.
    const int m = mes.trimmed().toInt();
    if (m < 1 || m > 12)
        return {};
    // The day comes from PegaDia for that month and year.
    return QDate(ano, m, PegaDia(mes.trimmed(), QString::number(ano)).toInt());
}

// ------------------------------------------------------------- release

TFrmSenhaTrava::TFrmSenhaTrava(int desafio, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmSenhaTrava"));
    auto *col = new QVBoxLayout(this);
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("ID de Liberação da Trava de Sequências: "), this));
    ID = new QLabel(QString::number(desafio), this);
    ID->setObjectName(QStringLiteral("ID"));
    faixa->addWidget(ID);
    faixa->addStretch(1);
    col->addLayout(faixa);
    col->addWidget(new QLabel(QStringLiteral("Chave de Liberação da Trava VESPRA"), this));
    EdSenha = new QLineEdit(this);
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setEchoMode(QLineEdit::Password);
    // Typed text is upper-cased as it is entered; the cursor position is restored because setText
    // moves the cursor to the end.
    connect(EdSenha, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = EdSenha->cursorPosition();
            EdSenha->setText(t.toUpper());
            EdSenha->setCursorPosition(pos);
        }
    });
    col->addWidget(EdSenha);
    ldata = new QLabel(this);
    ldata->setObjectName(QStringLiteral("ldata"));
    col->addWidget(ldata);
    col->addWidget(
        new QLabel(QStringLiteral("Maiores dúvidas, por favor, entre em contato com seu representante ou Suporte Quelmaro!!!"),
                   this));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnLiberar = new QPushButton(QStringLiteral("Liberar"), this);
    BtnLiberar->setObjectName(QStringLiteral("BtnLiberar"));
    BtnLiberar->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botoes->addWidget(BtnLiberar);
    botoes->addWidget(BtnCancelar);
    col->addLayout(botoes);
    connect(BtnLiberar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSenhaTrava::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Today's date is shown on every show, since the expected key depends on the current day.
    ldata->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// ---------------------------------------------------------------- dialog

TFrmTrava::TFrmTrava(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTrava"));
    setWindowTitle(QStringLiteral("Trava Atualização de Sequências"));
    Cds.Connection = &DM->Conexao;
    Cds.setCommandText(QStringLiteral("select TravaDiario, empresa, nome, Trava, extract(month from TravaDiario) "
                                      "as MesTrava from TABEMPRESA order by empresa"));
    Cds.ProviderTable = QStringLiteral("TABEMPRESA");
    Cds.KeyFields = QStringLiteral("EMPRESA");
    Cds.UpdateMode = upWhereKeyOnly;
    // Only the lock is written, to the row found by its entity.
    Cds.AfterOpen = [](TClientDataSet &ds) {
        for (const char *nome : {"NOME", "TRAVA", "MESTRAVA"})
            if (TField *f = ds.FindField(QLatin1String(nome)))
                f->ProviderFlags = 0;
        // Together with upWhereKeyOnly, this makes the update find its row by EMPRESA alone.
        ds.FieldByName(QStringLiteral("EMPRESA"))->ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
    };
    // Every move to another entity reloads the month combo from that entity's MESTRAVA.
    Cds.AfterScroll = [this](TClientDataSet &) { PREENCHE_TRAVA(); };

    auto *col = new QVBoxLayout(this);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDataSource(&Cds);
    listraGrade(Grid, parVerde(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    col->addWidget(Grid, 1);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Mês da Trava"), this));
    cbMes = new TComboBox(this);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    cbMes->addItems({QStringLiteral("00 - SEM TRAVA"), QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"),
                     QStringLiteral("03 - MARÇO"), QStringLiteral("04 - ABRIL"), QStringLiteral("05 - MAIO"),
                     QStringLiteral("06 - JUNHO"), QStringLiteral("07 - JULHO"), QStringLiteral("08 - AGOSTO"),
                     QStringLiteral("09 - SETEMBRO"), QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"),
                     QStringLiteral("12 - DEZEMBRO")});
    linha->addWidget(cbMes, 1);
    BtnOk = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Fechar"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    linha->addWidget(BtnOk);
    linha->addWidget(BtnCancel);
    col->addLayout(linha);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmTrava::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmTrava::BtnCancelClick);
    resize(560, 420);
}

TFrmTrava::~TFrmTrava()
{
    // The scroll handler captures `this`; clearing it stops Cds from calling PREENCHE_TRAVA while
    // the dialog is being destroyed.
    Cds.AfterScroll = nullptr;
}

void TFrmTrava::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmTrava::FormShow()
{
    DM->CdsCliente.Close();
    DM->CdsCliente.Open();
    Cds.Close();
    Cds.Open();
    PREENCHE_TRAVA();
}

void TFrmTrava::PREENCHE_TRAVA()
{
    const TField *mes = Cds.Active() && !Cds.IsEmpty() ? Cds.FindField(QStringLiteral("MESTRAVA")) : nullptr;
    const int m = mes && !mes->IsNull() ? mes->AsInteger() : 0;
    // A null, missing or out-of-range month, including an empty list, selects index 1.
    cbMes->setCurrentIndex(m >= 1 && m <= 12 ? m : 1);
}

void TFrmTrava::BtnCancelClick()
{
    Cds.Close();
    reject();
}

bool TFrmTrava::liberado(int desafio)
{
    std::optional<QString> chave;
    // PedeChave, when set, replaces the key dialog. An empty optional means the user cancelled,
    // which returns false with no warning.
    if (PedeChave) {
        chave = PedeChave(desafio);
    } else {
        TFrmSenhaTrava senha(desafio, this);
        if (senha.exec() == QDialog::Accepted)
            chave = senha.EdSenha->text();
    }
    if (!chave)
        return false;
    const QString digitada = chave->trimmed().toUpper();
    const QString suporte = chaveSuporteTrava();
    // An empty key is never accepted. Both sides are trimmed and upper-cased, so letter case typed
    // in the box does not matter.
    if (!digitada.isEmpty() &&
        (digitada == chaveLiberacaoTrava(desafio, QDate::currentDate()) || (!suporte.isEmpty() && digitada == suporte)))
        return true;
    ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Chave Inválida!!!"), ui::Icon::Warning);
    return false;
}

void TFrmTrava::BtnOkClick()
{
    if (!Cds.Active() || Cds.IsEmpty() || Cds.FieldByName(QStringLiteral("EMPRESA"))->IsNull()) {
        ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Selecione uma entidade da lista para alterar a trava."),
                       ui::Icon::Warning);
        Grid->setFocus();
        return;
    }
    // The year of the new lock is read from MEXER of the client record that FormShow reopened.
    const int ano = DM->CdsCliente.FieldByName(QStringLiteral("MEXER"))->AsString().toInt();
    const QString mes = cbMes->currentIndex() < 0 ? QString() : cbMes->currentText().left(2);
    const QDate nova = dataTrava(mes, ano);
    const TField *diario = Cds.FieldByName(QStringLiteral("TRAVADIARIO"));
    const QDate atual = diario->IsNull() ? QDate() : diario->AsDate();
    // A fresh challenge from 0 to 999999 is drawn for each save, so a key given for an earlier
    // challenge no longer matches.
    const int desafio = int(QRandomGenerator::global()->bounded(1000000));

    bool permitido = false;
    switch (passoTrava(atual, nova)) {
    case PassoTrava::Nada:
        return;
    case PassoTrava::Pergunta:
        permitido = ui::messageBox(QStringLiteral("Aviso"),
                                   QStringLiteral("Deseja realmente travar a geração de sequências até a data ") +
                                       nova.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" para a Empresa ") +
                                       Cds.FieldByName(QStringLiteral("EMPRESA"))->AsString() + QStringLiteral(" "),
                                   ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) == ui::mrYes;
        break;
    case PassoTrava::Liberacao:
        permitido = liberado(desafio);
        break;
    }
    if (!permitido)
        return;

    Cds.Edit();
    TField *f = Cds.FieldByName(QStringLiteral("TRAVADIARIO"));
    // Index 0 ("00 - SEM TRAVA") clears the lock; any other index stores the date built by
    // dataTrava.
    if (cbMes->currentIndex() <= 0)
        f->Clear();
    else
        f->setAsDate(nova);
    Cds.Post();
    std::vector<EReconcileError> recusas;
    // Each refused row is collected and skipped, so the whole list can be reported in a single
    // message.
    Cds.OnReconcileError = [&recusas](TClientDataSet &, const EReconcileError &e, TUpdateKind, TReconcileAction &a) {
        recusas.push_back(e);
        a = raSkip;
    };
    // The handler captures the local `recusas` vector by reference, so the guard removes it on
    // every exit, including the rethrows below.
    const auto semHandler = qScopeGuard([this] { Cds.OnReconcileError = nullptr; });
    // An already open transaction is reused rather than started again.
    if (!DM->Conexao.InTransaction())
        DM->Conexao.StartTransaction();
    try {
        Erros = Cds.ApplyUpdates(-1);
    } catch (...) {
        // On any failure while applying, the pending change is dropped and the combo returns to
        // the stored lock before the exception goes up.
        DM->Conexao.Rollback();
        Cds.CancelUpdates();
        PREENCHE_TRAVA();
        throw;
    }
    // The transaction ends before the user is told anything: while a box
    // waits for the user the entity's row would stay held against every
    // other station's run, and a crash then would lose what was told saved.
    if (Erros != 0) {
        DM->Conexao.Rollback();
        // The refused lock is given up: the grid shows the stored one again,
        // and no later save writes it.
        Cds.CancelUpdates();
        PREENCHE_TRAVA();
        ui::messageBox(QStringLiteral("Aviso"), comRecusas(QStringLiteral("Erro ao tentar gravar"), recusas),
                       ui::Icon::Error);
        return;
    }
    try {
        DM->Conexao.Commit();
    } catch (...) {
        // The rollback is done only if the failed commit left a transaction open.
        if (DM->Conexao.InTransaction())
            DM->Conexao.Rollback();
        Cds.CancelUpdates();
        PREENCHE_TRAVA();
        throw;
    }
    ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Salvo com Sucesso"), ui::Icon::Information);
    // The month column follows the new lock.
    const QVariant chave = Cds.FieldByName(QStringLiteral("EMPRESA"))->Value();
    // Reopening recomputes MESTRAVA from the saved date, and Locate returns to the same entity by
    // its key.
    Cds.Close();
    Cds.Open();
    Cds.Locate(QStringLiteral("EMPRESA"), chave);
    PREENCHE_TRAVA();
}
