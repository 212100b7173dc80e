/*
 * Manages the sent flag of six registers, one tab each, all built from a static description table.
 * The tab index is captured by every connection and must follow the order of the description
 * table, of the `nomes` array and of the enum in the header. Each tab has its own dataset on the
 * shared connection. The dataset is opened on the first show and again each time its tab becomes
 * current. Typing in either search edit makes `Filtra` rebuild the whole filter from both edits
 * through `condicao`. Toggling all, confirming and cancelling pass the tab's dataset and
 * ENVIADO_TCE to shared helpers.
 */
#include "registers/UEnvio.h"

#include "core/Aguarde.h"
#include "core/BaseDados.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QCheckBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// How a search edit becomes a condition of the tab's filter.
enum class Busca {
    Contem,     // " CAMPO LIKE '%text%' ", the text in capitals
    Comeca,     // " CAMPO LIKE 'text%' "
    Mascara,    // the category mask: each blank position matches any character
    Numero,     // " CAMPO = n": a text that is no whole number shows no row
    NumeroTexto,  // the same on a text column holding digits
};

// A search edit: its label, the column it filters and how its text becomes a condition.
struct Edicao {
    const char *rotulo;
    const char *campo;
    Busca busca;
};

// One tab: the title, the SELECT that fills the dataset, the table that updates are written to,
// the grid's columns, then the description edit and the code edit, in that order.
struct Descricao {
    const char *titulo;
    const char *sql;
    const char *tabela;
    QList<TColumn> colunas;
    Edicao descricao, codigo;
};

// The flag column. It is also the first column of every tab's list, which is why `colunaFlag` is
// given column 0.
const QString kEnviado = QStringLiteral("ENVIADO_TCE");
// Qt input mask whose blank character is '_'. Unfilled positions show as '_', which `condicao`
// then uses as the single-character LIKE wildcard.
const QString kMascaraCategoria = QStringLiteral("9.9.99.99.99;_");

// Every column of the table is built this way, except the creditor account's SEQ_ORDCRO. That
// tab's grid is the only one that is not read-only, and SEQ_ORDCRO is the value typed there.
TColumn ro(const char *campo, const char *titulo)
{
    return {QString::fromLatin1(campo), QString::fromUtf8(titulo), 0, true};
}

// `aba` must be one of the enum values below NumAbas. The table is static, built on the first call
// and shared by every form.
const Descricao &descricao(int aba)
{
    // The Descon query leaves out accounts whose BALCO starts with 3111 or 3114, and accounts
    // closed before January 1st of the year held in CADCLI.MEXER. The creditors' query computes
    // IBGE from characters 3 to 7 of the city code, and TIPODOC from CODTIP. Both come from the
    // join, so the tab's AfterOpen keeps them out of the update.
    static const Descricao abas[TFrmEnvio::NumAbas] = {
        {"Plano Contábil",
         "SELECT balco, titco, D_C, tipo, escrituracao, identificador_sup_finan, enviado_tce FROM conpla_tce",
         "CONPLA_TCE",
         {ro("ENVIADO_TCE", "Enviado?"), ro("BALCO", "Balco"), ro("TITCO", "Descrição da Conta"), ro("D_C", "Origem"),
          ro("TIPO", "Tipo"), ro("ESCRITURACAO", "Escrituração"), ro("IDENTIFICADOR_SUP_FINAN", "ISF")},
         {"Descrição", "TITCO", Busca::Contem},
         {"Código PCASP", "BALCO", Busca::Comeca}},
        {"Plano de Receitas",
         "SELECT ENVIADO_TCE, codre, CODRE_ORIGEM, nomre, tipo FROM RECTAB WHERE VALIDO = 'S'",
         "RECTAB",
         {ro("ENVIADO_TCE", "Enviado?"), ro("CODRE", "Receita"), ro("NOMRE", "Descrição"),
          ro("CODRE_ORIGEM", "Receita Origem"), ro("TIPO", "Tipo")},
         {"Descrição", "NOMRE", Busca::Contem},
         {"Receita", "CODRE", Busca::Comeca}},
        {"Projeto Atividade",
         "SELECT enviado_tce, projativ, nome FROM tabprojativ",
         "TABPROJATIV",
         {ro("ENVIADO_TCE", "Enviado?"), ro("PROJATIV", "Projeto Atividade"), ro("NOME", "Descrição")},
         {"Descrição", "NOME", Busca::Contem},
         {"ProjAtiv", "PROJATIV", Busca::Comeca}},
        {"Plano de Despesa",
         "SELECT * FROM tabcatec_sub WHERE VALIDO = 'S'",
         "TABCATEC_SUB",
         {ro("ENVIADO_TCE", "Enviado?"), ro("CATECSUB", "Categoria Econômica"), ro("TIPO_CAT", "Tipo"),
          ro("NOME", "Descrição")},
         {"Descrição", "NOME", Busca::Contem},
         {"Categoria", "CATECSUB", Busca::Mascara}},
        {"Conta Corrente (Fornecedores)",
         "SELECT A.ENVIADO_TCE, A.SEQ_ORDCRO, A.CONTA, A.UF, A.CODIF, A.AGENCIA, A.BANCO, "
         "CAST(SUBSTRING(CAST(A.CODCIDADE AS VARCHAR(10)) FROM 3 FOR 5) AS VARCHAR(5)) AS IBGE, "
         "B.INSMF AS CNPJCREDOR, CAST(CASE B.CODTIP WHEN 1 THEN 'CNPJ' WHEN 2 THEN 'CPF' END AS VARCHAR(4)) AS TIPODOC, "
         "B.NOME FROM DESFOR_BANCO A INNER JOIN DESFOR B ON (B.CODIF = A.CODIF) ORDER BY B.NOME",
         "DESFOR_BANCO",
         {ro("ENVIADO_TCE", "Enviado?"), {QStringLiteral("SEQ_ORDCRO"), QStringLiteral("Seq. TCE")},
          ro("BANCO", "Banco"), ro("AGENCIA", "Agência"), ro("CONTA", "Conta"), ro("CODIF", "Cód. Fornec."),
          ro("TIPODOC", "Tipo Doc."), ro("CNPJCREDOR", "CPF/CNPJ"), ro("NOME", "Nome Fornecedor"), ro("UF", "UF"),
          ro("IBGE", "IBGE")},
         {"Nome Fornecedor", "NOME", Busca::Contem},
         {"Cód. Fornec.", "CODIF", Busca::Numero}},
        {"Conta Corrente",
         "SELECT A.* FROM DESCON A WHERE COALESCE(A.BALCO, '') NOT LIKE '3111%' AND COALESCE(A.BALCO, '') NOT LIKE "
         "'3114%' AND (A.DATA_ENCERRA IS NULL OR A.DATA_ENCERRA >= (SELECT FIRST 1 CAST(MEXER || '-01-01' AS DATE) "
         "FROM CADCLI))",
         "DESCON",
         {ro("ENVIADO_TCE", "Enviado?"), ro("EMPRESA", "Empresa"), ro("BANCO", "Banco"), ro("AGENCIA", "Agência"),
          ro("CONTA", "Conta Red."), ro("CONTAC", "Conta Compl."), ro("RECUR", "Descrição"),
          ro("DTLAN", "Data Abertura"), ro("TIPO", "Tipo"), ro("VINGRUPO", "Vínculo Gr."),
          ro("VINCODIGO", "Vínculo Cód.")},
         {"Conta Compl.", "CONTAC", Busca::Contem},
         {"Conta Red.", "CONTA", Busca::NumeroTexto}},
    };
    return abas[aba];
}

// The condition of one edit, empty when it adds none; `semLinhas` when the
// text can match no row at all.
QString condicao(const Edicao &e, const QLineEdit *ed, bool &semLinhas)
{
    const QString campo = QString::fromLatin1(e.campo);
    // With an input mask, displayText keeps the dots and the '_' of each unfilled position, so the
    // pattern stays aligned with the code's positions. text() would not keep them.
    const QString texto = e.busca == Busca::Mascara ? ed->displayText() : ed->text();
    switch (e.busca) {
    case Busca::Contem:
        // Whitespace alone adds no condition and leaves every row shown.
        if (texto.trimmed().isEmpty())
            return {};
        // Typing "banco" gives " TITCO LIKE '%BANCO%' ". QuotedStr quotes the text, with its
        // wrapping '%', as one literal.
        return QLatin1Char(' ') + campo + QStringLiteral(" LIKE ") +
               db::QuotedStr(QLatin1Char('%') + texto.toUpper() + QLatin1Char('%')) + QLatin1Char(' ');
    case Busca::Comeca:
        if (texto.trimmed().isEmpty())
            return {};
        // The case is kept here. Typing "1.1" gives " BALCO LIKE '1.1%' ".
        return QLatin1Char(' ') + campo + QStringLiteral(" LIKE ") + db::QuotedStr(texto + QLatin1Char('%')) +
               QLatin1Char(' ');
    case Busca::Mascara: {
        // Nothing typed but the mask's dots and blanks: no condition.
        if (!std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); }))
            return {};
        // For example, "3.1.9_.__.__" becomes "CATECSUB LIKE '3.1.9_.__.__%'": each '_' matches
        // any one character, and a space typed by hand is turned into '_' as well.
        QString padrao = texto;
        padrao.replace(QLatin1Char(' '), QLatin1Char('_'));
        return campo + QStringLiteral(" LIKE ") + db::QuotedStr(padrao + QLatin1Char('%'));
    }
    case Busca::Numero:
    case Busca::NumeroTexto: {
        const QString t = texto.trimmed();
        if (t.isEmpty())
            return {};
        bool ok = false;
        // toLongLong fails on "12a" and on values beyond 64 bits. A filter expression cannot say
        // "no row", so the flag is raised instead and the record callback hides every row.
        const qlonglong n = t.toLongLong(&ok);
        if (!ok) {
            semLinhas = true;
            return {};
        }
        // For "0042", Numero gives " CODIF = 42", while NumeroTexto gives " CONTA = '0042' ",
        // which keeps the leading zeros the text column stores.
        return QLatin1Char(' ') + campo + QStringLiteral(" = ") +
               (e.busca == Busca::Numero ? QString::number(n) : db::QuotedStr(t));
    }
    }
    // Reached only by a value outside the enum.
    return {};
}

}  // namespace

TFrmEnvio::TFrmEnvio(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmEnvio"));
    // Closing destroys the form, and with it every tab's dataset, through the `Abas` member.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *col = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("  GERENCIAMENTO DE ENVIO DE DADOS PARA O VESPRA."), this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));
    // The frame the main window puts around the form shows the panel's title.
    setWindowTitle(titulo->text().trimmed());
    col->addWidget(titulo);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    col->addWidget(PageControl, 1);

    // Object names of the pages. Skipping the first two characters names the datasets: "TsRec"
    // gives "CdsRec".
    static const char *const nomes[NumAbas] = {"TsPlanoContabil", "TsRec",        "TsProjAtiv",
                                               "TsDesp",          "TsDesfor_Banco", "TsDescon"};
    for (int i = 0; i < NumAbas; ++i) {
        const Descricao &d = descricao(i);
        Aba &a = Abas[size_t(i)];
        a.pagina = new QWidget(PageControl);
        a.pagina->setObjectName(QLatin1String(nomes[i]));
        PageControl->addTab(a.pagina, QString::fromUtf8(d.titulo));
        a.cds = std::make_unique<TClientDataSet>(QStringLiteral("Cds") + QLatin1String(nomes[i] + 2));
        TClientDataSet &cds = *a.cds;
        // Every tab uses the data module's single connection.
        cds.Connection = &DM->Conexao;
        cds.setCommandText(QString::fromUtf8(d.sql));
        cds.ProviderTable = QString::fromLatin1(d.tabela);
        if (i == DesforBanco) {
            // Found by the account's key; only the flag and the code written.
            cds.KeyFields = QStringLiteral("CONTA;BANCO;AGENCIA;CODIF");
            cds.UpdateMode = upWhereKeyOnly;
            // Fields exist only once the dataset is open, so the flags are set again on each open.
            // The key columns locate the row. The joined or computed columns get no flags, so they
            // are never written to DESFOR_BANCO. ENVIADO_TCE and SEQ_ORDCRO keep their default
            // flags.
            cds.AfterOpen = [](TClientDataSet &ds) {
                for (TField *f : {ds.FieldByName(QStringLiteral("CONTA")), ds.FieldByName(QStringLiteral("BANCO")),
                                  ds.FieldByName(QStringLiteral("AGENCIA")), ds.FieldByName(QStringLiteral("CODIF"))})
                    f->ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
                for (const char *n : {"UF", "IBGE", "CNPJCREDOR", "TIPODOC", "NOME"})
                    ds.FieldByName(QLatin1String(n))->ProviderFlags = 0;
            };
        } else if (i == Receitas) {
            cds.KeyFields = QStringLiteral("CODRE");
        }

        auto *pcol = new QVBoxLayout(a.pagina);
        auto *busca = new QHBoxLayout;
        auto edit = [&](const Edicao &e, const char *nome) {
            busca->addWidget(new QLabel(QString::fromUtf8(e.rotulo), a.pagina));
            auto *ed = new TEdit(a.pagina);
            ed->setObjectName(QLatin1String(nome));
            if (e.busca == Busca::Mascara)
                ed->setInputMask(kMascaraCategoria);
            busca->addWidget(ed, 1);
            // Runs on every change, typed or set by code, and always rebuilds the filter from both
            // edits.
            connect(ed, &QLineEdit::textChanged, this, [this, i] { Filtra(i); });
            return ed;
        };
        a.edDescricao = edit(d.descricao, "EdDescricao");
        a.edCodigo = edit(d.codigo, "EdCodigo");
        a.ckTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos (Enviato TCE)"), a.pagina);
        a.ckTodos->setObjectName(QStringLiteral("CkTodos"));
        // Starts checked. `MarcaTodos` reads the state after the click, so the first click asks to
        // clear every flag shown.
        a.ckTodos->setChecked(true);
        connect(a.ckTodos, &QCheckBox::clicked, this, [this, i] { MarcaTodos(i); });
        busca->addWidget(a.ckTodos);
        pcol->addLayout(busca);

        a.grid = new TDBGrid(a.pagina);
        a.grid->setObjectName(QStringLiteral("Grid"));
        a.grid->setDataSource(&cds);
        a.grid->setColumns(d.colunas);
        // Only the creditors' accounts take a typed value (the code).
        a.grid->setReadOnly(i != DesforBanco);
        listraGrade(a.grid, parAreia(), SelecaoLaranja, RegraSelecao::Celula);
        // Column 0 is ENVIADO_TCE in every tab.
        colunaFlag(a.grid, 0);
        // The creditors' accounts stripe from the third column on: the flag
        // and the code keep the grid's white.
        if (i == DesforBanco)
            a.grid->OnDrawColumnCell = [](TCellDraw &c) {
                if (c.Column < 2 && !c.Selected)
                    c.Look.Background = QColor(Qt::white);
            };
        pcol->addWidget(a.grid, 1);

        auto *baixo = new QHBoxLayout;
        baixo->addStretch(1);
        auto botao = [&](const char *nome, const QString &texto) {
            auto *b = new TBitBtn(a.pagina);
            b->setObjectName(QLatin1String(nome));
            b->setText(texto);
            baixo->addWidget(b);
            return b;
        };
        a.btnConfirmar = botao("btnOK", QStringLiteral("&Confirmar"));
        a.btnCancelar = botao("BtnCancel", QStringLiteral("Cancela&r"));
        a.btnFechar = botao("BtnFechar", QStringLiteral("Fechar"));
        connect(a.btnConfirmar, &QPushButton::clicked, this, [this, i] { Confirmar(i); });
        connect(a.btnCancelar, &QPushButton::clicked, this, [this, i] { Cancelar(i); });
        connect(a.btnFechar, &QPushButton::clicked, this, &TFrmEnvio::Fechar);
        pcol->addLayout(baixo);

        // Whatever the database or a filter says of a row, the grid never
        // shows an error per keystroke.
        cds.OnFilterRecord = [&a](TClientDataSet &) { return !a.semLinhas; };
    }
    // `addTab` emits this during construction. `mostrado_` is still false then, so no dataset
    // opens before the form is shown.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        if (mostrado_ && i >= 0)
            TabShow(i);
    });
}

TFrmEnvio::~TFrmEnvio()
{
    // Members are destroyed before QWidget deletes its child widgets, so the grids would otherwise
    // outlive the datasets they point at.
    for (Aba &a : Abas)
        a.grid->setDataSource(nullptr);
}

void TFrmEnvio::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only the first show resets the form; later shows keep the current tab and its rows.
    if (!mostrado_)
        FormShow();
}

void TFrmEnvio::FormShow()
{
    mostrado_ = true;
    PageControl->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when tab 0 is already current.
    TabShow(0);
}

void TFrmEnvio::TabShow(int aba)
{
    TClientDataSet &cds = *Abas[size_t(aba)].cds;
    cds.Close();
    cds.Open();
}

void TFrmEnvio::Filtra(int aba)
{
    Aba &a = Abas[size_t(aba)];
    const Descricao &d = descricao(aba);
    // Cleared before both edits are read; either edit may raise it again.
    a.semLinhas = false;
    QStringList condicoes;
    for (const auto &[e, ed] : {std::pair{d.descricao, a.edDescricao}, std::pair{d.codigo, a.edCodigo}}) {
        const QString c = condicao(e, ed, a.semLinhas);
        if (!c.isEmpty())
            condicoes << c;
    }
    TClientDataSet &cds = *a.cds;
    // Filtering is switched off before the expression changes. It is switched back on only when
    // there is a condition or the no-rows flag, so two empty edits show every row.
    cds.setFiltered(false);
    cds.setFilter(condicoes.join(QStringLiteral(" AND ")));
    if (!cds.Filter().isEmpty() || a.semLinhas)
        cds.setFiltered(true);
}

void TFrmEnvio::AlternaEnviado(int aba)
{
    alternaFlag(*Abas[size_t(aba)].cds, kEnviado);
}

void TFrmEnvio::MarcaTodos(int aba)
{
    Aba &a = Abas[size_t(aba)];
    // The box's state after the click is the value written to every row shown.
    marcaTodos(this, *a.cds, kEnviado, a.ckTodos->isChecked(), PerguntaEnvio, {});
}

void TFrmEnvio::Confirmar(int aba)
{
    if (!salvaContado(*Abas[size_t(aba)].cds))
        return;  // reported, rolled back, the changes kept for correction
    ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Alteração Salva Com Sucesso!"), ui::Icon::Information);
}

void TFrmEnvio::Cancelar(int aba)
{
    TClientDataSet &cds = *Abas[size_t(aba)].cds;
    // Pending changes are dropped first, then the reopen reads the stored rows.
    cancelaEdicao(cds);
    cds.Close();
    cds.Open();
}

void TFrmEnvio::Fechar()
{
    // Because of WA_DeleteOnClose, this also destroys the form.
    close();
}
