// The contract every layout keeps with the accounting schema and with the
// selection page, checked over every registered module: one test guards each
// layout added later against a misspelt column and against a box, a list
// entry or a rule that the others do not know.
#include "common/TestRegistry.h"
#include "export/UGeraArquivos.h"
#include "fixtures/MundoExportacao.h"
#include "platform/data/ClientDataSet.h"
#include "validation/UMsg.h"

#include <QHash>
#include <QSet>
#include <QTest>

namespace {

// Runs `f`; what it raises becomes a problem of `onde`.
template <typename F>
void tenta(QStringList &problemas, const QString &onde, F &&f)
{
    try {
        f();
    } catch (const DatasetError &e) {
        problemas << onde + ": " + e.message();
    } catch (const db::DbError &e) {
        problemas << onde + ": " + e.message().split('\n').join(' ');
    } catch (const std::exception &e) {
        problemas << onde + ": " + QString::fromUtf8(e.what());
    }
}

// What a described layout reads that the template database or its own
// query does not have. The query is opened with the run's fields as `g`
// holds them; every column a field, the sent-flag key or the sent-flag
// statement names must exist, and the computed fields, the conditions and
// the row check are run on a row of nulls with the query's columns, so a
// misspelt name inside them is found too.
QStringList problemasDoLayout(TDmGerar &g, const LayoutDescrito &l)
{
    QStringList problemas;
    if (l.forma != LayoutDescrito::Forma::Descrito)
        return problemas;
    const QString nome = l.nome;
    if (!l.consulta) {
        problemas << nome + ": no query";
        return problemas;
    }
    TClientDataSet q(QStringLiteral("Consulta"));
    q.Connection = &DM->Conexao;
    bool aberta = false;
    tenta(problemas, nome + " query", [&] {
        q.setCommandText(l.consulta(g));
        const QVariantMap params = l.parametros ? l.parametros(g) : QVariantMap();
        for (auto it = params.begin(); it != params.end(); ++it)
            q.Params.ParamByName(it.key()).setValue(it.value());
        q.Open();
        aberta = true;
    });
    if (!aberta)
        return problemas;

    for (size_t i = 0; i < l.campos.size(); ++i)
        if (!l.campos[i].coluna.isEmpty() && !q.FindField(l.campos[i].coluna))
            problemas << nome + QStringLiteral(" field %1: no column ").arg(i + 1) + l.campos[i].coluna;
    for (const QString &k : l.chaveEnviado)
        if (!q.FindField(k))
            problemas << nome + " sent-flag key: no column " + k;
    if (!l.sqlEnviado.isEmpty())
        tenta(problemas, nome + " sent-flag statement", [&] {
            db::Statement st(DM->Conexao, l.sqlEnviado);
            if (st.paramCount() != l.chaveEnviado.size())
                throw std::runtime_error("its parameters and the key columns differ in number");
        });
    if (l.verificacaoArquivo)
        tenta(problemas, nome + " whole-file check", [&] { l.verificacaoArquivo(g); });

    // Two rows: every column null, then every column filled, so that a
    // check that stops early on an empty value still reads the rest.
    TClientDataSet linha(QStringLiteral("Linha"));
    for (int i = 0; i < q.FieldCount(); ++i)
        linha.FieldDefs.Add(q.Fields(i)->FieldName(), q.Fields(i)->DataType(), q.Fields(i)->Size());
    linha.CreateDataSet();
    linha.Append();
    linha.Post();
    linha.Append();
    for (int i = 0; i < linha.FieldCount(); ++i) {
        TField *f = linha.Fields(i);
        switch (f->DataType()) {
        case ftDate:
        case ftTimeStamp: f->setAsDate(QDate(2026, 3, 1)); break;
        case ftTime: f->setValue(QTime(12, 0)); break;
        case ftBoolean: f->setValue(true); break;
        case ftString:
        case ftMemo:
        case ftBlob: f->setAsString(QStringLiteral("1")); break;
        default: f->setAsInteger(1);
        }
    }
    linha.Post();
    QSet<QString> vistos;  // one problem a place, not one a row
    QStringList achados;
    for (linha.First(); !linha.Eof(); linha.Next()) {
        for (size_t i = 0; i < l.campos.size(); ++i) {
            const CampoLayout &c = l.campos[i];
            const QString onde = nome + QStringLiteral(" field %1").arg(i + 1);
            if (c.condicao)
                tenta(achados, onde, [&] { c.condicao(g, linha); });
            if (c.calculo)
                tenta(achados, onde, [&] { c.calculo(g, linha); });
        }
        if (l.checagem)
            tenta(achados, nome + " row check", [&] { l.checagem(g, linha); });
    }
    for (const QString &p : achados)
        if (!vistos.contains(p)) {
            vistos.insert(p);
            problemas << p;
        }
    return problemas;
}

// The modules' layout lists, the selection page's boxes and the rules for
// layouts without a box agree: every box selects a layout of the module of
// its Tag (or says that none writes it), every layout that can write a file
// has a box or a rule, every rule follows a box, and no name is listed twice.
QStringList problemasDaSelecao(const std::vector<ModuloExportacao> &modulos, const std::vector<CaixaLayoutDef> &caixas,
                               const QHash<QString, QString> &seguidas, const QStringList &daAbertura)
{
    static const QHash<int, QString> moduloDaTag = {
        {10, "GERA_CADASTROS"}, {11, "GERA_PLANEJAMENTO"}, {12, "GERA_PATRIMONIO"}, {13, "GERA_CONTRATOS"},
        {14, "GERA_OBRAS"},     {15, "GERA_TESOURARIA"},   {16, "GERA_CONTROLE"},   {17, "GERA_LICITACOES"},
        {18, "GERA_TRIBUTARIO"}, {19, "GERA_CONTABIL"}};
    QStringList problemas;
    QHash<QString, QString> moduloDoLayout;
    QHash<QString, const LayoutDescrito *> layouts;
    for (const ModuloExportacao &m : modulos)
        for (const LayoutDescrito &l : m.layouts) {
            if (moduloDoLayout.contains(l.nome))
                problemas << l.nome + ": listed twice";
            moduloDoLayout.insert(l.nome, m.dispatcher);
            layouts.insert(l.nome, &l);
        }
    QSet<QString> comCaixa;
    for (const CaixaLayoutDef &c : caixas) {
        const QString layout = c.layout();
        if (comCaixa.contains(layout))
            problemas << c.nome + ": a second box of " + layout;
        comCaixa.insert(layout);
        if (c.semLayout) {
            if (moduloDoLayout.contains(layout))
                problemas << c.nome + ": said to have no layout, but " + moduloDoLayout.value(layout) + " writes it";
        } else if (!moduloDoLayout.contains(layout)) {
            problemas << c.nome + ": no module lists " + layout;
        } else if (moduloDoLayout.value(layout) != moduloDaTag.value(c.tag)) {
            problemas << c.nome + QStringLiteral(": Tag %1, but ").arg(c.tag) + moduloDoLayout.value(layout) +
                             " writes " + layout;
        }
    }
    for (auto it = layouts.cbegin(); it != layouts.cend(); ++it) {
        const QString &nome = it.key();
        if (comCaixa.contains(nome) || it.value()->forma == LayoutDescrito::Forma::SemArquivo)
            continue;
        if (seguidas.contains(nome)) {
            if (!comCaixa.contains(seguidas.value(nome)))
                problemas << nome + ": follows " + seguidas.value(nome) + ", which has no box";
        } else if (!daAbertura.contains(nome)) {
            problemas << nome + ": no box and no rule selects it";
        }
    }
    for (auto it = seguidas.cbegin(); it != seguidas.cend(); ++it)
        if (!moduloDoLayout.contains(it.key()))
            problemas << it.key() + ": a selection rule for a layout no module lists";
    for (const QString &l : daAbertura)
        if (!moduloDoLayout.contains(l))
            problemas << l + ": selected by the opening remittance, but no module lists it";
    return problemas;
}

// The runs a query is prepared for: each remittance and package changes
// what the layouts' queries say.
struct Execucao {
    const char *nome;
    int mes;
    bool abertura, encerramento, reenvio;
};
const Execucao kExecucoes[] = {{"monthly", 3, false, false, false},
                               {"opening", 1, true, false, false},
                               {"closing", 12, false, true, false},
                               {"tender re-sending", 3, false, false, true}};

void preparaExecucao(MundoExportacao &m, const Execucao &e)
{
    m.mes(e.mes);
    m.g->_CbEnt = "001";
    m.g->TIPO_IDPESSOA = "1";
    m.g->_CkAbertura = e.abertura;
    m.g->_CkEncerramento = e.encerramento;
    m.g->_CkMensal = !e.abertura && !e.encerramento;
    m.g->REENVIO = e.reenvio;
    m.g->LICITACAO_SEL = TDmGerar::MontaListaLicitacao(e.reenvio ? QStringList{"17", "23"} : QStringList());
    m.g->IDPESSOA_EXECUTORA = m.g->IDPESSOA;
}

// A described layout that keeps the contract, on the persons register.
LayoutDescrito layoutBom()
{
    return {.nome = "Teste",
            .titulo = "Teste",
            .consulta = [](TDmGerar &) { return QStringLiteral("SELECT TIPODOC, NOME, DOC FROM PR_PESSOAAM"); },
            .campos = {num("TIPODOC", 2),
                       texto([](TDmGerar &, TClientDataSet &q) { return q.FieldByName("NOME")->AsString(); }, 20),
                       quando([](TDmGerar &, TClientDataSet &q) { return !q.FieldByName("DOC")->IsNull(); },
                              texto("DOC", 15))},
            .checagem = [](TDmGerar &, TClientDataSet &q) { return q.FieldByName("DOC")->IsNull(); },
            .sqlEnviado = "UPDATE PR_PESSOAAM Z SET Z.ENVIADO = 'S' WHERE Z.DOC = ?",
            .chaveEnviado = {"DOC"}};
}
}  // namespace

class TestContrato : public QObject {
    Q_OBJECT
private slots:
    void everyLayoutReadsOnlyWhatTheSchemaHas_data()
    {
        QTest::addColumn<int>("execucao");
        for (int i = 0; i < int(std::size(kExecucoes)); ++i)
            QTest::newRow(kExecucoes[i].nome) << i;
    }
    void everyLayoutReadsOnlyWhatTheSchemaHas()
    {
        QFETCH(int, execucao);
        MundoExportacao m;
        preparaExecucao(m, kExecucoes[execucao]);
        QStringList problemas;
        int descritos = 0;
        for (const ModuloExportacao &mod : modulosExportacao())
            for (const LayoutDescrito &l : mod.layouts) {
                descritos += l.forma == LayoutDescrito::Forma::Descrito;
                problemas << problemasDoLayout(*m.g, l);
            }
        QVERIFY(descritos >= 9);  // the registers module's described layouts at least
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join('\n')));
    }

    void contractFindsWhatALayoutGetsWrong_data()
    {
        QTest::addColumn<int>("erro");
        QTest::addColumn<QString>("problema");
        QTest::newRow("keeps the contract") << 0 << "";
        QTest::newRow("field column") << 1 << "Teste field 1: no column TIPODOCC";
        QTest::newRow("column inside a computed value") << 2 << "Teste field 2: Linha: Field 'NOMEE' not found";
        QTest::newRow("column inside a condition") << 3 << "Teste field 3: Linha: Field 'DOCC' not found";
        QTest::newRow("column of the row check") << 4 << "Teste row check: Linha: Field 'DOCC' not found";
        QTest::newRow("sent-flag key") << 5 << "Teste sent-flag key: no column DOCC";
        QTest::newRow("column of the sent-flag statement") << 6 << "Teste sent-flag statement: ";
        QTest::newRow("column of the query") << 7 << "Teste query: ";
    }
    void contractFindsWhatALayoutGetsWrong()
    {
        QFETCH(int, erro);
        QFETCH(QString, problema);
        MundoExportacao m;
        preparaExecucao(m, kExecucoes[0]);
        LayoutDescrito l = layoutBom();
        switch (erro) {
        case 1: l.campos[0] = num("TIPODOCC", 2); break;
        case 2:
            l.campos[1] = texto([](TDmGerar &, TClientDataSet &q) { return q.FieldByName("NOMEE")->AsString(); }, 20);
            break;
        case 3:
            l.campos[2] = quando([](TDmGerar &, TClientDataSet &q) { return !q.FieldByName("DOCC")->IsNull(); },
                                 texto("DOC", 15));
            break;
        case 4: l.checagem = [](TDmGerar &, TClientDataSet &q) { return q.FieldByName("DOCC")->IsNull(); }; break;
        case 5: l.chaveEnviado = {"DOCC"}; break;
        case 6: l.sqlEnviado = "UPDATE PR_PESSOAAM Z SET Z.ENVIADOO = 'S' WHERE Z.DOC = ?"; break;
        case 7:
            l.consulta = [](TDmGerar &) { return QStringLiteral("SELECT TIPODOC, NOME, DOC, IBGEE FROM PR_PESSOAAM"); };
            break;
        }
        const QStringList problemas = problemasDoLayout(*m.g, l);
        if (problema.isEmpty()) {
            QCOMPARE(problemas, QStringList());
            return;
        }
        QCOMPARE(problemas.size(), 1);
        QVERIFY2(problemas[0].startsWith(problema), qPrintable(problemas[0]));
        if (erro >= 6)  // the database names the column it does not know
            QVERIFY2(problemas[0].contains(erro == 6 ? "ENVIADOO" : "IBGEE"), qPrintable(problemas[0]));
    }

    void boxesModulesAndRulesAgree()
    {
        MundoExportacao m;
        QCOMPARE(problemasDaSelecao(modulosExportacao(), caixasLayout(), m.g->SelecaoSeguida, layoutsDaAbertura()),
                 QStringList());
    }

    void selectionContractFindsWhatDisagrees_data()
    {
        QTest::addColumn<int>("erro");
        QTest::addColumn<QStringList>("problemas");
        QTest::newRow("a box without a layout") << 1 << QStringList{"Ck999Inexistente: no module lists Inexistente"};
        QTest::newRow("a box in another module's group")
            << 2 << QStringList{"Ck999LeiAto: a second box of LeiAto", "Ck999LeiAto: Tag 11, but GERA_CADASTROS writes LeiAto"};
        QTest::newRow("a layout without a box or a rule")
            << 3 << QStringList{"InexistenciaOrgaoOficial: no box and no rule selects it"};
        QTest::newRow("a rule following a layout without a box")
            << 4 << QStringList{"InexistenciaOrgaoOficial: follows PessoaAMM, which has no box"};
        QTest::newRow("a box said to have no layout that has one")
            << 5 << QStringList{"Ck001PessoaAM: said to have no layout, but GERA_CADASTROS writes it"};
    }
    void selectionContractFindsWhatDisagrees()
    {
        QFETCH(int, erro);
        QFETCH(QStringList, problemas);
        MundoExportacao m;
        std::vector<CaixaLayoutDef> caixas = caixasLayout();
        QHash<QString, QString> seguidas = m.g->SelecaoSeguida;
        switch (erro) {
        case 1: caixas.push_back({"Ck999Inexistente", 19}); break;
        case 2: caixas.push_back({"Ck999LeiAto", 11}); break;
        case 3: seguidas.remove("InexistenciaOrgaoOficial"); break;
        case 4: seguidas.insert("InexistenciaOrgaoOficial", "PessoaAMM"); break;
        case 5: caixas[0].semLayout = true; break;
        }
        QCOMPARE(problemasDaSelecao(modulosExportacao(), caixas, seguidas, layoutsDaAbertura()), problemas);
    }
};
ORV_TEST(TestContrato)
#include "tst_contrato.moc"
