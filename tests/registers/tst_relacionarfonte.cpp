// The application codes' relation to the court's funding sources on the
// embedded database: a source chosen with F2, the year and the sent flag
// saved; "&Voltar" giving everything up; typed court codes; the searches;
// and the picker with its search and the seeding of the sources.
#include "common/TestRegistry.h"
#include "core/FormRegistry.h"
#include "core/RelAjuda.h"
#include "core/UPrincipalOrvandel.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/Registros.h"
#include "registers/URelacionarFonte.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Two named combinations and a third whose source has no name row (so it
// is in no list). The codes, texts of three characters: one related, one
// not, the same code in another group sent, one with a court code typed
// before codes were checked.
const char *const Fontes =
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');"
    "INSERT INTO PR_ORIGEM (ORIGEM, NOME_ORIGEM) VALUES ('01', 'TESOURO');"
    "INSERT INTO PR_ORIGEM (ORIGEM, NOME_ORIGEM) VALUES ('02', 'TRANSFERÊNCIAS');"
    "INSERT INTO PR_APLICACAO (APLICACAO, NOME_APLICACAO) VALUES ('10', 'GERAL');"
    "INSERT INTO PR_DESDOBRAMENTO (DESDOBRAMENTO, NOME_DESDOBRAMENTO) VALUES ('00', 'SEM DESDOBRAMENTO');"
    "INSERT INTO PR_DETALHAMENTO (DETALHAMENTO, NOME_DETALHAMENTO) VALUES ('00', 'SEM DETALHAMENTO');"
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE, PERM_DESDOBR) VALUES ('001', 'Recursos Ordinários', 'N');"
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE, PERM_DESDOBR) VALUES ('002', 'Saúde d''Água', 'S');"
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
    "VALUES (1, '001', '01', '10', '00', '00');"
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO, DESDOBRO) "
    "VALUES (2, '002', '02', '10', '00', '00', '01');"
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
    "VALUES (3, '003', '01', '10', '00', '00');"
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, ENVIADO_TCE) "
    "VALUES ('001', '001', 'RECURSOS ORDINÁRIOS', '1', 'N');"
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '011', 'SAÚDE D''ÁGUA');"
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, ENVIADO_TCE) "
    "VALUES ('002', '011', 'ENSINO', '2', 'S');"
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES ('003', '005', 'SEM FONTE', 'X');";

// Every application code as stored: group and code, court code, year, flag.
QStringList relacao()
{
    QStringList r;
    const db::ResultTable t = db::selectAll(
        DM->Conexao, "SELECT VINGRUPO || ' ' || VINCODIGO || '|' || COALESCE(VINCODIGO_TCE2, '<null>') || '|' || "
                     "COALESCE(TIPOREENVIO, '') || '|' || COALESCE(ENVIADO_TCE, '') FROM VINCODIGO "
                     "ORDER BY VINGRUPO, VINCODIGO");
    for (const auto &linha : t.rows)
        r << linha[0].toString();
    return r;
}

// The picker's answer: the combination numbered `codigo`.
std::function<int(TFrmPR_FontesAssociadas &)> escolhe(int codigo)
{
    return [codigo](TFrmPR_FontesAssociadas &p) {
        p.FormShow();
        return p.CdsFontes.Locate("CODIGO", codigo) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

// The relation's row of an application code, by group and code.
bool vinculo(TFrmRelacionarFonte &frm, const char *grupo, const char *codigo)
{
    return frm.CdsVinculo.Locate("VINGRUPO;VINCODIGO", QVariantList{grupo, codigo});
}

// A click on the current row's sent-flag cell.
void clicaFlag(TFrmRelacionarFonte &frm)
{
    emit frm.Grid->clicked(frm.Grid->model()->index(frm.Grid->currentIndex().row(), 0));
}

}  // namespace

class TestRelacionarFonte : public QObject {
    Q_OBJECT
private slots:
    void theFormOpensFromItsButton()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        registros::registraFormularios();
        const FormEntry *f = findForm("SbRelacFonte");
        TFrmPrincipalOrvandel::aoAtualizarFontes = nullptr;
        TFrmPrincipalOrvandel::aoIniciarLedger = nullptr;
        QVERIFY(f && f->showModal);
    }

    // F2 fills the court code and the detail; the year and the flag are
    // set in the grid; only "&Salvar" writes them. No code is made here.
    void aSourceChosenWithF2IsSavedWithTheYearAndTheFlag()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmRelacionarFonte frm;
        frm.FormShow();
        QCOMPARE(frm.CdsVinculo.RecordCount(), 4);
        QCOMPARE(frm.CdsVinculo.FieldByName("CODIGO")->AsString(), QStringLiteral("001 001"));
        QCOMPARE(frm.LblFonte->text(), QStringLiteral("001 - Recursos Ordinários"));
        QCOMPARE(frm.LblOrigem->text(), QStringLiteral("01 - TESOURO"));
        QCOMPARE(frm.LblPermite->text(), QStringLiteral("N"));
        QVERIFY(vinculo(frm, "003", "005"));
        QCOMPARE(frm.LblFonte->text(), QString());  // "X" names no source

        // The code 011 of the first group, not the same code of the second.
        QVERIFY(vinculo(frm, "001", "011"));
        QCOMPARE(frm.LblFonte->text(), QString());
        frm.mostraEscolha = escolhe(2);
        QTest::keyClick(frm.Grid, Qt::Key_F2);
        QCOMPARE(frm.LblFonte->text(), QStringLiteral("002 - Saúde d'Água"));
        QCOMPARE(frm.LblOrigem->text(), QStringLiteral("02 - TRANSFERÊNCIAS"));
        QCOMPARE(frm.LblPermite->text(), QStringLiteral("S"));
        clicaFlag(frm);
        frm.CdsVinculo.Edit();
        frm.CdsVinculo.FieldByName("TIPOREENVIO")->setAsString("2013");
        frm.CdsVinculo.Post();
        QCOMPARE(relacao().at(1), QStringLiteral("001 011|<null>||"));

        frm.BtnSalvar->click();
        QCOMPARE(m.textos(), QStringList{"Orvandel: Alteração Salva Com Sucesso!"});
        QCOMPARE(relacao(), (QStringList{"001 001|1||N", "001 011|2|2013|S", "002 011|2||S", "003 005|X||"}));
        QVERIFY_THROWS_EXCEPTION(EAbort, frm.CdsVinculo.Append());
    }

    // A picker closed without a choice changes nothing.
    void aCancelledPickerChangesNothing()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmRelacionarFonte frm;
        frm.FormShow();
        QVERIFY(vinculo(frm, "001", "011"));
        frm.mostraEscolha = [](TFrmPR_FontesAssociadas &p) {
            p.FormShow();
            p.BtnCancelar->click();
            return p.result();
        };
        QTest::keyClick(frm.Grid, Qt::Key_F2);
        QCOMPARE(frm.CdsVinculo.ChangeCount(), 0);
        QCOMPARE(frm.CdsVinculo.FieldByName("VINCODIGO_TCE2")->AsString(), QString());
    }

    void voltarLeavesTheRelationUnchanged()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        const QStringList antes = relacao();
        TFrmRelacionarFonte frm;
        frm.FormShow();
        QVERIFY(vinculo(frm, "001", "001"));
        frm.mostraEscolha = escolhe(2);
        QTest::keyClick(frm.Grid, Qt::Key_F2);
        clicaFlag(frm);
        m.dialogs.answers.enqueue(ui::mrYes);
        frm.ChkTodos->click();
        QCOMPARE(frm.CdsVinculo.FieldByName("ENVIADO_TCE")->AsString(), QStringLiteral("S"));
        frm.CdsVinculo.Edit();
        frm.CdsVinculo.FieldByName("TIPOREENVIO")->setAsString("2013");
        frm.BtnVoltar->click();
        QVERIFY(!frm.CdsVinculo.Active());
        QVERIFY(!DM->Conexao.InTransaction());
        QCOMPARE(relacao(), antes);
        // Shown again, nothing given up is pending for a later save.
        frm.FormShow();
        frm.BtnSalvar->click();
        QCOMPARE(relacao(), antes);
    }

    // A typed court code is stored as the number of a combination; one
    // that is not a whole number, or numbers none, is refused with its
    // reason and stays for correction.
    void aTypedCourtCode_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("gravado");
        const QString invalido =
            QStringLiteral("Aviso: Código TCE inválido: \"%1\".\rInforme o código de uma fonte da tabela associativa (F2).");
        const QString inexistente = QStringLiteral(
            "Aviso: O Código TCE %1 não existe na tabela associativa de fontes padronizadas.\rInforme o código de uma "
            "fonte da tabela associativa (F2).");
        QTest::newRow("a combination") << "2" << QString() << "2";
        QTest::newRow("blanks and zeros") << " 002 " << QString() << "2";
        QTest::newRow("cleared") << "  " << QString() << "<null>";
        QTest::newRow("letters") << "abc" << invalido.arg("abc") << "1";
        QTest::newRow("a fraction") << "1.5" << invalido.arg("1.5") << "1";
        QTest::newRow("a quote") << "1'" << invalido.arg("1'") << "1";
        QTest::newRow("no such combination") << "9" << inexistente.arg(9) << "1";
        QTest::newRow("unnamed source's combination is still one") << "3" << QString() << "3";
    }
    void aTypedCourtCode()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, aviso);
        QFETCH(QString, gravado);
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmRelacionarFonte frm;
        frm.FormShow();
        QVERIFY(vinculo(frm, "001", "001"));
        frm.CdsVinculo.Edit();
        frm.CdsVinculo.FieldByName("VINCODIGO_TCE2")->setAsString(digitado);
        if (aviso.isEmpty()) {
            frm.CdsVinculo.Post();
            QCOMPARE(m.textos(), QStringList());
        } else {
            QVERIFY_THROWS_EXCEPTION(EAbort, frm.CdsVinculo.Post());
            QCOMPARE(m.textos(), QStringList{aviso});
            QCOMPARE(frm.CdsVinculo.State(), dsEdit);
            QCOMPARE(frm.CdsVinculo.FieldByName("VINCODIGO_TCE2")->AsString(), digitado);
            m.dialogs.shown.clear();
        }
        // The save posts the row first: a refused code is refused there too
        // and nothing is written.
        frm.BtnSalvar->click();
        if (aviso.isEmpty())
            QCOMPARE(m.textos(), QStringList{"Orvandel: Alteração Salva Com Sucesso!"});
        QCOMPARE(relacao().at(0), QStringLiteral("001 001|%1||N").arg(gravado));
    }

    // Group by its start, code by its end, description anywhere, as the
    // grid shows them; the toggle-all then changes only the codes listed.
    void searchesAndTheToggleAll_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QStringList>("listados");
        QTest::addColumn<QStringList>("enviados");  // after the toggle-all and the save
        const QStringList todos{"001 001", "001 011", "002 011", "003 005"};
        QTest::newRow("none") << "" << "" << "" << todos << todos;
        QTest::newRow("code ends with 1") << "" << "1" << "" << QStringList{"001 001", "001 011", "002 011"}
                                          << QStringList{"001 001", "001 011", "002 011"};
        QTest::newRow("one code in two groups") << "" << "011" << "" << QStringList{"001 011", "002 011"}
                                                << QStringList{"001 011", "002 011"};
        QTest::newRow("group starts with 002") << "002" << "" << "" << QStringList{"002 011"}
                                               << QStringList{"002 011"};
        QTest::newRow("group 00 and code 01") << "00" << "01" << "" << QStringList{"001 001"}
                                              << QStringList{"001 001", "002 011"};
        QTest::newRow("a quote in the description") << "" << "" << "d'água" << QStringList{"001 011"}
                                                     << QStringList{"001 011", "002 011"};
        QTest::newRow("nothing") << "" << "" << "ÁGUA'" << QStringList{} << QStringList{"002 011"};
    }
    void searchesAndTheToggleAll()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(QStringList, listados);
        QFETCH(QStringList, enviados);
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmRelacionarFonte frm;
        frm.FormShow();
        frm.EdGrupo->setText(grupo);
        frm.EdCodigo->setText(codigo);
        frm.EdDescricao->setText(descricao);
        QStringList vistos;
        for (frm.CdsVinculo.First(); !frm.CdsVinculo.Eof(); frm.CdsVinculo.Next())
            vistos << frm.CdsVinculo.FieldByName("CODIGO")->AsString();
        QCOMPARE(vistos, listados);

        m.dialogs.defaultAnswer = ui::mrYes;
        frm.ChkTodos->click();
        QCOMPARE(m.dialogs.shown.size(), listados.isEmpty() ? 0 : 1);
        frm.BtnSalvar->click();
        QStringList marcados;
        for (const QString &l : relacao())
            if (l.endsWith("|S"))
                marcados << l.section('|', 0, 0);
        QCOMPARE(marcados, enviados);
    }

    // The search of the picker: each part of the description in any case,
    // the codes whole and the source by its start; sorted by the source.
    void pickerSearch_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("fontes");
        QTest::newRow("all") << "EdDescricao" << "" << QStringList{"001", "002"};
        QTest::newRow("two words") << "EdDescricao" << "água;SAÚDE" << QStringList{"002"};
        QTest::newRow("one of two words missing") << "EdDescricao" << "água;recursos" << QStringList{};
        QTest::newRow("a quote") << "EdDescricao" << "d'água" << QStringList{"002"};
        QTest::newRow("code") << "EdCodigo" << "2" << QStringList{"002"};
        QTest::newRow("code beyond any") << "EdCodigo" << "999999999" << QStringList{};
        QTest::newRow("source by its start") << "EdFonte" << "00" << QStringList{"001", "002"};
        QTest::newRow("origin") << "EdOrigem" << "02" << QStringList{"002"};
        QTest::newRow("application") << "EdAplicacao" << "10" << QStringList{"001", "002"};
        QTest::newRow("breakdown") << "EdDesdobramento" << "01" << QStringList{};
        QTest::newRow("detail") << "EdDetalhamento" << "00" << QStringList{"001", "002"};
    }
    void pickerSearch()
    {
        QFETCH(QString, edit);
        QFETCH(QString, texto);
        QFETCH(QStringList, fontes);
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmPR_FontesAssociadas p;
        p.FormShow();
        p.findChild<TEdit *>(edit)->setText(texto);
        QStringList vistas;
        for (p.CdsFontes.First(); !p.CdsFontes.Eof(); p.CdsFontes.Next())
            vistas << p.CdsFontes.FieldByName("FONTE")->AsString();
        QCOMPARE(vistas, fontes);
        QCOMPARE(p.LblFonte->text().isEmpty(), fontes.isEmpty());
        QCOMPARE(m.textos(), QStringList());
    }

    // Digits only; leaving a short number fills it with zeros.
    void pickerCodeEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::newRow("source 40") << "EdFonte" << "40" << "040";
        QTest::newRow("source 7") << "EdFonte" << "7" << "007";
        QTest::newRow("source 123") << "EdFonte" << "123" << "123";
        QTest::newRow("origin 5") << "EdOrigem" << "5" << "05";
        QTest::newRow("detail 12") << "EdDetalhamento" << "12" << "12";
        QTest::newRow("code 5") << "EdCodigo" << "5" << "5";
        QTest::newRow("letters dropped") << "EdAplicacao" << "a1b" << "01";
    }
    void pickerCodeEdits()
    {
        QFETCH(QString, edit);
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmPR_FontesAssociadas p;
        p.FormShow();
        auto *e = p.findChild<TEdit *>(edit);
        QTest::keyClicks(e, digitado);
        QFocusEvent sai(QEvent::FocusOut);
        QCoreApplication::sendEvent(e, &sai);
        QCOMPARE(e->text(), fica);
    }

    // "Atualizar Fontes VESPRA" asks first; on yes the tables are seeded
    // and the list read again, sorted by source; the relation's codes stay.
    void theRefreshButtonSeedsTheSourcesAgain()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        TFrmPR_FontesAssociadas p;
        p.FormShow();
        QCOMPARE(p.CdsFontes.RecordCount(), 2);
        // The picker reads the entity's own breakdown of a source.
        QVERIFY(p.CdsFontes.Locate("CODIGO", 2));
        QCOMPARE(p.CdsFontes.FieldByName("DESDOBRO")->AsString(), QStringLiteral("01"));

        m.dialogs.answers.enqueue(ui::mrNo);
        p.BtnAtualizar->click();
        QCOMPARE(m.dialogs.shown.size(), 1);
        const ui::Box &pergunta = m.dialogs.shown.at(0);
        QCOMPARE(pergunta.caption, QStringLiteral("Aviso"));
        QCOMPARE(pergunta.text, QStringLiteral("Deseja realmente atualizar as fontes de recurso do VESPRA."));
        QCOMPARE(pergunta.icon, ui::Icon::Question);
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_ASSOCIAFONTES").toInt(), 3);
        QCOMPARE(p.CdsFontes.RecordCount(), 2);

        m.dialogs.answers.enqueue(ui::mrYes);
        p.BtnAtualizar->click();
        QCOMPARE(m.textos().last(), QStringLiteral("Aviso: Fim da atualização de fontes do VESPRA"));
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_ASSOCIAFONTES").toInt(), 220);
        QCOMPARE(p.CdsFontes.RecordCount(), 220);
        // The seeder writes no breakdown: every combination comes back without one.
        QString anterior;
        for (p.CdsFontes.First(); !p.CdsFontes.Eof(); p.CdsFontes.Next()) {
            const QString f = p.CdsFontes.FieldByName("FONTE")->AsString();
            QVERIFY2(anterior <= f, qPrintable(anterior + " > " + f));
            QCOMPARE(p.CdsFontes.FieldByName("DESDOBRO")->AsString(), QString());
            anterior = f;
        }
        p.CdsFontes.First();
        QCOMPARE(p.LblFonte->text().left(6), p.CdsFontes.FieldByName("FONTE")->AsString() + " - ");
        QCOMPARE(relacao(), (QStringList{"001 001|1||N", "001 011|<null>||", "002 011|2||S", "003 005|X||"}));
    }

    void helpPageTellsWhatTheYearIsFor()
    {
        orvtest::MundoPrograma m("2026", Fontes);
        QList<RelAjuda> vistos;
        const auto antes = visualizaAjuda;
        visualizaAjuda = [&](const RelAjuda &r) { vistos << r; };
        TFrmRelacionarFonte frm;
        frm.BtnAjuda->click();
        frm.BtnAjuda->click();
        visualizaAjuda = antes;
        QCOMPARE(vistos.size(), 2);
        QCOMPARE(vistos[0].LblForm, QStringLiteral("Relacionamento de Fonte Padrão TCE com Código de Aplicação"));
        QCOMPARE(vistos[0].LblMemo.size(), 7);
        QCOMPARE(vistos[0].LblMemo[4], QStringLiteral("Este campo será utilizado somente na remessa de \"Abertura do "
                                                      "Exercício\" exclusiva para 2013."));
        QCOMPARE(vistos[0].LblImportante.size(), 2);
        QCOMPARE(vistos[1].LblMemo, vistos[0].LblMemo);
        QCOMPARE(vistos[1].LblImportante, vistos[0].LblImportante);
    }
};

ORV_TEST(TestRelacionarFonte)
#include "tst_relacionarfonte.moc"
