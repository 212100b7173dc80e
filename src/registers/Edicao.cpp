/*
 * Shared helpers for the register editors. They cover field checks that refuse with a message and
 * an abort, and a transactional save over one or more datasets that holds back every refusal until
 * after rollback. They also provide cancellation, upper-case typing, a search-text check, scoped
 * progress, flag toggling and arrow-key focus.
 */
#include "registers/Edicao.h"

#include "core/BaseDados.h"
#include "core/uAppException.h"
#include "platform/data/ClientDataSet.h"
#include "platform/io/TextFile.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QWidget>
#include <algorithm>
#include <vector>

void recusaValor(const QString &mensagem)
{
    ui::messageBox(QStringLiteral("Atenção"), mensagem, ui::Icon::Warning);
    // The abort unwinds the field assignment that called the check, so the previous value stays.
    // The box is shown first because nothing after the throw runs.
    throw EAbort();
}

void exigeDigitos(TField &f, const QString &rotulo, int maxDigitos)
{
    const QString v = f.AsString().trimmed();
    if (v.isEmpty())
        return;
    // Only ASCII 0 to 9 count, so "-5" and "1.5" are refused. With maxDigitos 3, "012" passes and
    // "1234" is refused.
    const bool digitos = std::all_of(v.cbegin(), v.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digitos)
        recusaValor(QStringLiteral("O campo \"") + rotulo + QStringLiteral("\" aceita apenas números inteiros, sem "
                                                                          "sinal: \"") +
                    v + QStringLiteral("\" não foi aceito."));
    if (maxDigitos > 0 && v.size() > maxDigitos)
        recusaValor(QStringLiteral("O campo \"") + rotulo + QStringLiteral("\" aceita no máximo %1 dígitos.").arg(maxDigitos));
}

void exigeAno(TField &f, const QString &rotulo)
{
    // The digit check runs first, so "20a4" gets the digits message. After that, "24" is refused
    // for its length while "0024" passes.
    exigeDigitos(f, rotulo);
    const QString v = f.AsString().trimmed();
    if (!v.isEmpty() && v.size() != 4)
        recusaValor(QStringLiteral("O campo \"") + rotulo + QStringLiteral("\" deve ter o ano com quatro dígitos: \"") +
                    v + QStringLiteral("\" não foi aceito."));
}

TBitBtn *botao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new TBitBtn(dono, nome, texto);
    // Without auto-default, Enter in an edit of the form does not press this button.
    b->setAutoDefault(false);
    return b;
}

TBitBtn *botao(QWidget *dono, QBoxLayout *linha, const char *nome, const QString &texto)
{
    TBitBtn *b = botao(dono, nome, texto);
    linha->addWidget(b);
    return b;
}

void listaDeValores(TClientDataSet &ds, const QList<std::pair<QVariant, QString>> &itens)
{
    ds.FieldDefs.Add(QStringLiteral("VALOR"), ftInteger);
    ds.FieldDefs.Add(QStringLiteral("TEXTO"), ftString, 100);
    ds.CreateDataSet();
    for (const auto &[valor, texto] : itens)
        ds.AppendRecord({valor, texto});
}

TDBLookupComboBox *caixaDeLista(QWidget *dono, const char *nome, TClientDataSet &itens, TClientDataSet &dados,
                                const char *campo)
{
    auto *c = new TDBLookupComboBox(dono);
    c->setObjectName(QLatin1String(nome));
    c->KeyField = QStringLiteral("VALOR");
    c->ListField = QStringLiteral("TEXTO");
    c->setListSource(&itens);
    c->setDataSource(&dados);
    c->setDataField(QLatin1String(campo));
    return c;
}

TEdit *edita(QWidget *dono, const char *nome, bool emMaiusculas)
{
    auto *e = new TEdit(dono);
    e->setObjectName(QLatin1String(nome));
    if (emMaiusculas)
        maiusculas(e);
    return e;
}

bool salvaContado(TClientDataSet &cds, int maxErros)
{
    return salvaContado({&cds}, maxErros);
}

bool salvaContado(std::initializer_list<TClientDataSet *> cdss, int maxErros)
{
    for (TClientDataSet *cds : cdss)
        if (cds->State() == dsEdit || cds->State() == dsInsert)
            cds->Post();
    db::Connection &c = DM->Conexao;
    if (!c.InTransaction())
        c.StartTransaction();
    // A refusal is only noted while the transaction is open: the form's own
    // handler shows a box, and while it waits the rows already written in
    // this save would stay held against every other station.
    struct Recusa {
        TClientDataSet *ds;
        decltype(TClientDataSet::OnReconcileError) tratamento;
        EReconcileError erro;
        TUpdateKind tipo;
    };
    std::vector<Recusa> recusas;
    // Erros is reset here and summed over the datasets, so after the call it holds this save's
    // refusal count.
    Erros = 0;
    for (TClientDataSet *cds : cdss) {
        auto anterior = cds->OnReconcileError;
        // The lambda holds `recusas` and `anterior` by reference. Both outlive its use, because
        // the guard below restores the previous handler before this iteration ends.
        cds->OnReconcileError = [&](TClientDataSet &ds, const EReconcileError &e, TUpdateKind k, TReconcileAction &a) {
            recusas.push_back({&ds, anterior, e, k});
            a = raSkip;  // the row stays pending, for correction
        };
        // A row written here and then rolled back with a refusal of another
        // row stays pending: it has not reached the database.
        const bool mantinha = std::exchange(cds->KeepAppliedPending, true);
        const auto devolve = qScopeGuard([&] {
            cds->OnReconcileError = anterior;
            cds->KeepAppliedPending = mantinha;
        });
        try {
            if (cds->Active() && cds->ChangeCount() > 0)
                Erros += cds->ApplyUpdates(maxErros);
        } catch (...) {
            // Earlier datasets' guards have already run. This dataset's guard runs as the throw
            // leaves the loop body.
            if (c.InTransaction())
                c.Rollback();
            throw;
        }
    }
    if (Erros == 0) {
        c.Commit();
        // The change log is merged only after the commit, so a rollback never discards changes
        // that still need writing.
        for (TClientDataSet *cds : cdss)
            if (cds->Active())
                cds->MergeChangeLog();
        return true;
    }
    // For example, suppose two datasets where the first applies two rows and the second refuses
    // one. Then Erros is 1, both are rolled back with their rows kept pending, and the call
    // returns false.
    c.Rollback();
    // The transaction is over: now the user is told, by the form's handler
    // first, then by the save's own message.
    std::vector<EReconcileError> erros;
    for (Recusa &r : recusas) {
        erros.push_back(r.erro);
        if (r.tratamento) {
            TReconcileAction a = raSkip;
            // The action the handler picks is ignored. The handler is called only so the form can
            // report or mark the refused row.
            r.tratamento(*r.ds, r.erro, r.tipo, a);
        }
    }
    ui::messageBox(QStringLiteral("Erro"), comRecusas(QStringLiteral("Erro ao Gravar o Registro!"), erros),
                   ui::Icon::Error);
    return false;
}

void cancelaEdicao(TClientDataSet &cds)
{
    // The unposted edit is cancelled first, and CancelUpdates then drops every pending change in
    // the log.
    if (cds.State() == dsEdit || cds.State() == dsInsert)
        cds.Cancel();
    if (DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
    if (cds.Active() && cds.ChangeCount() > 0)
        cds.CancelUpdates();
}

void maiusculas(QLineEdit *e)
{
    // textEdited comes only from typing, not from setText, so the setText below does not loop. The
    // re-emit comes back here with upper-case text and stops at the check.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
            // A data-aware edit takes the text it records from this signal.
            emit e->textEdited(e->text());
        }
    });
}

bool pesquisaAceita(std::initializer_list<std::pair<QLineEdit *, QString>> caixas)
{
    for (const auto &[caixa, legenda] : caixas) {
        // A null box is skipped. Checking stops at the first box holding an offending character,
        // and later boxes are not examined.
        if (!caixa)
            continue;
        const QString c = primeiroForaAnsi(caixa->text());
        if (c.isEmpty())
            continue;
        ui::messageBox(QStringLiteral("Atenção"),
                       QStringLiteral("A caixa \"") + legenda +
                           QStringLiteral("\" contém um caractere que o banco de dados não aceita (") +
                           caractereVisivel(c) + QStringLiteral("). Retire-o e pesquise novamente."),
                       ui::Icon::Warning);
        caixa->setFocus();
        return false;
    }
    return true;
}

AguardeLaco::AguardeLaco(QWidget *d, const QString &aviso, const QString &titulo, int partes) : dono(d)
{
    // The three calls share `janela` and `dono`. CRIAR opens the window with `partes`, INCREMENTA
    // advances it, and the destructor's DESTRUIR closes it, also on an exception.
    ProgressoContagem(janela, dono, QStringLiteral("CRIAR"), partes, aviso, titulo);
}

void AguardeLaco::avanca()
{
    ProgressoContagem(janela, dono, QStringLiteral("INCREMENTA"), 0, {}, {});
}

AguardeLaco::~AguardeLaco()
{
    ProgressoContagem(janela, dono, QStringLiteral("DESTRUIR"), 0, {}, {});
}

const QString PerguntaEnvio = QStringLiteral(
    "Você está prestes a modificar a condição de envio dos registros para o VESPRA\rDeseja realmente executar o "
    "procedimento?");

void alternaFlag(TClientDataSet &ds, const QString &campo)
{
    if (!ds.Active() || ds.IsEmpty())
        return;
    // Edit is called only from browse, so a row already being edited or inserted is changed in
    // place.
    if (ds.State() == dsBrowse)
        ds.Edit();
    TField *f = ds.FieldByName(campo);
    // Anything other than "S", null or empty included, becomes "S".
    f->setAsString(f->AsString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
    ds.Post();
}

bool marcaTodos(QWidget *dono, TClientDataSet &ds, const QString &campo, bool marcar, const QString &pergunta,
                const QString &chaves)
{
    if (!ds.Active() || ds.IsEmpty())
        return false;
    if (ui::messageBox(QStringLiteral("IMPORTANTE"), pergunta, ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) !=
        ui::mrYes)
        return false;
    const QString valor = marcar ? QStringLiteral("S") : QStringLiteral("N");
    const QString k = chaves.isEmpty() ? ds.KeyFields : chaves;
    ds.DisableControls();
    const auto volta = qScopeGuard([&ds] { ds.EnableControls(); });
    if (k.isEmpty()) {
        // No key to find a row by: the rows keep the order they were read
        // in while their flags change.
        const QString indice = ds.IndexFieldNames();
        // With an index on the flag, each post would move its row and Next would skip rows.
        // Clearing the index keeps the read order, and the guard restores the index afterwards.
        ds.setIndexFieldNames(QString());
        const auto devolve = qScopeGuard([&] { ds.setIndexFieldNames(indice); });
        AguardeLaco aguarde(dono, QStringLiteral("Marcando/Desmarcando Registros."), QStringLiteral("Aguarde!"),
                            ds.RecordCount());
        for (ds.First(); !ds.Eof(); ds.Next()) {
            ds.Edit();
            ds.FieldByName(campo)->setAsString(valor);
            ds.Post();
            aguarde.avanca();
        }
        ds.First();
        return true;
    }
    const QStringList campos = k.split(QLatin1Char(';'));
    QList<QVariantList> emVista;
    // All keys are taken before any change, fixing which rows are changed. A row that Locate no
    // longer finds is skipped, but still advances the progress.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QVariantList chave;
        for (const QString &c : campos)
            chave << ds.FieldByName(c)->Value();
        emVista << chave;
    }
    AguardeLaco aguarde(dono, QStringLiteral("Marcando/Desmarcando Registros."), QStringLiteral("Aguarde!"),
                        int(emVista.size()));
    for (const QVariantList &chave : emVista) {
        if (ds.Locate(k, chave)) {
            ds.Edit();
            ds.FieldByName(campo)->setAsString(valor);
            ds.Post();
        }
        aguarde.avanca();
    }
    ds.First();
    return true;
}

namespace {
class Setas : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (!w || !(k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down || k == Qt::Key_Up))
            return false;
        QWidget *proximo = w;
        // Walks the focus chain past disabled, hidden or non-tab-focus widgets. If it comes back
        // round to `w`, the focus stays there.
        do
            proximo = k == Qt::Key_Up ? proximo->previousInFocusChain() : proximo->nextInFocusChain();
        while (proximo != w &&
               !(proximo->isEnabled() && proximo->isVisible() && (proximo->focusPolicy() & Qt::TabFocus)));
        proximo->setFocus(k == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // The key is consumed, so the edit never receives Enter or the arrows.
        return true;
    }
};
}  // namespace

void navegacaoPorSetas(QWidget *form)
{
    // The filter is owned by the form. Only line edits that exist at this call get it, so the
    // form's edits must be built first.
    auto *filtro = new Setas(form);
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        e->installEventFilter(filtro);
}
