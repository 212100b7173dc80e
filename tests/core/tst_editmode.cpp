/*
 * Checks abilita and desabilita, which walk a form and switch its controls between edit and browse
 * mode. They set each control's enabled state, colour and sometimes its content by its kind, its
 * Tag and, for buttons, its name. formulario builds a form with controls of each kind, binds the
 * data controls to the one-record dataset from registro and paints every descendant with Marca, so
 * an untouched colour stays visible. Each row starts its control in the opposite enabled state,
 * runs one switch and reads the enabled state, colour and content back through conteudo and cor.
 */
#include "common/TestRegistry.h"
#include "components/EvDateEdit.h"
#include "core/FuncoesEdicao.h"
#include "platform/ui/DataControls.h"

#include <QFrame>
#include <QTest>

namespace {

// A control whose colour still equals this after a switch had its colour left alone.
const QColor Marca(255, 0, 255);  // the colour every control starts with

// Creates a child named for findChild lookups and keeps the tag in a dynamic Tag property; the
// controls tagged 2, 55 and 99 rely on it.
template <typename T>
T *novo(QWidget *parent, const char *nome, int tag = 0)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(nome));
    w->setProperty("Tag", tag);
    return w;
}

// Binds the new control to a field, so a switch finds it holding the record's value.
template <typename T>
T *ligado(QWidget *parent, const char *nome, TClientDataSet *ds, const char *campo)
{
    T *w = novo<T>(parent, nome);
    w->setDataSource(ds);
    w->setDataField(QLatin1String(campo));
    return w;
}

// A register form with every kind of control and every tag; the data
// controls show the record, the plain ones hold text of their own.
QWidget *formulario(TClientDataSet *ds)
{
    // The caller owns the returned form; every control below is parented to it, so deleting the
    // form frees them all.
    auto *f = new QWidget;
    ligado<TDBEdit>(f, "DbEdNome", ds, "NOME");
    ligado<TDBMemo>(f, "DbMemoObs", ds, "OBS");
    ligado<TDBComboBox>(f, "DbCbNome", ds, "NOME");
    ligado<TRzDBComboBox>(f, "RzDbCbNome", ds, "NOME");
    ligado<TDateTimePicker>(f, "DtpData", ds, "DATA");
    auto *lk = ligado<TDBLookupComboBox>(f, "DbLkNome", ds, "NOME");
    lk->addItem(QStringLiteral("BETA"));
    ligado<TEvDBDateEdit>(f, "EvDtData", ds, "DATA");
    novo<TMemo>(f, "MemoLivre")->setPlainText(QStringLiteral("livre"));
    novo<TMemo>(f, "MemoFixo", 99)->setPlainText(QStringLiteral("fixo"));
    novo<TCheckBox>(f, "ChkAtivo");
    novo<TSpeedButton>(f, "SbBusca");
    novo<TMaskEdit>(f, "MskCpf")->setText(QStringLiteral("123"));
    novo<TEdit>(f, "EdNome")->setText(QStringLiteral("abc"));
    novo<TEdit>(f, "EdBusca", 55)->setText(QStringLiteral("abc"));
    auto *cb = novo<TComboBox>(f, "CbTipo");
    cb->addItems({QStringLiteral("A"), QStringLiteral("B")});
    cb->setCurrentIndex(1);
    novo<TDBGrid>(f, "GrdLista");
    novo<TDBGrid>(f, "GrdTag2", 2);
    novo<TDBGrid>(f, "GrdTag55", 55);
    novo<TBitBtn>(f, "btnOk");
    novo<TBitBtn>(f, "BtnCancel");
    novo<TRzBitBtn>(f, "BTNOK", 2);
    novo<TBitBtn>(f, "BtnNovo");
    novo<TRzBitBtn>(f, "BtnAlterar", 2);
    // With BTNOK these show that the button name match ignores case but takes the whole name:
    // BTNOK acts as a confirm button reversed by tag 2, while BtnOkay acts as an ordinary button.
    novo<TBitBtn>(f, "BtnOkay");
    // Kinds of no row: left alone.
    novo<TRadioGroup>(f, "RgTipo")->setItems({QStringLiteral("Um"), QStringLiteral("Dois")});
    novo<TRzCheckBox>(f, "RzChkAtivo");
    novo<TRzEdit>(f, "RzEdNome")->setText(QStringLiteral("rz"));
    ligado<TDBCheckBox>(f, "DbChkAtivo", ds, "NOME");
    // A control inside a panel is the form's as well.
    auto *painel = new QFrame(f);
    novo<TEdit>(painel, "EdNoPainel")->setText(QStringLiteral("abc"));
    // Painting after every control exists gives each the same starting colour; findChildren is
    // recursive, so the edit inside the panel is painted too.
    for (QWidget *w : f->findChildren<QWidget *>())
        ui::setControlColor(w, Marca);
    return f;
}

// Returns the dataset the data controls show: one appended record with a name, a memo and a date.
std::unique_ptr<TClientDataSet> registro()
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("CdsPessoa"));
    ds->FieldDefs.Add(QStringLiteral("NOME"), ftString, 20);
    ds->FieldDefs.Add(QStringLiteral("OBS"), ftMemo);
    ds->FieldDefs.Add(QStringLiteral("DATA"), ftDate);
    ds->CreateDataSet();
    ds->AppendRecord({"BETA", "obs", QDate(2026, 3, 31)});
    return ds;
}

// What a control holds: its text, or its chosen item and text.
QString conteudo(QWidget *w)
{
    // Combo boxes report index and text as index:text, so a row can tell a cleared choice (-1)
    // from a kept one; any other kind of control gives an empty string.
    if (auto *c = qobject_cast<QComboBox *>(w))
        return QStringLiteral("%1:%2").arg(c->currentIndex()).arg(c->currentText());
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *d = qobject_cast<QDateEdit *>(w))
        return d->text();
    return {};
}

// Maps a row's colour word to its colour; any other word, as mantida, means the starting Marca.
QColor cor(const QString &nome)
{
    if (nome == "cinza")
        return CorBloqueada;
    if (nome == "branco")
        return ui::clWindow();
    if (nome == "face")
        return ui::clBtnFace();
    if (nome == "grade")
        return CorGrade;
    return Marca;  // "mantida"
}

}  // namespace

class TestEditMode : public QObject {
    Q_OBJECT
private slots:
    void controlsFollowBrowseAndEditMode_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<bool>("edicao");      // abilita, else desabilita
        QTest::addColumn<bool>("habilitado");  // afterwards (each control starts the other way)
        QTest::addColumn<QString>("cor");
        QTest::addColumn<QString>("conteudo");
        struct Linha {
            const char *controle;
            bool habilitadoConsulta;
            const char *corConsulta, *conteudoConsulta;
            bool habilitadoEdicao;
            const char *corEdicao, *conteudoEdicao;
        };
        // Each entry gives one control's result after desabilita (browse) and after abilita
        // (edit), and the loop below turns it into two test rows.
        const Linha linhas[] = {
            // data controls: locked grey, open white, content kept
            {"DbEdNome", false, "cinza", "BETA", true, "branco", "BETA"},
            {"DbMemoObs", false, "cinza", "obs", true, "branco", "obs"},
            {"DbCbNome", false, "cinza", "-1:BETA", true, "branco", "-1:BETA"},
            {"RzDbCbNome", false, "cinza", "-1:BETA", true, "branco", "-1:BETA"},
            {"DtpData", false, "cinza", "31/03/2026", true, "branco", "31/03/2026"},
            {"DbLkNome", false, "cinza", "0:BETA", true, "branco", "0:BETA"},
            {"EvDtData", false, "cinza", "31/03/2026", true, "branco", "31/03/2026"},
            // plain memo, mask edit, edit: cleared in both modes
            {"MemoLivre", false, "cinza", "", true, "branco", ""},
            {"MskCpf", false, "cinza", "", true, "branco", ""},
            {"EdNome", false, "cinza", "", true, "branco", ""},
            {"EdBusca", true, "branco", "", false, "cinza", ""},
            {"EdNoPainel", false, "cinza", "", true, "branco", ""},
            // combo box: loses its item when browsing, keeps what it has when editing
            {"CbTipo", false, "cinza", "-1:", true, "branco", "1:B"},
            {"ChkAtivo", false, "mantida", "", true, "mantida", ""},
            {"SbBusca", false, "mantida", "", true, "mantida", ""},
            // grids
            {"GrdLista", true, "grade", "", false, "face", ""},
            {"GrdTag2", false, "face", "", true, "grade", ""},
            {"GrdTag55", true, "face", "", false, "grade", ""},
            // buttons: confirm and cancel by name, tag 2 the other way round
            {"btnOk", false, "mantida", "", true, "mantida", ""},
            {"BtnCancel", false, "mantida", "", true, "mantida", ""},
            {"BTNOK", true, "mantida", "", false, "mantida", ""},
            {"BtnNovo", true, "mantida", "", false, "mantida", ""},
            {"BtnAlterar", false, "mantida", "", true, "mantida", ""},
            {"BtnOkay", true, "mantida", "", false, "mantida", ""},
        };
        for (const Linha &l : linhas) {
            QTest::addRow("desabilita %s", l.controle)
                << l.controle << false << l.habilitadoConsulta << l.corConsulta << l.conteudoConsulta;
            QTest::addRow("abilita %s", l.controle)
                << l.controle << true << l.habilitadoEdicao << l.corEdicao << l.conteudoEdicao;
        }
    }
    void controlsFollowBrowseAndEditMode()
    {
        QFETCH(QString, controle);
        QFETCH(bool, edicao);
        QFETCH(bool, habilitado);
        QFETCH(QString, cor);
        QFETCH(QString, conteudo);
        auto ds = registro();
        std::unique_ptr<QWidget> form(formulario(ds.get()));
        auto *w = form->findChild<QWidget *>(controle);
        QVERIFY(w);
        // Starting the control in the opposite state means it can match habilitado only if the
        // switch set it.
        w->setEnabled(!habilitado);
        edicao ? abilita(form.get()) : desabilita(form.get());
        QCOMPARE(w->isEnabled(), habilitado);
        // ::cor and ::conteudo name the helpers, since the fetched locals of the same names hide
        // them.
        QCOMPARE(ui::controlColor(w), ::cor(cor));
        QCOMPARE(::conteudo(w), conteudo);
        // The switches change only widgets; the dataset must still be in browse state afterwards.
        QCOMPARE(ds->State(), dsBrowse);  // no switch edits the record
    }

    // Kinds the tables do not name, and a memo tagged 99, are left as they
    // were, in both states.
    void outrasClassesIntocadas_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<bool>("habilitado");
        for (const char *c : {"MemoFixo", "RgTipo", "RzChkAtivo", "RzEdNome", "DbChkAtivo"})
            for (bool h : {false, true})
                QTest::addRow("%s %s", c, h ? "enabled" : "disabled") << c << h;
    }
    void outrasClassesIntocadas()
    {
        QFETCH(QString, controle);
        QFETCH(bool, habilitado);
        auto ds = registro();
        std::unique_ptr<QWidget> form(formulario(ds.get()));
        auto *w = form->findChild<QWidget *>(controle);
        QVERIFY(w);
        w->setEnabled(habilitado);
        const QString antes = conteudo(w);
        // Both switches run on the same form, desabilita first, and the control must be unchanged
        // after each one.
        for (auto modo : {desabilita, abilita}) {
            modo(form.get());
            QCOMPARE(w->isEnabled(), habilitado);
            QCOMPARE(ui::controlColor(w), Marca);
            QCOMPARE(conteudo(w), antes);
        }
    }

    // After browse mode clears the combo's choice, edit mode enables the combo again but does not
    // bring back the chosen item.
    void comboNaoRecuperaAEscolha()
    {
        auto ds = registro();
        std::unique_ptr<QWidget> form(formulario(ds.get()));
        auto *cb = form->findChild<TComboBox *>(QStringLiteral("CbTipo"));
        desabilita(form.get());
        abilita(form.get());
        QCOMPARE(cb->currentIndex(), -1);
        QVERIFY(cb->isEnabled());
    }

    void switchesAcceptAnEmptyOrMissingForm()
    {
        QWidget vazio;
        desabilita(&vazio);
        abilita(&vazio);
        desabilita(nullptr);
        abilita(nullptr);
        // A null form is accepted with no effect, and the empty form itself stays enabled after
        // both switches.
        QVERIFY(vazio.isEnabled());
    }
};

ORV_TEST(TestEditMode)
#include "tst_editmode.moc"
