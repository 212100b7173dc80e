/*
 * Tests the official organ register TFrmOrgaoOficial, the module responsible register
 * TFrmRespModulo, and the two pickers they open: TFrmLocalizaFornec for suppliers and
 * TFrmSelecLicitacao for tenders. Base seeds a client, four suppliers with different names and
 * numbers, a contract, an agreement, an activity and three tenders. Tests add organ or responsible
 * rows as needed and compare the tables through the orgaos and responsaveis dumps. Picker dialogs
 * are driven through noModal, which queues an action for the next modal window. Grid drawing is
 * checked by grabbing the viewport's pixels, and each test asserts the exact list of messages the
 * world recorded.
 */
#include "common/TestRegistry.h"
#include "core/Aguarde.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/ULocalizaFornec.h"
#include "registers/UOrgaoOficial.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Supplier 1 has a company number and a trade name, 2 a court number and a quoted, accented name,
// and 3 and 4 only names. Supplier 1 holds the contract, 3 the agreement and 4 the fuel activity.
// The tests treat tender 000100/26 as not closed and 000101/25 as closed.
const QString Base = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');"
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, AUDESP_NUMERO, NOM_FANT) VALUES (1, 'POSTO SILVA LTDA', "
    "'11.222.333/0001-81', NULL, 'AUTO POSTO');"
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, AUDESP_NUMERO) VALUES (2, 'AUTO POSTO D''ÁGUA', NULL, '11144477735');"
    "INSERT INTO DESFOR (CODIF, NOME) VALUES (3, 'SILVA E POSTO');"
    "INSERT INTO DESFOR (CODIF, NOME) VALUES (4, 'MERCADO CENTRAL');"
    "INSERT INTO CONTRATOS (CODIGO, CODIF) VALUES (1, 1);"
    "INSERT INTO CADCONV (CODIF_CONC) VALUES (3);"
    "INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO) VALUES (1, 'COMBUSTIVEIS');"
    "INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV) VALUES (4, 1);"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, DISCR, MODLIC, COMP) VALUES ('000100/26', 7, '3', '2026', "
    "'PAPEL', 'PP01', '2');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, DISCR, MODLIC, COMP) VALUES ('000101/25', 8, '4', '2025', "
    "'TINTA', 'DI01', '3');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, DISCR, MODLIC, COMP) VALUES ('000102/26', 9, '3', '2026', "
    "'CAFE', 'DI01', '3');");

// Dumps PR_ORGAOOFICIAL as "IDPESSOA|CODIGO|CODIF|TIPOORGAO" rows ordered by entity and code,
// joined by spaces; an empty table gives an empty string.
QString orgaos()
{
    const db::ResultTable t = db::selectAll(
        DM->Conexao, "SELECT IDPESSOA, CODIGO, CODIF, TIPOORGAO FROM PR_ORGAOOFICIAL ORDER BY IDPESSOA, CODIGO");
    QStringList r;
    for (const auto &l : t.rows)
        r << QStringList{l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString()}.join('|');
    return r.join(' ');
}

// Same dump for PR_RESPONSAVELMODULO, with the module in the last column.
QString responsaveis()
{
    const db::ResultTable t = db::selectAll(
        DM->Conexao,
        "SELECT IDPESSOA, CODIGO, CODIF, TIPOMODULO FROM PR_RESPONSAVELMODULO ORDER BY IDPESSOA, CODIGO");
    QStringList r;
    for (const auto &l : t.rows)
        r << QStringList{l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString()}.join('|');
    return r.join(' ');
}

// The codes of the rows a dataset shows, in order.
QStringList codigos(TClientDataSet &ds, const char *campo)
{
    QStringList r;
    // Moves the dataset's cursor and leaves it at Eof.
    for (ds.First(); !ds.Eof(); ds.Next())
        r << ds.FieldByName(QLatin1String(campo))->AsString();
    return r;
}

// `n` more suppliers after the fixture's, from code 101 on, named in the
// reverse order of their codes.
QString fornecedores(int n)
{
    // Codes run from 101 to 100+n and names from "FORNECEDOR 999" down to "FORNECEDOR " 1000-n.
    // With n = 60, code 160 is named "FORNECEDOR 940" and sorts first among the generated rows.
    QString sql;
    for (int i = 1; i <= n; ++i)
        sql += QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (%1, 'FORNECEDOR %2');")
                   .arg(100 + i)
                   .arg(1000 - i);
    return sql;
}

// Waiting for exposure lets the later painting, scrolling and grabbing work on a real window.
bool mostra(QWidget &w)
{
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// Pixels of the grid's cell drawn in red.
int pixelsVermelhos(TDBGrid *g, int linha, int coluna)
{
    // Scrolls first, so the cell lies inside the viewport when it is grabbed.
    g->scrollTo(g->model()->index(linha, coluna));
    const QImage img = g->viewport()->grab().toImage();
    const QRect r(g->columnViewportPosition(coluna), g->rowViewportPosition(linha), g->columnWidth(coluna),
                  g->rowHeight(linha));
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Counts only strongly red pixels (red above 180, green and blue below 90), so grey or
            // black text is not counted.
            n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    return n;
}

// Runs `acao` on the modal window of type T that the next step opens.
template <typename T>
void noModal(std::function<void(T &)> acao)
{
    // A zero timeout runs once the event loop turns, which happens inside the modal loop the next
    // call starts. If the active modal widget is not a T, the action is skipped.
    QTimer::singleShot(0, [acao] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            acao(*w);
    });
}

}  // namespace

class TestOrgaoOficial : public QObject {
    Q_OBJECT
private slots:
    void organRule_data()
    {
        QTest::addColumn<QString>("existentes");
        QTest::addColumn<int>("alterada");  // the stored organ altered (its position), -1 a new one
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QVariant>("fornecedor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravados");
        // ativo is an active organ of supplier 1 for entity 1111111, outro the same for supplier
        // 2, and baixado supplier 1's organ written off through DTBAIXA.
        const QString ativo = "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, CODIF, TIPOORGAO) VALUES (1, '1111111', "
                              "1, 4);";
        const QString outro = "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, CODIF, TIPOORGAO) VALUES (2, '1111111', "
                              "2, 4);";
        const QString baixado = "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, CODIF, TIPOORGAO, DTBAIXA) VALUES (1, "
                                "'1111111', 1, 4, '2025-12-31');";
        const QString repetido = "Aviso: Já existe registro de Órgão Oficial para este Fornecedor.";
        // Refused although the entity differs: the one-active-organ rule is per supplier, across
        // entities.
        QTest::newRow("second active organ refused on insert")
            << ativo << -1 << "2222222" << QVariant(1) << repetido << "1111111|1|1|4";
        // Only the written-off row exists, so supplier 1 gets a new active organ, numbered 2 in
        // that entity.
        QTest::newRow("written-off organ does not count")
            << baixado << -1 << "1111111" << QVariant(1) << "" << "1111111|1|1|4 1111111|2|1|4";
        // Editing the second organ to supplier 1 collides with the first organ, which is still
        // active.
        QTest::newRow("second active organ refused on edit")
            << ativo + outro << 1 << "1111111" << QVariant(1) << repetido << "1111111|1|1|4 1111111|2|2|4";
        // Saving the first organ with its own supplier does not count as a collision with itself.
        QTest::newRow("an organ altered keeps its supplier")
            << ativo + outro << 0 << "1111111" << QVariant(1) << "" << "1111111|1|1|4 1111111|2|2|4";
        // A new entity starts its codes at 1.
        QTest::newRow("each entity numbers its own organs")
            << ativo << -1 << "2222222" << QVariant(3) << "" << "1111111|1|1|4 2222222|1|3|4";
        QTest::newRow("missing supplier")
            << ativo << -1 << "2222222" << QVariant() << "Aviso: Campo Fornecedor não pode ser vazio."
            << "1111111|1|1|4";
        QTest::newRow("missing entity") << ativo << -1 << "" << QVariant(3)
                                        << "Aviso: Número da Entidade TCE não pode ser vazio." << "1111111|1|1|4";
    }
    // One active organ per supplier, on insert and on edit; a refused row
    // stays in edit and nothing is written. Type 4 needs no law.
    void organRule()
    {
        QFETCH(QString, existentes);
        QFETCH(int, alterada);
        QFETCH(QString, entidade);
        QFETCH(QVariant, fornecedor);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravados);
        orvtest::MundoPrograma m("2026", Base + existentes);
        TFrmOrgaoOficial frm;
        frm.FormShow();
        QVERIFY(!frm.btnOK->isEnabled() && !frm.CbTipoOrgao->isEnabled());
        // -1 inserts; any other value is a 0-based position, while setRecNo counts from 1.
        if (alterada < 0) {
            frm.BtnInserir->click();
        } else {
            frm.CdsOrgao.setRecNo(alterada + 1);
            frm.BtnAlterar->click();
        }
        // While editing, the code box stays disabled, since the form assigns the code.
        QVERIFY(frm.btnOK->isEnabled() && frm.CbTipoOrgao->isEnabled() && !frm.EdCodigo->isEnabled());
        auto &ds = frm.CdsOrgao;
        // An empty entity is set as a null variant, so the missing-entity check sees null.
        ds.FieldByName("IDPESSOA")->setValue(entidade.isEmpty() ? QVariant() : QVariant(entidade));
        ds.FieldByName("CODIF")->setValue(fornecedor);
        ds.FieldByName("TIPOORGAO")->setAsInteger(4);
        frm.btnOK->click();
        QCOMPARE(m.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(orgaos(), gravados);
        // OK still enabled shows that a refused row stayed in edit; after a save the form is back
        // to browsing.
        QCOMPARE(frm.btnOK->isEnabled(), !mensagem.isEmpty());
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // The organ's court entity code is a number: letters are refused where
    // they are typed.
    void courtEntityCodeTakesDigitsOnly()
    {
        orvtest::MundoPrograma m("2026", Base);
        TFrmOrgaoOficial frm;
        frm.FormShow();
        frm.BtnInserir->click();
        frm.EdIdPessoa->selectAll();
        // Typed as keystrokes, so the editor's input filter applies: the letter is dropped and the
        // remaining digits reach the field.
        QTest::keyClicks(frm.EdIdPessoa, "41x5");
        QCOMPARE(frm.EdIdPessoa->text(), QStringLiteral("415"));
        QCOMPARE(frm.CdsOrgao.FieldByName("IDPESSOA")->AsString(), QStringLiteral("415"));
    }

    void lawRequiredUnlessType4_data()
    {
        QTest::addColumn<QString>("lei");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("mensagem");
        // The prefix shared by the three messages, "\r" included as part of the expected text.
        const QString p = "Aviso: Tipo de Órgão é diferente de \"4 - Veículo de Publicação Não Oficial\", portanto, "
                          "\r é necessário digitar ";
        QTest::newRow("number") << "" << "2026" << "2026-01-02" << p + "o Número da Lei";
        QTest::newRow("year") << "12" << "" << "2026-01-02" << p + "o Ano da Lei";
        QTest::newRow("date") << "12" << "2026" << "" << p + "a Data da Lei";
        QTest::newRow("complete") << "12" << "2026" << "2026-01-02" << "";
    }
    void lawRequiredUnlessType4()
    {
        QFETCH(QString, lei);
        QFETCH(QString, ano);
        QFETCH(QString, data);
        QFETCH(QString, mensagem);
        orvtest::MundoPrograma m("2026", Base);
        TFrmOrgaoOficial frm;
        frm.FormShow();
        frm.BtnInserir->click();
        auto &ds = frm.CdsOrgao;
        ds.FieldByName("IDPESSOA")->setAsString("1111111");
        ds.FieldByName("CODIF")->setAsInteger(1);
        // Type 2, not 4, so the law number, year and date become required.
        ds.FieldByName("TIPOORGAO")->setAsInteger(2);
        // Empty values are set as nulls; the law number goes in as an int.
        ds.FieldByName("LEI")->setValue(lei.isEmpty() ? QVariant() : QVariant(lei.toInt()));
        ds.FieldByName("ANOLEI")->setValue(ano.isEmpty() ? QVariant() : QVariant(ano));
        ds.FieldByName("DTLEI")->setValue(data.isEmpty() ? QVariant() : QVariant(QDate::fromString(data, Qt::ISODate)));
        frm.btnOK->click();
        QCOMPARE(m.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // A complete law is written with code 1 and type 2; any refusal writes nothing.
        QCOMPARE(orgaos(), mensagem.isEmpty() ? QString("1111111|1|1|2") : QString());
    }

    // A character the database's code page lacks: the user is told in
    // Portuguese which field holds it, nothing is written, and the row
    // stays in edit for correction.
    void textTheDatabaseCannotStore_data()
    {
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("emoji") << QStringLiteral("PUBLICADO \U0001F600 HOJE") << QStringLiteral("\U0001F600");
        QTest::newRow("Chinese") << QStringLiteral("DIÁRIO 中文") << QStringLiteral("中");
        // The line separator is named by its code point in the message, not shown as the invisible
        // character.
        QTest::newRow("line separator") << QStringLiteral("LINHA\u2028OUTRA") << QStringLiteral("U+2028");
    }
    void textTheDatabaseCannotStore()
    {
        QFETCH(QString, obs);
        QFETCH(QString, mostrado);
        orvtest::MundoPrograma m("2026", Base);
        TFrmOrgaoOficial frm;
        frm.FormShow();
        frm.BtnInserir->click();
        auto &ds = frm.CdsOrgao;
        ds.FieldByName("IDPESSOA")->setAsString("1111111");
        ds.FieldByName("CODIF")->setAsInteger(1);
        ds.FieldByName("TIPOORGAO")->setAsInteger(4);
        ds.FieldByName("OBS")->setAsString(obs);
        frm.btnOK->click();
        QCOMPARE(m.textos().size(), 1);
        // Compared by its ending, since the message begins with its caption.
        QVERIFY2(m.textos()[0].endsWith("O campo \"OBS\" contém um caractere que o banco de dados não aceita (" +
                                        mostrado + "). Retire-o e grave novamente."),
                 qPrintable(m.textos()[0]));
        // The program's own sentence, not the engine's text for support.
        QVERIFY2(!m.textos()[0].contains("para o suporte"), qPrintable(m.textos()[0]));
        QCOMPARE(orgaos(), QString());
        // OK stays enabled: the row remains in edit for correction.
        QVERIFY(frm.btnOK->isEnabled());
        QVERIFY(!DM->Conexao.InTransaction());
    }

    void tenderProcess_data()
    {
        QTest::addColumn<QString>("processo");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("tender not closed") << "000100/26" << false;
        QTest::newRow("closed tender") << "000101/25" << true;
        // A process that no tender has, and the empty mask "/", are accepted; only a tender that
        // is found but not closed is refused.
        QTest::newRow("no such tender") << "999" << true;
        QTest::newRow("empty mask") << "/" << true;
    }
    // Leaving the process number refuses a tender not yet closed.
    void tenderProcess()
    {
        QFETCH(QString, processo);
        QFETCH(bool, aceito);
        orvtest::MundoPrograma m("2026", Base);
        TFrmOrgaoOficial frm;
        frm.FormShow();
        frm.BtnInserir->click();
        frm.CdsOrgao.FieldByName("PROCLIC")->setAsString(processo);
        // ProcLicSai returns whether leaving the field is allowed.
        QCOMPARE(frm.ProcLicSai(), aceito);
        QCOMPARE(m.textos(), aceito ? QStringList() : QStringList{"Aviso: Licitação Não Encerrada."});
    }

    void pickersThroughTheButtons_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("processo");
        // Searching MERCADO and DISPENSA in 2026 yields supplier 4 and tender 000102/26 number 9.
        // NINGUEM and the year 1999 find nothing, so both pairs stay empty.
        QTest::newRow("chosen rows copied") << "MERCADO" << "4|MERCADO CENTRAL" << "000102/26|9";
        QTest::newRow("empty result changes nothing") << "NINGUEM" << "|" << "|";
    }
    // OK on a picker copies its current row into the organ being edited;
    // OK on an empty result leaves it as it was.
    void pickersThroughTheButtons()
    {
        QFETCH(QString, nome);
        QFETCH(QString, fornecedor);
        QFETCH(QString, processo);
        orvtest::MundoPrograma m("2026", Base);
        TFrmOrgaoOficial frm;
        frm.FormShow();
        frm.BtnInserir->click();
        // Queued before the click, because the click blocks inside the picker's modal loop.
        noModal<TFrmLocalizaFornec>([nome](TFrmLocalizaFornec &f) {
            f.EdNome->setText(nome);
            f.Pesquisar();
            f.accept();
        });
        frm.BtnBuscaFornec->click();
        // The same flag picks the tender year: 1999 finds no tender.
        const bool vazio = nome == "NINGUEM";
        noModal<TFrmSelecLicitacao>([vazio](TFrmSelecLicitacao &f) {
            f.EdAno->setText(vazio ? "1999" : "2026");
            f.CbModalidade->setCurrentText(QStringLiteral("DISPENSA"));
            f.Pesquisar();
            f.accept();
        });
        frm.BtnBuscaLic->click();
        auto &ds = frm.CdsOrgao;
        QCOMPARE(ds.FieldByName("CODIF")->AsString() + '|' + ds.FieldByName("NOME")->AsString(), fornecedor);
        QCOMPARE(ds.FieldByName("PROCLIC")->AsString() + '|' + ds.FieldByName("NUMLIC")->AsString(), processo);
    }

    // A supplier code that names no supplier is emptied and the search
    // opened.
    void unknownSupplierOpensTheSearch()
    {
        orvtest::MundoPrograma m("2026", Base);
        TFrmOrgaoOficial frm;
        frm.FormShow();
        frm.BtnInserir->click();
        // Code 77 names no supplier in Base.
        frm.CdsOrgao.FieldByName("CODIF")->setAsInteger(77);
        bool aberta = false;
        noModal<TFrmLocalizaFornec>([&aberta](TFrmLocalizaFornec &f) {
            aberta = true;
            f.reject();
        });
        // Leaving the field with an unknown code shows the message, opens the search (rejected
        // here) and empties the code.
        frm.FornecedorSai();
        QVERIFY(aberta);
        QCOMPARE(m.textos(), QStringList{": Fornecedor não existe!"});
        QVERIFY(frm.CdsOrgao.FieldByName("CODIF")->IsNull());
    }

    void responsibleCode_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("gravado");
        // Entity 1111111 already uses code 1, so it is replaced by 6, the value the insert itself
        // proposes, one above the highest stored code 5. Entity 2222222 uses no code, so 1 is
        // kept, and the free code 3 is kept as well.
        QTest::newRow("code used by the same entity") << "1111111" << 1 << 6;
        QTest::newRow("code used by another entity") << "2222222" << 1 << 1;
        QTest::newRow("free code") << "1111111" << 3 << 3;
    }
    // A code the entity already uses is replaced by the next free one and
    // must be confirmed again; the module is the one chosen.
    void responsibleCode()
    {
        QFETCH(QString, entidade);
        QFETCH(int, codigo);
        QFETCH(int, gravado);
        orvtest::MundoPrograma m("2026",
                                 Base + "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, TIPOMODULO) "
                                        "VALUES (1, '1111111', 1, 3);"
                                        "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, TIPOMODULO) "
                                        "VALUES (5, '3333333', 2, 3);");
        TFrmRespModulo frm;
        frm.FormShow();
        // Module 9, which has no responsible yet; the saved row carries it as TIPOMODULO.
        QVERIFY(frm.CDSModulos.Locate("CODIGO", 9));
        frm.BtnInserir->click();
        QCOMPARE(frm.CdsResp.FieldByName("CODIGO")->AsInteger(), 6);
        auto &ds = frm.CdsResp;
        ds.FieldByName("IDPESSOA")->setAsString(entidade);
        ds.FieldByName("CODIGO")->setAsInteger(codigo);
        ds.FieldByName("CODIF")->setAsInteger(4);
        ds.FieldByName("TIPORESP")->setAsInteger(2);
        ds.FieldByName("DATAINI")->setAsDate(QDate(2026, 1, 2));
        frm.btnOK->click();
        // A replaced code is only reported and put in the field; the row stays in insert and needs
        // a second OK.
        if (gravado != codigo) {
            QCOMPARE(m.textos(), QStringList{"Aviso: Código já existente!\rO sistema vai atualizar o código para um "
                                             "valor disponível."});
            QCOMPARE(ds.FieldByName("CODIGO")->AsInteger(), gravado);
            QCOMPARE(ds.State(), dsInsert);
            frm.btnOK->click();
        }
        // Checked with contains, since the seeded rows are in the table too.
        QVERIFY(responsaveis().contains(entidade + '|' + QString::number(gravado) + "|4|9"));
        // Module 9's list shows only the new row.
        QCOMPARE(codigos(frm.CdsResp, "CODIGO"), QStringList{QString::number(gravado)});
    }

    // A module shows only its responsibles; the searches narrow them and
    // are emptied by a module change.
    void moduleSwitchFilters()
    {
        orvtest::MundoPrograma m("2026", Base + "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, TIPOMODULO) "
                                                "VALUES (1, '1111111', 1, 3);"
                                                "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, TIPOMODULO) "
                                                "VALUES (2, '1111111', 2, 9);"
                                                "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, TIPOMODULO) "
                                                "VALUES (3, '2222222', 3, 9);");
        TFrmRespModulo frm;
        frm.FormShow();
        // The module current after FormShow shows none of the seeded responsibles.
        QCOMPARE(codigos(frm.CdsResp, "CODIGO"), QStringList());
        frm.CDSModulos.Locate("CODIGO", 9);
        QCOMPARE(codigos(frm.CdsResp, "CODIGO"), (QStringList{"2", "3"}));
        // Lower case with a quote and an accent still finds supplier 2's responsible, code 2.
        frm.EdBuscaNome->setText("d'água");
        QCOMPARE(codigos(frm.CdsResp, "CODIGO"), QStringList{"2"});
        // SILVA matches suppliers 1 and 3, and the entity then narrows the list to code 3.
        frm.EdBuscaNome->setText("SILVA");
        frm.EdBuscaIdPessoa->setText("2222222");
        QCOMPARE(codigos(frm.CdsResp, "CODIGO"), QStringList{"3"});
        // The entity code is an integer: letters typed find nobody.
        frm.EdBuscaIdPessoa->setText("22A");
        QCOMPARE(codigos(frm.CdsResp, "CODIGO"), QStringList());
        frm.EdBuscaIdPessoa->setText("2222222");
        frm.CDSModulos.Locate("CODIGO", 3);
        // Changing the module clears both search boxes; module 3 shows its only responsible, code
        // 1.
        QVERIFY(frm.EdBuscaNome->text().isEmpty() && frm.EdBuscaIdPessoa->text().isEmpty());
        QCOMPARE(codigos(frm.CdsResp, "CODIGO"), QStringList{"1"});
    }

    void supplierSearch_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("escolha");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("every field empty") << "" << "" << 0 << QStringList{"1", "2", "3", "4"};
        // A ";" before each word makes every word required somewhere in the field: POSTO and SILVA
        // match suppliers 1 and 3, but not 2.
        QTest::newRow("both words anywhere") << "EdNome" << ";POSTO ;SILVA" << 0 << QStringList{"1", "3"};
        QTest::newRow("quote in the name") << "EdNome" << "AUTO POSTO D'" << 0 << QStringList{"2"};
        QTest::newRow("taxpayer number") << "EdCnpj" << "11.222.333/0001-81" << 0 << QStringList{"1"};
        // Typed with punctuation, it still finds supplier 2's court number, which is stored as
        // bare digits.
        QTest::newRow("court's number") << "EdCnpj" << "111.444.777-35" << 0 << QStringList{"2"};
        QTest::newRow("code") << "EdCodigo" << "4" << 0 << QStringList{"4"};
        QTest::newRow("trade name") << "EdFantasia" << ";POSTO" << 0 << QStringList{"1"};
        // Index 1 keeps suppliers with a contract and index 2 those with an agreement.
        QTest::newRow("with contract") << "" << "" << 1 << QStringList{"1"};
        QTest::newRow("with agreement") << "" << "" << 2 << QStringList{"3"};
        QTest::newRow("activity") << "EdAtividade" << ";COMBUST" << 0 << QStringList{"4"};
        // A quote in these boxes gives no match and no message.
        QTest::newRow("quote in the trade name") << "EdFantasia" << "D'ÁGUA" << 0 << QStringList();
        QTest::newRow("quote in the activity") << "EdAtividade" << ";D'ÁGUA" << 0 << QStringList();
    }
    void supplierSearch()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(int, escolha);
        QFETCH(QStringList, achados);
        orvtest::MundoPrograma m("2026", Base);
        TFrmLocalizaFornec frm;
        if (!campo.isEmpty())
            frm.findChild<QLineEdit *>(campo)->setText(texto);
        frm.CbContrato->setCurrentIndex(escolha);
        frm.Pesquisar();
        // Sorted by code, so the comparison does not depend on the query's row order.
        frm.QueryFor.setIndexFieldNames("CODIF");
        QCOMPARE(codigos(frm.QueryFor, "CODIF"), achados);
        QCOMPARE(m.textos(), QStringList());
    }

    // The databases hold Windows-1252 text: a character they cannot hold is
    // refused before any query, naming the box; quotes, accents, the euro
    // sign and a text longer than the column search as typed.
    void searchRefusesWhatTheDatabaseCannotHold_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("achados");
        const QString recusa = QStringLiteral(
            "Atenção: A caixa \"%1\" contém um caractere que o banco de dados não aceita (%2). Retire-o e pesquise "
            "novamente.");
        // Every refusal names the box by its label and shows the character, or U+2028 for the line
        // separator.
        QTest::newRow("emoji in the name") << "EdNome" << "POSTO 😀" << recusa.arg("Nome", "😀") << QStringList();
        QTest::newRow("emoji in the taxpayer number") << "EdCnpj" << "11😀" << recusa.arg("CNPJ/CPF", "😀")
                                                      << QStringList();
        QTest::newRow("ideogram in the trade name") << "EdFantasia" << "posto 中" << recusa.arg("Nome Fantasia", "中")
                                                    << QStringList();
        QTest::newRow("line separator in the activity")
            << "EdAtividade" << QString("COMB") + QChar(0x2028) << recusa.arg("Descrição da Atividade", "U+2028")
            << QStringList();
        QTest::newRow("quote") << "EdNome" << "AUTO POSTO D'" << "" << QStringList{"2"};
        QTest::newRow("quote and accent") << "EdNome" << ";D'ÁGUA" << "" << QStringList{"2"};
        // The euro sign is held by the code page, so it is searched and finds nothing.
        QTest::newRow("euro sign") << "EdFantasia" << "€" << "" << QStringList();
        // 300 characters are searched rather than refused, finding nothing.
        QTest::newRow("longer than the column") << "EdNome" << QString(300, 'A') << "" << QStringList();
    }
    void searchRefusesWhatTheDatabaseCannotHold()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, achados);
        orvtest::MundoPrograma m("2026", Base);
        TFrmLocalizaFornec frm;
        frm.findChild<QLineEdit *>(campo)->setText(texto);
        frm.Pesquisar();
        QCOMPARE(m.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // Refused: no query was made.
        QCOMPARE(frm.QueryFor.Active(), mensagem.isEmpty());
        if (frm.QueryFor.Active()) {
            frm.QueryFor.setIndexFieldNames("CODIF");
            QCOMPARE(codigos(frm.QueryFor, "CODIF"), achados);
        }
    }

    void taxpayerNumber_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("formatado");
        QTest::addColumn<QString>("mensagem");
        // Eleven digits are checked as a person's number and fourteen as a company's. Twelve and
        // ten digits are checked as a person's and fifteen as a company's; these are punctuated
        // with their extra or short digits and reported invalid.
        QTest::newRow("person") << "111.444.777-35" << "111.444.777-35" << "";
        QTest::newRow("invalid person") << "11144477700" << "111.444.777-00" << "Atenção: CPF Inválido !!!";
        QTest::newRow("company") << "11222333000181" << "11.222.333/0001-81" << "";
        QTest::newRow("invalid company") << "11.222.333/0001-00" << "11.222.333/0001-00"
                                         << "Atenção: CNPJ Inválido !!!";
        // One digit too many fails, though the first digits would pass.
        QTest::newRow("company with 15 digits") << "112223330001817" << "11.222.333/0001-817"
                                                << "Atenção: CNPJ Inválido !!!";
        QTest::newRow("person with 12 digits") << "111444777351" << "111.444.777-351" << "Atenção: CPF Inválido !!!";
        QTest::newRow("person with 10 digits") << "1114447773" << "111.444.777-3" << "Atenção: CPF Inválido !!!";
    }
    // Entering keeps only the digits; leaving checks and punctuates them.
    void taxpayerNumber()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, formatado);
        QFETCH(QString, mensagem);
        orvtest::MundoPrograma m("2026", Base);
        TFrmLocalizaFornec frm;
        frm.EdCnpj->setText(digitado);
        frm.CnpjEntra();
        // Entering strips every non-digit from the text.
        QCOMPARE(frm.EdCnpj->text(), QString(digitado).remove(QRegularExpression("[^0-9]")));
        frm.CnpjSai();
        QCOMPARE(frm.EdCnpj->text(), formatado);
        QCOMPARE(m.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }

    // Only digits are typed into the taxpayer number.
    void taxpayerNumberTakesDigitsOnly()
    {
        orvtest::MundoPrograma m("2026", Base);
        TFrmLocalizaFornec frm;
        // Letter and punctuation keystrokes are dropped.
        QTest::keyClicks(frm.EdCnpj, "1a.2-/3");
        QCOMPARE(frm.EdCnpj->text(), QStringLiteral("123"));
    }

    // The result of a search without conditions comes 50 rows at a time, as
    // the grid scrolls down; whoever walks the rows gets them all.
    void supplierResultComesFiftyRowsAtATime()
    {
        // 116 generated suppliers plus Base's 4 make 120 rows, read in packets of 50, 50 and 20.
        orvtest::MundoPrograma m("2026", Base + fornecedores(116));
        TFrmLocalizaFornec frm;
        QVERIFY(mostra(frm));
        frm.Pesquisar();
        QCOMPARE(frm.QueryFor.RecordCount(), 50);
        QCOMPARE(frm.Grid->model()->rowCount(), 50);
        // Scrolling to the bottom fetches exactly one more packet.
        frm.Grid->scrollToBottom();
        QCOMPARE(frm.QueryFor.RecordCount(), 100);
        QCOMPARE(frm.Grid->model()->rowCount(), 100);
        QCOMPARE(frm.QueryFor.RecNo(), 1);  // scrolling leaves the current row alone
        // Walking the rows reads the last 20; the set check shows that no row repeats across
        // packets.
        const QStringList todos = codigos(frm.QueryFor, "CODIF");
        QCOMPARE(todos.size(), 120);
        QCOMPARE(QSet<QString>(todos.begin(), todos.end()).size(), 120);
        QCOMPARE(frm.Grid->model()->rowCount(), 120);
        // Enter on a row of a later packet hands that row back.
        frm.QueryFor.setRecNo(110);
        frm.Grid->setFocus();
        QTest::keyClick(frm.Grid, Qt::Key_Return);
        QCOMPARE(frm.result(), int(QDialog::Accepted));
        // The accepted row is the 110th walked, index 109 of the list.
        QCOMPARE(frm.QueryFor.FieldByName("CODIF")->AsString(), todos.at(109));
    }

    // The number cell is drawn in red (and underlined) when the number
    // fails its check; too few digits for either check are not marked.
    void invalidTaxpayerNumberIsMarkedRed_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("marcado");
        QTest::newRow("valid company") << "11.222.333/0001-81" << false;
        QTest::newRow("invalid company") << "11.222.333/0001-00" << true;
        QTest::newRow("valid person") << "111.444.777-35" << false;
        QTest::newRow("invalid person") << "111.444.777-00" << true;
        // Twelve digits are marked even when the first eleven are valid, and fifteen likewise;
        // ten, thirteen and empty are not marked.
        QTest::newRow("twelve digits, invalid person") << "111444777001" << true;
        QTest::newRow("twelve digits, valid person and one more") << "111444777351" << true;
        QTest::newRow("fifteen digits, valid company and one more") << "112223330001817" << true;
        QTest::newRow("thirteen digits") << "1112223330001" << false;
        QTest::newRow("ten digits") << "1114447770" << false;
        QTest::newRow("empty") << "" << false;
    }
    void invalidTaxpayerNumberIsMarkedRed()
    {
        QFETCH(QString, numero);
        QFETCH(bool, marcado);
        // Two suppliers with the same number, so both a current and a non-current row are checked.
        orvtest::MundoPrograma m(
            "2026", QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'SETE', '%1');"
                                   "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (8, 'OITO', '%1');")
                        .arg(numero));
        TFrmLocalizaFornec frm;
        QVERIFY(mostra(frm));
        frm.Pesquisar();
        QCOMPARE(frm.QueryFor.RecordCount(), 2);
        const int coluna = frm.Grid->Model()->columnOf("INSMF");
        for (int linha : {0, 1})  // the current row and another
            QCOMPARE(pixelsVermelhos(frm.Grid, linha, coluna) > 0, marcado);
        // The name cell has no red, so the red comes from the number cell alone.
        QCOMPARE(pixelsVermelhos(frm.Grid, 1, frm.Grid->Model()->columnOf("NOME")), 0);
    }

    // A title click sorts every row, also those not read yet, by that
    // column and makes the first row current.
    void titleClickSortsTheWholeResult_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("primeiro");  // CODIF of the first row
        // Supplier 160, renamed AAA, sorts first by name, though its row lies beyond the first
        // 50-row packet.
        QTest::newRow("name, first in a row not read yet") << "Nome Fornecedor" << "NOME" << "160";
        QTest::newRow("code") << "Código" << "CODIF" << "1";
    }
    void titleClickSortsTheWholeResult()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, campo);
        QFETCH(QString, primeiro);
        // 60 generated plus 4 make 64 rows, more than one packet.
        orvtest::MundoPrograma m("2026", Base + fornecedores(60) + "UPDATE DESFOR SET NOME = 'AAA' WHERE CODIF = 160;");
        TFrmLocalizaFornec frm;
        QVERIFY(mostra(frm));
        frm.Pesquisar();
        QVERIFY(frm.QueryFor.MoreRowsWaiting());
        // A row other than the first is current before the click, so the move back to row 1 can be
        // seen.
        frm.QueryFor.setRecNo(3);
        QHeaderView *h = frm.Grid->horizontalHeader();
        int secao = -1;
        for (int i = 0; i < frm.Grid->model()->columnCount(); ++i)
            if (frm.Grid->model()->headerData(i, Qt::Horizontal).toString() == titulo)
                secao = i;
        QVERIFY(secao >= 0);
        // Clicks 5 pixels into the matching section, at half the header's height.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(secao) + 5, h->height() / 2));
        QCOMPARE(frm.QueryFor.IndexFieldNames(), campo);
        QCOMPARE(frm.QueryFor.RecNo(), 1);
        // Sorting has read all 64 rows.
        QCOMPARE(frm.QueryFor.RecordCount(), 64);
        QCOMPARE(frm.QueryFor.FieldByName("CODIF")->AsString(), primeiro);
        // The whole current row in the selection colour, the code's cell too.
        QCOMPARE(frm.Grid->currentIndex().row(), 0);
        frm.Grid->scrollTo(frm.Grid->model()->index(0, 0));
        const QImage img = frm.Grid->viewport()->grab().toImage();
        for (int coluna : {0, 1})
            QCOMPARE(img.pixelColor(frm.Grid->columnViewportPosition(coluna) + frm.Grid->columnWidth(coluna) - 3,
                                    frm.Grid->rowViewportPosition(0) + 2),
                     QColor(0xF7, 0xDE, 0x9C));
        QCOMPARE(m.textos(), QStringList());
    }

    // The tender picker shows the wait window while it opens its list, and
    // frees it afterwards.
    void tenderPickerWaitsWhileItOpens()
    {
        orvtest::MundoPrograma m("2026", Base);
        TFrmSelecLicitacao frm;
        QString titulo;
        // Runs while the list is opened; the wait window's title is captured only if that window
        // is visible then.
        frm.cdsLic.BeforeOpen = [&](TClientDataSet &) {
            if (auto *w = frm.findChild<TFrmAguarde *>(); w && w->isVisible())
                titulo = w->lblTitulo->text();
        };
        QVERIFY(mostra(frm));
        QCOMPARE(titulo, QStringLiteral("Aguarde..."));
        // After showing, no TFrmAguarde child remains.
        QVERIFY(!frm.findChild<TFrmAguarde *>());
        // All three tenders are listed on opening.
        QCOMPARE(frm.cdsLic.RecordCount(), 3);
    }

    void tenderFilters_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("modalidade");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("achados");
        // An empty year is ignored, and DISPENSA keeps the two DI01 tenders. Number 3 matches the
        // tenders with NUMPRO "3", and a quote finds nothing without any message.
        QTest::newRow("empty mask ignored") << "" << "" << "" << QStringList{"000100/26", "000101/25", "000102/26"};
        QTest::newRow("year") << "2026" << "" << "" << QStringList{"000100/26", "000102/26"};
        QTest::newRow("modality") << "" << "DISPENSA" << "" << QStringList{"000101/25", "000102/26"};
        QTest::newRow("number in modality") << "" << "" << "3" << QStringList{"000100/26", "000102/26"};
        QTest::newRow("all joined") << "2026" << "DISPENSA" << "3" << QStringList{"000102/26"};
        QTest::newRow("quote") << "20'6" << "" << "" << QStringList();
        // Refused with its message, the list left as it was.
        QTest::newRow("emoji") << "2026😀" << "" << "" << QStringList{"000100/26", "000101/25", "000102/26"};
    }
    void tenderFilters()
    {
        QFETCH(QString, ano);
        QFETCH(QString, modalidade);
        QFETCH(QString, numero);
        QFETCH(QStringList, achados);
        orvtest::MundoPrograma m("2026", Base);
        TFrmSelecLicitacao frm;
        frm.FormShow();
        frm.EdAno->setText(ano);
        frm.CbModalidade->setCurrentText(modalidade);
        frm.EdNumMod->setText(numero);
        frm.Pesquisar();
        frm.cdsLic.setIndexFieldNames("PROCLIC");
        QCOMPARE(codigos(frm.cdsLic, "PROCLIC"), achados);
        // Only the emoji year shows a message.
        QCOMPARE(m.textos().size(), ano.contains("😀") ? 1 : 0);
        // Limpar brings back the full list of three.
        frm.Limpar();
        QCOMPARE(codigos(frm.cdsLic, "PROCLIC").size(), 3);
    }
};

ORV_TEST(TestOrgaoOficial)
#include "tst_orgaooficial.moc"
