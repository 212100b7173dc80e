// The plan action settings and the realised goals on a small plan: three
// programmes, their actions and indicators, alterations that add to them
// and exclusions in force (started yesterday) or not yet (tomorrow).
#include "Aparencia.h"
#include "common/TestRegistry.h"
#include "core/FormRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/Registros.h"
#include "registers/UAcao.h"

#include <QPushButton>
#include <QTest>

namespace {

const char *const Plano =
    "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2014');"
    "INSERT INTO PPA_CADUNIMEDIDA (CODIGO, SIGLA, DESCRICAO) VALUES (1, 'KM', 'QUILÔMETRO');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, DTINIALT) VALUES (10, 'PPA', NULL);"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, DTINIALT) VALUES (20, 'PPA', CURRENT_DATE - 1);"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, DTINIALT) VALUES (30, 'PPA', CURRENT_DATE + 1);"
    "INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, MODULO, DESCR_ANEXO) VALUES (40, '40/2014', '4', 'PLANO DE SAÚDE');"
    "INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, MODULO, DESCR_ANEXO) VALUES (41, '41/2014', '5', 'FMDCA');"
    "INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, MODULO, DESCR_ANEXO) VALUES (42, '42/2014', '3', 'LOA');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0010', 'SAÚDE');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0020', 'OBRAS');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0030', 'EXTINTO');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0040', 'SÓ DA LDO');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0050', 'SEM MARCA');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA) VALUES (1, '0010', 10, 'S');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA) VALUES (2, '0020', 10, 'S');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA) VALUES (3, '0030', 10, 'S');"
    // Not the plan's: never listed.
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA) VALUES (4, '0040', 10, 'N');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA) VALUES (5, '0050', 10, NULL);"
    "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (3, 20, 'EX');"
    "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (2, 30, 'EX');"
    "INSERT INTO TABACAO (PROJATIV, NOME) VALUES (2001, 'ABASTECIMENTO D''AGUA');"
    "INSERT INTO TABACAO (PROJATIV, NOME) VALUES (2002, 'VACINAÇÃO');"
    "INSERT INTO TABACAO (PROJATIV, NOME) VALUES (1001, 'PONTES');"
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, PROJATIV, FUNCAO, SUBFUNCAO, META1, META2, PODER, ORGAO, "
    "UNIDADE) "
    "VALUES (101, 10, 1, 2001, '17', '512', 10, NULL, '02', '003', '01');"
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, PROJATIV, FUNCAO, SUBFUNCAO) VALUES (102, 10, 1, 2002, '10', "
    "'305');"
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, PROJATIV, FUNCAO, SUBFUNCAO, ENVIOTCE) "
    "VALUES (103, 10, 1, 2002, '10', '301', '03');"
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, PROJATIV, FUNCAO, SUBFUNCAO) VALUES (201, 10, 2, 1001, '15', "
    "'451');"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO, META2) VALUES (1, 101, 1, 10, 'AL', 2);"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO, META2) VALUES (2, 101, 1, 10, 'AL', 3);"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO, META2) VALUES (3, 101, 1, 10, 'AL', NULL);"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO) VALUES (4, 102, 1, 20, 'EX');"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO) VALUES (5, 103, 1, 30, 'EX');"
    "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, DESCRICAO, ANO1, CODCADUNIMEDIDA) "
    "VALUES (301, 10, 1, 'ESTRADAS', 4, 1);"
    "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, DESCRICAO) VALUES (302, 10, 1, 'EXTINTA');"
    "INSERT INTO PPA_METAALT (CODMETA, CODPROG, CODLEI, SITUACAO, INDICER, ANO1) "
    "VALUES (301, 1, 10, 'AL', 2, NULL);"
    "INSERT INTO PPA_METAALT (CODMETA, CODPROG, CODLEI, SITUACAO) VALUES (302, 1, 20, 'EX');"
    "INSERT INTO PPA_ACOES_APURA (CODACAO, MES, METAREALIZADA) VALUES (101, '11', 40);"
    "INSERT INTO PPA_ACOES_APURA (CODACAO, MES, METAREALIZADA) VALUES (201, '12', 7.5);"
    "INSERT INTO PPA_METAS_APURA (CODMETA, MES, METAREALIZADA) VALUES (302, '12', 1);";

// Reads one value through the shared connection, which the MundoPrograma fixture has set up.
QVariant valor(const QString &sql)
{
    return DM->Conexao.selectValue(sql);
}

// The values of `campo` in the rows of `ds` as they are listed.
QStringList coluna(TClientDataSet &ds, const QString &campo)
{
    // Walks the rows from First to Eof and returns to the first row afterwards, so that later
    // checks start from the same current record.
    QStringList l;
    for (ds.First(); !ds.Eof(); ds.Next())
        l << ds.FieldByName(campo)->AsString();
    ds.First();
    return l;
}

// A row of the realised rows of December, as stored.
QString apurado(const char *tabela, const char *chave, int codigo)
{
    // Lists the rows of one action or indicator in month order as "month=value". METAREALIZADA is
    // cast to double, so 7.5 shows as "7.5", and a null shows as "null".
    const db::ResultTable t = db::selectAll(
        DM->Conexao,
        QStringLiteral("SELECT MES, CAST(METAREALIZADA AS DOUBLE PRECISION) FROM %1 WHERE %2 = ? ORDER BY MES")
            .arg(QLatin1String(tabela), QLatin1String(chave)),
        {codigo});
    QStringList r;
    for (const auto &l : t.rows)
        r << l[0].toString() + QLatin1Char('=') + (l[1].isNull() ? QStringLiteral("null") : l[1].toString());
    return r.join(QLatin1Char(' '));
}

// Builds the plan data for 2014 and opens the realised-goal dialog. abre() can be called again
// after frm.reset() to model a second showing on the same database.
struct Apuracao : orvtest::MundoPrograma {
    std::unique_ptr<TFrmAcaoApura> frm;
    Apuracao() : MundoPrograma("2014", Plano) { abre(); }
    void abre()
    {
        frm = std::make_unique<TFrmAcaoApura>();
        frm->show();
    }
};

// Builds the same plan and opens the action settings dialog. gravada() reads a stored column of
// PPA_ACOES, and a NULL comes back as an empty string.
struct Acoes : orvtest::MundoPrograma {
    std::unique_ptr<TFrmAcao> frm;
    Acoes() : MundoPrograma("2014", Plano)
    {
        frm = std::make_unique<TFrmAcao>();
        frm->show();
    }
    QString gravada(int codacao, const char *campo)
    {
        return valor(
                   QStringLiteral("SELECT %1 FROM PPA_ACOES WHERE CODACAO = %2").arg(QLatin1String(campo)).arg(codacao))
            .toString();
    }
};

}  // namespace

class TestAcao : public QObject {
    Q_OBJECT
private slots:
    void buttonsOpenBothDialogs()
    {
        // The forms are registered first, because findForm only knows the entries that
        // registraFormularios added.
        registros::registraFormularios();
        for (const char *b : {"SbAcao", "SbAcaoApura"}) {
            const FormEntry *e = findForm(QLatin1String(b));
            QVERIFY2(e && e->showModal, b);
        }
    }

    // Every action and indicator of the database gets one December row,
    // whatever its programme or exclusion; a second showing adds none and
    // the rows that were there keep their values.
    void decemberRowsAreInsertedOnce()
    {
        // The constructor already opened the dialog once. Resetting and opening it again is the
        // second showing, which must not add rows.
        Apuracao a;
        a.frm.reset();
        a.abre();
        // Four actions exist: 101, 102, 103 and 201. 201 already had a December row, and the
        // others each get one, including 102, which is excluded by law 20.
        QCOMPARE(valor("SELECT COUNT(*) FROM PPA_ACOES_APURA WHERE MES = '12'").toInt(), 4);
        // Indicator 301 gets a new December row, and 302 keeps the one it had.
        QCOMPARE(valor("SELECT COUNT(*) FROM PPA_METAS_APURA WHERE MES = '12'").toInt(), 2);
        // Action 101 keeps its November 40, and its new December row has no value.
        QCOMPARE(apurado("PPA_ACOES_APURA", "CODACAO", 101), QStringLiteral("11=40 12=null"));
        QCOMPARE(apurado("PPA_ACOES_APURA", "CODACAO", 201), QStringLiteral("12=7.5"));
        QCOMPARE(apurado("PPA_METAS_APURA", "CODMETA", 302), QStringLiteral("12=1"));
        QCOMPARE(a.textos(), QStringList());
    }

    // Programmes, actions and indicators taken out by an exclusion whose
    // law has started are left out; one whose law starts tomorrow is listed.
    // Programmes not marked as the plan's ('S') are never listed.
    void exclusionsInForceLeaveRowsOut()
    {
        Apuracao a;
        // Programme 3 is excluded by law 20, which started yesterday. Programme 2's exclusion is
        // under law 30, which starts tomorrow, so it is still listed. 4 ('N') and 5 (NULL) are not
        // the plan's.
        QCOMPARE(coluna(a.frm->CdsProgramas, "CODPROG"), (QStringList{"1", "2"}));
        // These are the actions of the current programme 1. 102 is excluded by law 20, and 103's
        // exclusion under law 30 is not yet in force.
        QCOMPARE(coluna(a.frm->CdsAcoes, "CODACAO"), (QStringList{"101", "103"}));
        // Indicator 302 is excluded by law 20, which is in force.
        QCOMPARE(coluna(a.frm->CdsMetas, "CODMETA"), QStringList{"301"});
        QCOMPARE(a.frm->Abas->currentIndex(), 0);
        // Only December's row, which the dialog makes, is edited.
        QVERIFY_THROWS_EXCEPTION(EAbort, a.frm->CdsAcoesApura.Append());
    }

    // Initial, alteration and current value, empty values and missing
    // alterations counting as 0.
    void valuesAddTheAlterations_data()
    {
        QTest::addColumn<bool>("meta");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("empty initial, alterations 2 + 3 + empty") << false << "META2" << QStringList{"0", "5", "5"};
        QTest::newRow("no alteration") << false << "META1" << QStringList{"10", "0", "10"};
        QTest::newRow("all empty") << false << "ANO4" << QStringList{"0", "0", "0"};
        QTest::newRow("indicator index") << true << "INDICER" << QStringList{"0", "2", "2"};
        QTest::newRow("first year, empty alteration") << true << "ANO1" << QStringList{"4", "0", "4"};
    }
    void valuesAddTheAlterations()
    {
        QFETCH(bool, meta);
        QFETCH(QString, campo);
        QFETCH(QStringList, valores);
        Apuracao a;
        TClientDataSet &ds = meta ? a.frm->CdsMetas : a.frm->CdsAcoes;
        // For ANO1 the initial value is read from the field ANO, while the _ALT and _ATUAL fields
        // keep the name ANO1.
        const QString inicial = campo == QLatin1String("ANO1") ? QStringLiteral("ANO") : campo;
        QStringList lidos;
        // Reads initial, alteration and current values on the first action (101) or first
        // indicator (301). For example, META2 of 101 has no initial value, so 0, and alterations 2
        // + 3 + null = 5, so the current value is 0 + 5 = 5.
        for (const QString &f : {inicial, campo + "_ALT", campo + "_ATUAL"})
            lidos << QString::number(ds.FieldByName(f)->AsFloat());
        QCOMPARE(lidos, valores);
    }

    // The realised goal with thousands and two decimals, right-aligned;
    // the month as it is.
    void realisedGoalIsShownWithThousands_data()
    {
        colunasCelula();
        QTest::newRow("mês") << 0 << 0 << false << "#EAF4EA/#000000";
        // 1234.5 shows as "1.234,50", with a dot between thousands and a comma before the two
        // decimals.
        QTest::newRow("milhares") << 0 << 1 << false << "#EAF4EA/#000000 direita =1.234,50";
        // December's row, with no value, shows an empty text but is still right-aligned.
        QTest::newRow("vazia") << 1 << 1 << false << "#FFFFFF/#000000 direita =";
    }
    void realisedGoalIsShownWithThousands()
    {
        const Celula c = celula();
        Apuracao a;
        a.frm.reset();
        // The value is changed while the dialog is closed, so that reopening it reads 1234.5.
        DM->Conexao.ExecSQL("UPDATE PPA_ACOES_APURA SET METAREALIZADA = 1234.5 WHERE CODACAO = 101 AND MES = '11'");
        a.abre();
        QCOMPARE(coluna(a.frm->CdsAcoesApura, "MES"), (QStringList{"11", "12"}));
        // Ordering by MES makes grid row 0 November and row 1 December, matching the rows of the
        // data table.
        a.frm->CdsAcoesApura.setIndexFieldNames("MES");
        QCOMPARE(aparencia(*a.frm->DBGAcoesApura, c), c.esperado);
    }

    void detailsFollowTheirMasters()
    {
        Apuracao a;
        // CODLO is the joined text of PODER '02', ORGAO '003' and UNIDADE '01' of action 101,
        // giving "0200301".
        QCOMPARE(a.frm->CdsAcoes.FieldByName("CODLO")->AsString(), QStringLiteral("0200301"));
        QCOMPARE(coluna(a.frm->CdsAcoesApura, "MES"), (QStringList{"11", "12"}));
        // The unit code 1 of indicator 301 is looked up to its description.
        QCOMPARE(a.frm->CdsMetas.FieldByName("DESCCADUNIMEDIDA")->AsString(), QStringLiteral("QUILÔMETRO"));
        QVERIFY(a.frm->CdsAcoes.Locate("CODACAO", 103));
        // Action 103 had no realised row, so it lists only the December row the dialog made.
        QCOMPARE(coluna(a.frm->CdsAcoesApura, "MES"), QStringList{"12"});
        QVERIFY(a.frm->CdsProgramas.Locate("CODPROG", 2));
        // Moving the programme to 2 narrows the actions to 201, and the realised rows follow,
        // showing 201's 7.5.
        QCOMPARE(coluna(a.frm->CdsAcoes, "CODACAO"), QStringList{"201"});
        QCOMPARE(a.frm->CdsAcoesApura.FieldByName("METAREALIZADA")->AsFloat(), 7.5);
        // Programme 2 has no indicators, so both indicator detail sets are empty.
        QVERIFY(a.frm->CdsMetas.IsEmpty());
        QVERIFY(a.frm->CdsMetasApura.IsEmpty());
    }

    // A realised goal typed in the grid is written when Enter posts it;
    // one left unposted when the dialog closes is not.
    void realisedGoalIsWrittenOnPost_data()
    {
        QTest::addColumn<bool>("metas");
        QTest::addColumn<bool>("posta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("action, Enter") << false << true << "11=40 12=12.5";
        QTest::newRow("action, closed") << false << false << "11=40 12=null";
        QTest::newRow("indicator, Enter") << true << true << "12=12.5";
        QTest::newRow("indicator, closed") << true << false << "12=null";
    }
    void realisedGoalIsWrittenOnPost()
    {
        QFETCH(bool, metas);
        QFETCH(bool, posta);
        QFETCH(QString, esperado);
        Apuracao a;
        TDBGrid *g = metas ? a.frm->DBGMetasApura : a.frm->DBGAcoesApura;
        // The realised rows behind the chosen grid: action 101's, or indicator 301's, whose only
        // row is December.
        TClientDataSet &ds = *g->DataSource();
        QVERIFY(ds.Locate("MES", "12"));
        ds.Edit();
        // The value is typed with a decimal comma, "12,5", and is stored as 12.5.
        ds.FieldByName("METAREALIZADA")->setAsString("12,5");
        // Enter on the grid posts the row and writes it. Closing the dialog with "Sair" while the
        // edit is still pending discards it.
        if (posta)
            QTest::keyClick(g, Qt::Key_Return);
        else
            a.frm->BtnSair->click();
        QCOMPARE(metas ? apurado("PPA_METAS_APURA", "CODMETA", 301) : apurado("PPA_ACOES_APURA", "CODACAO", 101),
                 esperado);
        if (posta) {
            QCOMPARE(ds.State(), dsBrowse);
            // After Enter the change has been written and not only posted into the cache: the set
            // is back in browse with nothing pending.
            QCOMPARE(ds.ChangeCount(), 0);
        }
        // textos() is empty, so no message was shown on either path.
        QCOMPARE(a.textos(), QStringList());
    }

    // A realised row is found by the values it was read with: one another
    // station changed meanwhile is not overwritten; the refusal is shown and
    // the grid shows the stored value.
    void realisedRowChangedElsewhereIsNotOverwritten()
    {
        Apuracao a;
        TClientDataSet &ds = a.frm->CdsAcoesApura;
        QVERIFY(ds.Locate("MES", "12"));
        // Another station sets 3 after the dialog read the row as null, so an update found by the
        // read values matches no row.
        DM->Conexao.ExecSQL("UPDATE PPA_ACOES_APURA SET METAREALIZADA = 3 WHERE CODACAO = 101 AND MES = '12'");
        ds.Edit();
        ds.FieldByName("METAREALIZADA")->setAsString("12,5");
        QTest::keyClick(a.frm->DBGAcoesApura, Qt::Key_Return);
        QCOMPARE(apurado("PPA_ACOES_APURA", "CODACAO", 101), QStringLiteral("11=40 12=3"));
        QVERIFY(ds.Locate("MES", "12"));
        // The dataset re-read the row after the refusal and now holds the stored 3, not the typed
        // 12.5.
        QCOMPARE(ds.FieldByName("METAREALIZADA")->AsFloat(), 3.0);
        QCOMPARE(a.textos(), QStringList{"Erro: Ocorreram Problemas...\rRecord not found or changed by another user"});
    }

    // ------------------------------------------------------ action settings

    void movementTypesAreTheFourInOrder()
    {
        Acoes a;
        // The movement types are listed as codes 1 to 4 in order.
        QCOMPARE(coluna(a.frm->CdsTipoMov, "COD"), (QStringList{"1", "2", "3", "4"}));
        // Calling FormShow again must not add the types a second time.
        a.frm->FormShow();
        QCOMPARE(a.frm->CdsTipoMov.RecordCount(), 4);
        // Laws 40 and 41 are listed. Law 42, of module '3', is not.
        QCOMPARE(coluna(a.frm->CdsLeis, "CODLEI"), (QStringList{"40", "41"}));
        // Four actions are listed here, including those excluded by a law.
        QCOMPARE(a.frm->CdsAcao.RecordCount(), 4);
        // The dialog opens the actions ready for editing, in dsEdit state.
        QCOMPARE(a.frm->CdsAcao.State(), dsEdit);
        // The plan's actions are only set here, never added.
        QVERIFY_THROWS_EXCEPTION(EAbort, a.frm->CdsAcao.Append());
    }

    // F2 shows the types; a double click on one is an edit like typing:
    // written when the row is left, undone by "Cancelar", lost when the
    // dialog closes first.
    void movementTypeChosenWithF2IsAnEdit_data()
    {
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("row left") << "sai" << "3";
        QTest::newRow("cancelled") << "cancela" << "";
        QTest::newRow("dialog closed") << "fecha" << "";
    }
    void movementTypeChosenWithF2IsAnEdit()
    {
        QFETCH(QString, depois);
        QFETCH(QString, gravado);
        Acoes a;
        QVERIFY(a.frm->CdsAcao.Locate("CODACAO", 103));
        // Action 103 has no movement type stored, so antes is empty.
        const QString antes = a.gravada(103, "TIPOMOVTCE");
        QTest::keyClick(a.frm->DBGAcao, Qt::Key_F2);
        QVERIFY(a.frm->PnTipoMov->isVisibleTo(a.frm.get()));
        QVERIFY(a.frm->CdsTipoMov.Locate("COD", 3));
        // The double click is emitted as a signal, which takes the same path as a user's double
        // click on the current type.
        emit a.frm->DBGTipoMov->doubleClicked(a.frm->DBGTipoMov->currentIndex());
        QCOMPARE(a.frm->CdsAcao.FieldByName("TIPOMOVTCE")->AsString(), QStringLiteral("3"));
        // The chosen type is only in the edited row, not yet in the database.
        QCOMPARE(a.gravada(103, "TIPOMOVTCE"), antes);  // not yet
        QVERIFY(a.frm->PnTipoMov->isVisibleTo(a.frm.get()));
        a.frm->BtnFecharTipoMov->click();
        QVERIFY(!a.frm->PnTipoMov->isVisibleTo(a.frm.get()));
        if (depois == QLatin1String("sai")) {
            // Moves to grid row 1 when the current record is the first (RecNo 1, grid row 0), else
            // to row 0. Either way the grid leaves the edited row.
            const int linha = a.frm->CdsAcao.RecNo() == 1 ? 1 : 0;
            a.frm->DBGAcao->setCurrentIndex(a.frm->DBGAcao->model()->index(linha, 0));
            QVERIFY(a.frm->CdsAcao.FieldByName("CODACAO")->AsInteger() != 103);
        } else if (depois == QLatin1String("cancela")) {
            a.frm->BtnCancelar->click();
            QVERIFY(a.frm->CdsAcao.Locate("CODACAO", 103));
            QCOMPARE(a.frm->CdsAcao.FieldByName("TIPOMOVTCE")->AsString(), antes);
        } else {
            a.frm->BtnSair->click();
        }
        // Only leaving the row stores "3". Cancelling and closing keep what was stored before.
        QCOMPARE(a.gravada(103, "TIPOMOVTCE"), gravado.isEmpty() ? antes : gravado);
        QCOMPARE(a.textos(), QStringList());
    }

    // A law chosen by a double click is written when the row is left, and
    // not at all when the dialog closes first.
    void lawIsWrittenWhenTheRowIsLeft_data()
    {
        QTest::addColumn<bool>("sai");
        QTest::newRow("row left") << true;
        QTest::newRow("dialog closed") << false;
    }
    void lawIsWrittenWhenTheRowIsLeft()
    {
        QFETCH(bool, sai);
        Acoes a;
        QVERIFY(a.frm->CdsAcao.Locate("CODACAO", 101));
        QVERIFY(a.frm->CdsLeis.Locate("CODLEI", 41));
        // Choosing law 41 fills CODLEI_DIVERSAS of the current action, 101, which has no law
        // stored yet.
        emit a.frm->DBGLeis->doubleClicked(a.frm->DBGLeis->currentIndex());
        QCOMPARE(a.frm->CdsAcao.FieldByName("CODLEI_DIVERSAS")->AsInteger(), 41);
        QCOMPARE(a.gravada(101, "CODLEI_DIVERSAS"), QString());
        if (sai) {
            // Through the grid, as a click on another row does.
            const int linha = a.frm->CdsAcao.RecNo() == 1 ? 1 : 0;
            // Changing the grid's current index is what moves the dataset off action 101 and
            // writes the pending law.
            a.frm->DBGAcao->setCurrentIndex(a.frm->DBGAcao->model()->index(linha, 0));
            QVERIFY(a.frm->CdsAcao.FieldByName("CODACAO")->AsInteger() != 101);
        } else
            a.frm->BtnSair->click();
        QCOMPARE(a.gravada(101, "CODLEI_DIVERSAS"), sai ? QStringLiteral("41") : QString());
    }

    // The send month is stored as two digits; a text that is no month is
    // refused with a message and nothing is written.
    void sendMonth_data()
    {
        // Action 103 starts with ENVIOTCE '03'. A one-digit month is padded to two digits, an
        // emptied field stores null, and a refused text leaves the '03' in place.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("one digit") << "5"
                                   << "05" << false;
        QTest::newRow("two digits") << "11"
                                    << "11" << false;
        QTest::newRow("emptied") << ""
                                 << "" << false;
        QTest::newRow("thirteen") << "13"
                                  << "03" << true;
        QTest::newRow("a quote") << "'"
                                 << "03" << true;
    }
    void sendMonth()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QFETCH(bool, recusado);
        Acoes a;
        QVERIFY(a.frm->CdsAcao.Locate("CODACAO", 103));
        a.frm->CdsAcao.Edit();
        // The new value is set straight on the field, and Post is what validates and writes it.
        a.frm->CdsAcao.FieldByName("ENVIOTCE")->setAsString(digitado);
        if (recusado)
            QVERIFY_THROWS_EXCEPTION(EAbort, a.frm->CdsAcao.Post());
        else
            a.frm->CdsAcao.Post();
        QCOMPARE(a.gravada(103, "ENVIOTCE"), gravado);
        // Only a refused text shows the warning. A valid one shows no message.
        QCOMPARE(a.textos(),
                 recusado ? QStringList{"Aviso: Mês de envio inválido! Informe um mês de 01 a 12."} : QStringList());
    }

    // A plan of more actions than a packet opens with the first 50; a
    // setting posted on one of them is written and the list read again
    // keeps the rows; the last action is reached by reading the rest.
    void actionsAreReadFiftyAtATime()
    {
        orvtest::MundoPrograma m("2014", Plano);
        // Sixty more actions under programme 2 make 64 in all, more than the 50 rows read at
        // first.
        for (int i = 0; i < 60; ++i)
            DM->Conexao.ExecSQL(QStringLiteral("INSERT INTO PPA_ACOES (CODACAO, CODLEI, CODPROG, PROJATIV, FUNCAO, "
                                               "SUBFUNCAO) VALUES (?, 10, 2, 1001, '15', '451')"),
                                {1000 + i});
        TFrmAcao frm;
        frm.show();
        QCOMPARE(frm.CdsAcao.RecordCount(), 50);
        // More rows are still waiting on the server after the first 50.
        QVERIFY(frm.CdsAcao.MoreRowsWaiting());
        frm.CdsAcao.First();
        const int primeira = frm.CdsAcao.FieldByName("CODACAO")->AsInteger();
        frm.CdsAcao.Edit();
        frm.CdsAcao.FieldByName("ENVIOTCE")->setAsString(QStringLiteral("7"));
        frm.CdsAcao.Post();
        // The posted "7" is stored padded as "07", and the rows already read are still there.
        QCOMPARE(valor(QStringLiteral("SELECT ENVIOTCE FROM PPA_ACOES WHERE CODACAO = %1").arg(primeira)).toString(),
                 QStringLiteral("07"));
        // Last fetches the waiting rows, bringing the count to all 64.
        frm.CdsAcao.Last();
        QCOMPARE(frm.CdsAcao.RecordCount(), 64);
        QVERIFY(!frm.CdsAcao.MoreRowsWaiting());
    }

    void movementTypeOutsideOneToFourIsRefused()
    {
        Acoes a;
        QVERIFY(a.frm->CdsAcao.Locate("CODACAO", 103));
        a.frm->CdsAcao.Edit();
        a.frm->CdsAcao.FieldByName("TIPOMOVTCE")->setAsString("9");
        // A type outside 1 to 4 is refused at Post, so action 103 keeps no stored type.
        QVERIFY_THROWS_EXCEPTION(EAbort, a.frm->CdsAcao.Post());
        QCOMPARE(a.gravada(103, "TIPOMOVTCE"), QString());
        QCOMPARE(a.textos(), QStringList{"Aviso: Tipo de movimento inválido! Informe um tipo de 1 a 4 (F2)."});
    }

    // Each search edit narrows the actions as it changes; a quote in the
    // name is a text like any other.
    void searchEditsFilterTheActions_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("acoes");
        // The name search ignores case, so "vacina" matches VACINAÇÃO, held by both actions 102
        // and 103.
        QTest::newRow("name, typed in lower case") << "EdNome"
                                                   << "vacina" << QStringList{"102", "103"};
        QTest::newRow("name with a quote") << "EdNome"
                                           << "d'agua" << QStringList{"101"};
        // A lone quote is searched as text and matches only ABASTECIMENTO D'AGUA, action 101.
        QTest::newRow("quote only") << "EdNome"
                                    << "'" << QStringList{"101"};
        // The programme is a four-character text ("0020").
        QTest::newRow("programme prefix") << "EdPrograma"
                                          << "002" << QStringList{"201"};
        QTest::newRow("function") << "EdFuncao"
                                  << "10" << QStringList{"102", "103"};
        // "30" matches the subfunctions 305 and 301, of 102 and 103.
        QTest::newRow("subfunction") << "EdSubFuncao"
                                     << "30" << QStringList{"102", "103"};
        QTest::newRow("nothing matches") << "EdSubFuncao"
                                         << "9" << QStringList{};
    }
    void searchEditsFilterTheActions()
    {
        QFETCH(QString, edit);
        QFETCH(QString, texto);
        QFETCH(QStringList, acoes);
        Acoes a;
        auto *e = a.frm->findChild<QLineEdit *>(edit);
        QVERIFY(e);
        // keyClicks types one character at a time, so the filter is applied on each change and not
        // only once at the end.
        QTest::keyClicks(e, texto);
        // Ordering by CODACAO makes the compared list independent of the order in which the filter
        // left the rows.
        a.frm->CdsAcao.setIndexFieldNames("CODACAO");
        QCOMPARE(coluna(a.frm->CdsAcao, "CODACAO"), acoes);
        QCOMPARE(a.textos(), QStringList());
        e->clear();
        // Clearing the edit lifts its filter, and all four actions are listed again.
        QCOMPARE(a.frm->CdsAcao.RecordCount(), 4);
    }

    // "Cancelar" reads the actions again without the filter, in edit mode,
    // the search edits keeping their text; a law chosen and not posted is
    // not written.
    void cancelReadsTheActionsAgain()
    {
        Acoes a;
        QTest::keyClicks(a.frm->EdFuncao, "15");
        // Function "15" leaves only action 201.
        QCOMPARE(a.frm->CdsAcao.RecordCount(), 1);
        QVERIFY(a.frm->CdsLeis.Locate("CODLEI", 40));
        emit a.frm->DBGLeis->doubleClicked(a.frm->DBGLeis->currentIndex());
        // The law chosen for 201 is still pending when "Cancelar" is clicked, so the re-read drops
        // it.
        a.frm->BtnCancelar->click();
        QCOMPARE(a.frm->CdsAcao.RecordCount(), 4);
        QVERIFY(!a.frm->CdsAcao.Filtered());
        QCOMPARE(a.frm->CdsAcao.State(), dsEdit);
        QCOMPARE(a.frm->EdFuncao->text(), QStringLiteral("15"));
        // No action has a law stored, so the unposted choice was discarded.
        QCOMPARE(valor("SELECT COUNT(*) FROM PPA_ACOES WHERE CODLEI_DIVERSAS IS NOT NULL").toInt(), 0);
    }
};

ORV_TEST(TestAcao)
#include "tst_acao.moc"
