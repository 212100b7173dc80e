// The persons register's import page: the people of nine registers of the
// accounting database, checked for blank fields, repeated documents and
// invalid taxpayer numbers, ticked and imported into PR_PESSOAAM.
#include "registers/UPessoaAM.h"

#include "core/Aguarde.h"
#include "core/BaseDados.h"
#include "core/Funcoes.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The number without its punctuation.
QString limpo(const QString &coluna)
{
    // Returns an SQL expression, not a cleaned string: the database strips '.', '-' and '/' from
    // the column. For example, a stored "1.2-3/4" compares and displays as "1234".
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1, '.', ''), '-', ''), '/', '')").arg(coluna);
}

// The columns every source gives, around its own number, name, address and type.
QString fonte(const QString &origem, const QString &numero, const QString &nome, const QString &endereco,
              const QString &tipoDoc, const QString &de)
{
    // The cleaned number fills both CNPJCREDOR and the EXISTS test, so a person counts as imported
    // only when PR_PESSOAAM.DOC holds the number without punctuation.
    const QString doc = limpo(numero);
    // Every source returns these ten columns with the same names and casts, so CdsCad, the grid
    // and AnalisaProblemas work with any of the nine queries. IMPORTAR starts as 'N' and PROBLEMA
    // as empty. IMPORTADO is 'S' or NULL. DISTINCT only drops rows that match in every column, so
    // one number with two spellings of the name stays as two rows, and AnalisaProblemas marks the
    // second with 'D'.
    return QStringLiteral("SELECT DISTINCT CAST(%1 AS VARCHAR(18)) AS CNPJCREDOR, CAST(%2 AS VARCHAR(50)) AS NOME, %3, "
                          "CAST(%4 AS INTEGER) AS TIPODOC, CAST('N' AS VARCHAR(1)) AS IMPORTAR, "
                          "CAST(CASE WHEN EXISTS (SELECT 1 FROM PR_PESSOAAM JA WHERE JA.DOC = %1) THEN 'S' END AS "
                          "VARCHAR(1)) AS IMPORTADO, CAST('' AS VARCHAR(1)) AS PROBLEMA, CAST('%5' AS VARCHAR(2)) AS "
                          "ORIGEM FROM %6")
        .arg(doc, nome, endereco, tipoDoc, origem, de);
}

// Builds the four address columns from any column expressions or quoted literals, cast to the
// lengths the import copies into PR_PESSOAAM.
QString endereco(const QString &ender, const QString &cep, const QString &uf, const QString &ibge)
{
    return QStringLiteral("CAST(%1 AS VARCHAR(80)) AS ENDER, CAST(%2 AS VARCHAR(9)) AS CEP, CAST(%3 AS VARCHAR(2)) AS "
                          "UF, CAST(%4 AS VARCHAR(7)) AS IBGE")
        .arg(ender, cep, uf, ibge);
}

// The client's address stands for the people the registers keep none of.
QString enderecoCliente()
{
    // Refers to alias C, so it only works in a query that joins CADCLI as C. consultaImportacao
    // appends " CROSS JOIN CADCLI C" to every source that uses it.
    return endereco(QStringLiteral("C.ENDERE"), QStringLiteral("C.CEP"), QStringLiteral("C.EST"),
                    QStringLiteral("C.CIDADE_IBGE"));
}

// Expects the outer table under alias F. It drops the DESFOR rows whose CODIF also appears in
// TABEMPRESA.
const QString SemEntidade = QStringLiteral("NOT EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.CODIF = F.CODIF)");

}  // namespace

// The index into this list is the item chosen in RgCadastros, whose nine labels are set in the
// same order in paginaImportacao. Reordering one list without the other would load the wrong
// register.
const QStringList TFrmPessoaAM::OrigensImportacao = {
    QStringLiteral("DE"), QStringLiteral("AU"), QStringLiteral("PA"), QStringLiteral("SO"), QStringLiteral("FI"),
    QStringLiteral("TE"), QStringLiteral("SE"), QStringLiteral("ST"), QStringLiteral("FE")};

// Picks the query by the two-letter code. Any code not matched above, FE included, falls through
// to the payroll query at the end.
QString TFrmPessoaAM::consultaImportacao(const QString &origem)
{
    // Adds the client's row to each person of the sources that use enderecoCliente.
    const QString cliente = QStringLiteral(" CROSS JOIN CADCLI C");
    // TIPODOC becomes 3 when CODTIP is 1 and 2 otherwise, and AnalisaProblemas checks 3 with cgc
    // and 2 with cpf. Suppliers who are listed as partners in DESFOR_SOCIOS are left out here; the
    // SO query brings them in.
    if (origem == QLatin1String("DE"))
        return fonte(origem, QStringLiteral("F.INSMF"), QStringLiteral("F.NOME"),
                     endereco(QStringLiteral("F.ENDER"), QStringLiteral("F.CEP"), QStringLiteral("F.UF"),
                              QStringLiteral("F.CODCIDADE")),
                     QStringLiteral("CASE WHEN F.CODTIP = 1 THEN 3 ELSE 2 END"),
                     QStringLiteral("DESFOR F WHERE ") + SemEntidade +
                         QStringLiteral(" AND F.CODTIP IN ('01', '02') AND COALESCE(F.INSMF, '') <> '99999999999' AND "
                                        "NOT EXISTS (SELECT 1 FROM DESFOR_SOCIOS S WHERE S.CODIF_SOCIO = F.CODIF)"));
    if (origem == QLatin1String("AU"))
        return fonte(origem, QStringLiteral("A.CPF"), QStringLiteral("A.NOME"), enderecoCliente(), QStringLiteral("2"),
                     QStringLiteral("TABAUTORIZADOR A") + cliente);
    // The name comes from the first PARECERLIC row with the same document. TIPODOC 4
    // (PARECERRESPTPDOC 'O') is validated by neither cpf nor cgc, so such rows never get 'I'.
    if (origem == QLatin1String("PA"))
        return fonte(origem, QStringLiteral("P.PARECERRESPDOC"),
                     QStringLiteral("(SELECT FIRST 1 Q.PARECERRESP FROM PARECERLIC Q WHERE Q.PARECERRESPDOC = "
                                    "P.PARECERRESPDOC)"),
                     enderecoCliente(), QStringLiteral("CASE WHEN P.PARECERRESPTPDOC = 'O' THEN 4 ELSE 2 END"),
                     QStringLiteral("PARECERLIC P INNER JOIN CADLIC L ON L.NUMLIC = P.NUMLIC") + cliente);
    // Partners are always type 2. A partner of several suppliers is joined once per supplier, and
    // DISTINCT collapses those rows when they are identical.
    if (origem == QLatin1String("SO"))
        return fonte(origem, QStringLiteral("F.INSMF"), QStringLiteral("F.NOME"),
                     endereco(QStringLiteral("F.ENDER"), QStringLiteral("F.CEP"), QStringLiteral("F.UF"),
                              QStringLiteral("F.CODCIDADE")),
                     QStringLiteral("2"),
                     QStringLiteral("DESFOR F INNER JOIN DESFOR_SOCIOS S ON S.CODIF_SOCIO = F.CODIF WHERE ") + SemEntidade);
    if (origem == QLatin1String("FI"))
        return fonte(origem, QStringLiteral("A.CPF"), QStringLiteral("A.NOME"), enderecoCliente(), QStringLiteral("2"),
                     QStringLiteral("CADFISCAL A") + cliente);
    // Rows with a null or empty treasurer document are skipped. The SE query does the same for
    // empty CPF.
    if (origem == QLatin1String("TE"))
        return fonte(origem, QStringLiteral("A.CPF_TESOU"), QStringLiteral("A.NOME_TESOU"), enderecoCliente(),
                     QStringLiteral("2"), QStringLiteral("TABEMPRESA A") + cliente +
                                              QStringLiteral(" WHERE COALESCE(A.CPF_TESOU, '') <> ''"));
    if (origem == QLatin1String("SE"))
        return fonte(origem, QStringLiteral("A.CPF"),
                     QStringLiteral("(SELECT FIRST 1 B.NOME FROM SENHA B WHERE B.CPF = A.CPF)"), enderecoCliente(),
                     QStringLiteral("2"), QStringLiteral("SENHA A") + cliente + QStringLiteral(" WHERE COALESCE(A.CPF, '') <> ''"));
    // The name comes from the first PT_CADPATS row with the same CPF_SET.
    if (origem == QLatin1String("ST"))
        return fonte(origem, QStringLiteral("A.CPF_SET"),
                     QStringLiteral("(SELECT FIRST 1 B.RESPONSA_SET FROM PT_CADPATS B WHERE B.CPF_SET = A.CPF_SET)"),
                     enderecoCliente(), QStringLiteral("2"), QStringLiteral("PT_CADPATS A") + cliente);
    // FE: the payroll's payees, with no address at all.
    return fonte(origem, QStringLiteral("A.DOC"), QStringLiteral("A.NOME"),
                 endereco(QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("''")),
                 QStringLiteral("2"), QStringLiteral("DESPES_SERVPUB A"));
}

// CdsRegDupl is emptied so that duplicates found in the previous source no longer block
// MarcaTodos. It must already exist, so paginaImportacao has to run first.
void TFrmPessoaAM::CarregaImportacao(const QString &origem)
{
    CdsCad.Close();
    CdsRegDupl.EmptyDataSet();
    CdsCad.setCommandText(consultaImportacao(origem));
    CdsCad.Open();
    // The literals of the query come back as required columns; the list's
    // own marks are free to be empty.
    for (int i = 0; i < CdsCad.FieldCount(); ++i)
        CdsCad.Fields(i)->Required = false;
    // An empty result closes CdsCad again, so AlternaImportar, MarcaTodos, FiltraImportacao and
    // Importar all return at once until another load.
    if (CdsCad.IsEmpty()) {
        ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Não existe registro para importação."), ui::Icon::Warning);
        CdsCad.Close();
        return;
    }
    // Analysis runs on every successful load, so each row shown carries its PROBLEMA mark.
    AnalisaProblemas();
}

// Sorting by the cleaned number puts equal documents next to each other, so comparing each row
// with the one before finds every repeat in one pass. Later checks override earlier ones: a blank
// field gives 'B', a repeated number gives 'D', and a failed cpf/cgc check gives 'I'. Only the
// last one stays, so a repeated, invalid row shows 'I'.
void TFrmPessoaAM::AnalisaProblemas()
{
    CdsCad.setIndexFieldNames(QStringLiteral("CNPJCREDOR"));
    AguardeLaco aguarde(this, QStringLiteral("Analisando inconsistência de duplicidade de documento."),
                    QStringLiteral("Aguarde!"), CdsCad.RecordCount());
    CdsCad.DisableControls();
    // Re-enables the grid's controls even if an Edit or Post in the loop throws.
    const auto volta = qScopeGuard([this] { CdsCad.EnableControls(); });
    QString anterior;
    for (CdsCad.First(); !CdsCad.Eof(); CdsCad.Next()) {
        const QString doc = CdsCad.FieldByName(QStringLiteral("CNPJCREDOR"))->AsString().trimmed();
        const int tipo = CdsCad.FieldByName(QStringLiteral("TIPODOC"))->AsInteger();
        QString problema;
        for (const char *c : {"CNPJCREDOR", "NOME", "ENDER", "CEP", "UF", "IBGE"})
            if (CdsCad.FieldByName(QLatin1String(c))->AsString().trimmed().isEmpty())
                problema = QStringLiteral("B");
        // Only the second and later rows of a repeat are marked 'D', but the number goes into
        // CdsRegDupl, and MarcaTodos then skips every row that has it, the first one included. Two
        // blank documents in a row are not counted as a repeat, because an empty previous number
        // is ignored.
        if (!anterior.isEmpty() && anterior == doc) {
            // FindKey searches the TIPODOC;DOC index, so each type and number pair is stored once.
            // AppendRecord lists the values in field-definition order, DOC first.
            if (!CdsRegDupl.FindKey({QString::number(tipo), doc}))
                CdsRegDupl.AppendRecord({doc, QString::number(tipo)});
            problema = QStringLiteral("D");
        }
        if ((tipo == 2 && !cpf(doc)) || (tipo == 3 && !cgc(doc)))
            problema = QStringLiteral("I");
        // Only PROBLEMA changes, so the sort order by CNPJCREDOR, and with it the loop's position,
        // stays the same.
        CdsCad.Edit();
        CdsCad.FieldByName(QStringLiteral("PROBLEMA"))->setAsString(problema);
        CdsCad.Post();
        anterior = doc;
        aguarde.avanca();
    }
    CdsCad.First();
}

// Matches on DOC alone, so a number repeated under any type counts. Lookup gives an invalid
// QVariant when nothing matches.
bool TFrmPessoaAM::duplicado(const QString &doc)
{
    return CdsRegDupl.Lookup(QStringLiteral("DOC"), {doc}, QStringLiteral("DOC")).isValid();
}

// Toggles the current row's mark: 'S' becomes 'N' and any other value becomes 'S'. Unlike
// MarcaTodos, it does not skip rows whose number is repeated or empty. Rows that are already
// imported are always forced back to 'N'.
void TFrmPessoaAM::AlternaImportar()
{
    if (!CdsCad.Active() || CdsCad.IsEmpty())
        return;
    CdsCad.Edit();
    TField *f = CdsCad.FieldByName(QStringLiteral("IMPORTAR"));
    if (CdsCad.FieldByName(QStringLiteral("IMPORTADO"))->AsString() == QLatin1String("S")) {
        f->setAsString(QStringLiteral("N"));
        CdsCad.Post();
        ui::messageBox(QStringLiteral("IMPORTANTE!"),
                       QStringLiteral("Cadastro de Pessoa já importado.\rAcesse a página do cadastro da pessoa e altere os "
                                      "dados manualmente."),
                       ui::Icon::Warning);
        return;
    }
    f->setAsString(f->AsString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
    CdsCad.Post();
}

// `marcar` is the checkbox's new state. Unmarking clears every row not yet imported. Marking sets
// only rows with a non-empty number that is not in CdsRegDupl, so rows marked 'B' or 'I' that have
// a number are still ticked.
void TFrmPessoaAM::MarcaTodos(bool marcar)
{
    if (!CdsCad.Active() || CdsCad.IsEmpty())
        return;
    AguardeLaco aguarde(this, QStringLiteral("Marcando/Desmarcando Registros."), QStringLiteral("Aguarde!"),
                    CdsCad.RecordCount());
    CdsCad.DisableControls();
    const auto volta = qScopeGuard([this] { CdsCad.EnableControls(); });
    for (CdsCad.First(); !CdsCad.Eof(); CdsCad.Next()) {
        if (CdsCad.FieldByName(QStringLiteral("IMPORTADO"))->AsString() != QLatin1String("S")) {
            const QString doc = CdsCad.FieldByName(QStringLiteral("CNPJCREDOR"))->AsString().trimmed();
            if (!marcar || (!doc.isEmpty() && !duplicado(doc))) {
                CdsCad.Edit();
                CdsCad.FieldByName(QStringLiteral("IMPORTAR"))->setAsString(marcar ? QStringLiteral("S") : QStringLiteral("N"));
                CdsCad.Post();
            }
        }
        aguarde.avanca();
    }
    CdsCad.First();
}

// The name matches anywhere, case-insensitively. The document matches as a prefix of the number
// without punctuation, so "123" finds "12345…" but "1.23" finds nothing. Both filters together are
// joined with AND, and with both empty the filter stays off.
void TFrmPessoaAM::FiltraImportacao(const QString &documento, const QString &nome)
{
    if (!CdsCad.Active())
        return;
    QStringList condicoes;
    if (!nome.trimmed().isEmpty())
        condicoes << QStringLiteral(" UPPER(NOME) LIKE ") + db::QuotedStr(QLatin1Char('%') + nome.trimmed().toUpper() + QLatin1Char('%'));
    if (!documento.trimmed().isEmpty())
        condicoes << QStringLiteral(" CNPJCREDOR LIKE ") + db::QuotedStr(documento.trimmed() + QLatin1Char('%'));
    CdsCad.setFiltered(false);
    if (condicoes.isEmpty())
        return;
    CdsCad.setFilter(condicoes.join(QStringLiteral(" AND ")));
    CdsCad.setFiltered(true);
}

// The filter is removed first, so rows ticked and then hidden by a search are still imported.
// CdsPessoa is reopened so that only the rows appended here are pending when salvaContado saves.
void TFrmPessoaAM::Importar()
{
    if (!CdsCad.Active())
        return;
    CdsPessoa.Close();
    CdsPessoa.Open();
    CdsCad.setFiltered(false);
    {
        // The block ends the progress window before the result message appears.
        AguardeLaco aguarde(this, QStringLiteral("Importando Registros."), QStringLiteral("Aguarde!"), CdsCad.RecordCount());
        for (CdsCad.First(); !CdsCad.Eof(); CdsCad.Next()) {
            if (CdsCad.FieldByName(QStringLiteral("IMPORTAR"))->AsString() == QLatin1String("S") &&
                CdsCad.FieldByName(QStringLiteral("IMPORTADO"))->AsString() != QLatin1String("S")) {
                auto de = [this](const char *c) { return CdsCad.FieldByName(QLatin1String(c))->AsString(); };
                CdsPessoa.Append();
                CdsPessoa.FieldByName(QStringLiteral("TIPODOC"))->setAsString(de("TIPODOC"));
                CdsPessoa.FieldByName(QStringLiteral("DOC"))->setAsString(de("CNPJCREDOR"));
                CdsPessoa.FieldByName(QStringLiteral("NOME"))->setAsString(de("NOME"));
                CdsPessoa.FieldByName(QStringLiteral("ENDERECO"))->setAsString(de("ENDER"));
                // An empty IBGE code is left unset instead of being written as an empty string.
                const QString ibge = de("IBGE").trimmed();
                if (!ibge.isEmpty())
                    CdsPessoa.FieldByName(QStringLiteral("IBGE"))->setAsString(ibge);
                CdsPessoa.FieldByName(QStringLiteral("UF"))->setAsString(de("UF"));
                // The CEP loses its '.' and '-', so "12.345-678" is stored as "12345678".
                QString cep = de("CEP");
                cep.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
                CdsPessoa.FieldByName(QStringLiteral("CEP"))->setAsString(cep);
                CdsPessoa.FieldByName(QStringLiteral("FOLHA_INCORP"))
                    ->setAsString(de("ORIGEM") == QLatin1String("FE") ? QStringLiteral("S") : QStringLiteral("N"));
                CdsPessoa.Post();
            }
            aguarde.avanca();
        }
    }
    // The message appears only when salvaContado reports success, but BtnCancelClick runs in
    // either case.
    if (salvaContado(CdsPessoa))
        ui::messageBox(QString(), QStringLiteral("Salvo com sucesso!"), ui::Icon::Information);
    BtnCancelClick();
}

void TFrmPessoaAM::paginaImportacao()
{
    CdsCad.Connection = &DM->Conexao;
    // The 18-character DOC matches the VARCHAR(18) of CNPJCREDOR.
    CdsRegDupl.FieldDefs.Add(QStringLiteral("DOC"), ftString, 18);
    CdsRegDupl.FieldDefs.Add(QStringLiteral("TIPODOC"), ftString, 1);
    CdsRegDupl.CreateDataSet();
    // This index is what FindKey in AnalisaProblemas relies on: type first, then number.
    CdsRegDupl.setIndexFieldNames(QStringLiteral("TIPODOC;DOC"));

    auto *pagina = new QWidget(PageControl);
    PageControl->addTab(pagina, QStringLiteral("Opções de Importação"));
    auto *col = new QVBoxLayout(pagina);
    col->addWidget(new QLabel(QStringLiteral("ATUALIZAÇÃO DE CADASTRO DE PESSOAS"), pagina));
    RgCadastros = new TRadioGroup(pagina);
    RgCadastros->setObjectName(QStringLiteral("RgCadastros"));
    RgCadastros->setTitle(QStringLiteral(" Opções de Cadastros do DRAV "));
    RgCadastros->setItems({QStringLiteral("Fornecedores"), QStringLiteral("Autorizadores"),
                           QStringLiteral("Parecer de Licitação"), QStringLiteral("Sócios (Fornecedores)"),
                           QStringLiteral("Fiscal de Obras"), QStringLiteral("Tesoureiro"),
                           QStringLiteral("Cadastro de Usuário"), QStringLiteral("Setor Patrimonial"),
                           QStringLiteral("Folha x Empenho")},
                          5);
    col->addWidget(RgCadastros);
    auto *linha = new QHBoxLayout;
    auto botao = [&](const char *nome, const QString &texto) {
        auto *b = new TBitBtn(pagina);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        linha->addWidget(b);
        return b;
    };
    BtnCarregar = botao("BtnCarregar", QStringLiteral("&Carregar Dados"));
    BtnCarregar->setToolTip(QStringLiteral("Carregar no grid os registros da tabela selecionada"));
    linha->addWidget(new QLabel(QStringLiteral("Documento"), pagina));
    EdDocumento = new QLineEdit(pagina);
    EdDocumento->setObjectName(QStringLiteral("EdDocumento"));
    linha->addWidget(EdDocumento);
    linha->addWidget(new QLabel(QStringLiteral("Nome"), pagina));
    EdNome = new QLineEdit(pagina);
    EdNome->setObjectName(QStringLiteral("EdNome"));
    linha->addWidget(EdNome, 1);
    BtnLimpar = botao("BtnLimpar", QStringLiteral("Limpar"));
    ChkTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos"), pagina);
    ChkTodos->setObjectName(QStringLiteral("ChkTodos"));
    linha->addWidget(ChkTodos);
    BtnImportar = botao("BtnImportar", QStringLiteral("&Importar"));
    col->addLayout(linha);
    GridCad = new TDBGrid(pagina);
    GridCad->setObjectName(QStringLiteral("GridCad"));
    // The grid is never typed into. The IMPORTAR column is toggled by clicking instead.
    GridCad->setReadOnly(true);
    GridCad->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCad->setDataSource(&CdsCad);
    GridCad->setColumns({{QStringLiteral("PROBLEMA"), QStringLiteral("Aviso")},
                         {QStringLiteral("IMPORTADO"), QStringLiteral("Importado")},
                         {QStringLiteral("IMPORTAR"), QStringLiteral("Importar")},
                         {QStringLiteral("TIPODOC"), QStringLiteral("Tipo Doc. TCE")},
                         {QStringLiteral("CNPJCREDOR"), QStringLiteral("Documento")},
                         {QStringLiteral("NOME"), QStringLiteral("NOME")},
                         {QStringLiteral("ENDER"), QStringLiteral("Endereço")},
                         {QStringLiteral("CEP"), QStringLiteral("CEP")},
                         {QStringLiteral("UF"), QStringLiteral("UF")},
                         {QStringLiteral("IBGE"), QStringLiteral("IBGE")}});
    listraGrade(GridCad, parVerde(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    col->addWidget(GridCad, 1);
    col->addWidget(new QLabel(QStringLiteral("B: Registro com campo em branco.   D: Tipo e Documento duplicados.   "
                                             "I: Registro com CPF/CNPJ inválido."),
                              pagina));

    // ItemIndex is negative when no register is chosen, and nothing is loaded then. Both the radio
    // group and the button reload the chosen source.
    auto carrega = [this] {
        const int i = RgCadastros->ItemIndex();
        if (i >= 0)
            CarregaImportacao(OrigensImportacao[i]);
    };
    connect(RgCadastros, &TRadioGroup::Click, this, carrega);
    connect(BtnCarregar, &QPushButton::clicked, this, carrega);
    // Column 2 is IMPORTAR in the setColumns list above. Reordering the columns changes which
    // click toggles the mark.
    connect(GridCad, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == 2)
            AlternaImportar();
    });
    connect(ChkTodos, &QCheckBox::clicked, this, &TFrmPessoaAM::MarcaTodos);
    auto filtra = [this] { FiltraImportacao(EdDocumento->text(), EdNome->text()); };
    connect(EdDocumento, &QLineEdit::textChanged, this, filtra);
    connect(EdNome, &QLineEdit::textChanged, this, filtra);
    // clear() already triggers the filter through textChanged when there was text. The explicit
    // setFiltered(false) also covers fields that were already empty.
    connect(BtnLimpar, &QPushButton::clicked, this, [this] {
        EdDocumento->clear();
        EdNome->clear();
        if (CdsCad.Active())
            CdsCad.setFiltered(false);
    });
    connect(BtnImportar, &QPushButton::clicked, this, &TFrmPessoaAM::Importar);
}
