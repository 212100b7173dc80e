/*
 * Provides two search dialogs. TFrmLocalizaFornec searches the supplier table DESFOR. Sql() turns
 * each filled field into one ANDed condition, Pesquisar swaps the statement into QueryFor and
 * reopens it, and Enter or a double click in the grid accepts the dialog. Its CNPJ/CPF field holds
 * bare digits while it has focus and is checked and punctuated when focus leaves.
 * TFrmSelecLicitacao loads every CADLIC row when first shown, turning the modality code into its
 * caption with a CASE built from Modalidades. Its search then narrows the loaded rows with a
 * client-side filter instead of running a new query.
 */
#include "registers/ULocalizaFornec.h"

#include "core/BaseDados.h"
#include "core/Funcoes.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The modality codes of CADLIC and the text the tender list shows.
const std::pair<const char *, const char *> Modalidades[] = {
    {"PP01", "PREGÃO PRESENCIAL"},     {"PE01", "PREGÃO ELETRÔNICO"},    {"CON4", "MAT / SERV - CONCORRENCIA"},
    {"DI01", "DISPENSA"},              {"CCO2", "MAT / SERV - CONVITE"}, {"TOM3", "MAT / SERV - TOMADA"},
    {"DI02", "OBRA DISPENSA"},         {"CCO5", "OBRA CONVITE"},         {"TOM6", "OBRA TOMADA"},
    {"CON7", "OBRA CONCORRENCIA"},     {"IN01", "INEXIGIBILIDADE"},      {"LEIL", "LEILÃO"}};

// The mark of the number cell: more than 13 digits that fail the company
// check, or 11 to 12 digits that fail the person check. The data module's
// checks judge every digit, so a number with one digit too many fails.
bool numeroInvalido(const QString &insmf)
{
    // For example, a 14-digit number goes to the company check and an 11-digit one to the person
    // check, while 10 or 13 digits, or none, are never marked.
    const QString n = peganumero(insmf);
    if (n.size() > 13)
        return !DM->cnpj_verifica.IsValid(n);
    if (n.size() == 11 || n.size() == 12)
        return !DM->cpf_verifica.IsValid(n);
    return false;
}

}  // namespace

TFrmLocalizaFornec::TFrmLocalizaFornec(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocalizaFornec"));
    setWindowTitle(QStringLiteral("Pesquisa Fornecedor"));
    QueryFor.Connection = &DM->Conexao;
    // A search without conditions lists the whole supplier register: it
    // opens with the first rows and the rest come as the grid scrolls.
    QueryFor.PacketRecords = 50;
    auto *col = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("   PESQUISA FORNECEDOR"), this);
    col->addWidget(titulo);
    auto *form = new QFormLayout;
    // Each filter field is upper-cased, watched by the event filter, and runs the search on Enter.
    auto edit = [&](const char *nome, const QString &rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        maiusculas(e);
        form->addRow(rotulo, e);
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this] {
            BtnPesquisar->setFocus();
            Pesquisar();
        });
        return e;
    };
    EdNome = edit("EdNome", QStringLiteral("NOME - Digite o nome e pressione <ENTER>"));
    EdNome->setToolTip(QStringLiteral("Para pesquisar a palavra em qualquer lugar do texto \r\ndigite  a tecla \";\" "
                                      "(ponto e virgula) antes da palavra a ser pesquisada."));
    EdCnpj = edit("EdCnpj", QStringLiteral("CNPJ/CPF e pressione <ENTER>"));
    EdCodigo = edit("EdCodigo", QStringLiteral("CÓDIGO"));
    // The code goes into the query as a number: only digits are typed.
    EdCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), EdCodigo));
    EdFantasia = edit("EdFantasia", QStringLiteral("NOME FANTASIA"));
    EdAtividade = edit("EdAtividade", QStringLiteral("DESCRIÇÃO DA ATIVIDADE "));
    // Sql() reads the index: 0 adds no condition, 1 keeps suppliers with a contract, and 2 keeps
    // those in an agreement, either as the main party or in CODIF_CONC.
    CbContrato = new QComboBox(this);
    CbContrato->setObjectName(QStringLiteral("CbContrato"));
    CbContrato->addItems({QStringLiteral("Todos"), QStringLiteral("Apenas com Contrato"),
                          QStringLiteral("Apenas com Convênio")});
    form->addRow(QString(), CbContrato);
    col->addLayout(form);
    col->addWidget(new QLabel(QStringLiteral("Digitando <PONTO E VIRGULA> e a palavra a ser pesquisada a pesquisa "
                                             "será em qualquer parte do nome. "),
                              this));
    col->addWidget(new QLabel(QStringLiteral("Exemplo:  ;POSTO ;SILVA        -> o sistema retornara todos os nomes "
                                             "que contenham a palavra POSTO e SILVA."),
                              this));

    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setDataSource(&QueryFor);
    Grid->setColumns({{QStringLiteral("CODIF"), QStringLiteral("Código")},
                      {QStringLiteral("NOME"), QStringLiteral("Nome Fornecedor")},
                      {QStringLiteral("NOM_FANT"), QStringLiteral("Nome Fantasia")},
                      {QStringLiteral("INSMF"), QStringLiteral("CNPJ/CPF")},
                      {QStringLiteral("CEPCI"), QStringLiteral("Cidade")},
                      {QStringLiteral("ENDER"), QStringLiteral("Endereço")}});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    listraGrade(Grid, parCinza(), SelecaoAmarela, RegraSelecao::Celula);
    // Only the CNPJ/CPF cell changes look: red and underlined when numeroInvalido rejects its
    // digits.
    Grid->OnDrawColumnCell = [](TCellDraw &c) {
        if (c.FieldName() == QLatin1String("INSMF") && numeroInvalido(c.Text(QStringLiteral("INSMF")))) {
            c.Look.Text = QColor(0xFF, 0, 0);
            c.Look.Underline = true;
        }
    };
    // Built-in title sorting is off. TituloClick sorts through the model instead, and only when
    // the query is open.
    Grid->SortOnTitleClick = false;
    connect(Grid, &TDBGrid::TitleClick, this, &TFrmLocalizaFornec::TituloClick);
    Grid->installEventFilter(this);
    col->addWidget(Grid, 1);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &QDialog::accept);

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnPesquisar = botao(this, baixo, "BtnPesquisar", QStringLiteral("&Pesquisar"));
    BtnCancelar = botao(this, baixo, "BtnCancelar", QStringLiteral("Cancela&r"));
    col->addLayout(baixo);
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmLocalizaFornec::Pesquisar);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Changing the contract choice searches at once, as Enter does in the text fields.
    connect(CbContrato, &QComboBox::currentIndexChanged, this, &TFrmLocalizaFornec::Pesquisar);
    EdNome->setFocus();
    resize(820, 560);
}

bool TFrmLocalizaFornec::eventFilter(QObject *o, QEvent *e)
{
    // Enter in the grid accepts, as a double click does. It is consumed so the grid does not also
    // act on it.
    if (o == Grid && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    if (o == EdCnpj) {
        // Entering strips the punctuation so only digits are edited; leaving checks the number and
        // punctuates it again.
        if (e->type() == QEvent::FocusIn)
            CnpjEntra();
        else if (e->type() == QEvent::FocusOut)
            CnpjSai();
        else if (e->type() == QEvent::KeyPress) {
            // Digits, the editing keys and the clipboard's keys only.
            auto *k = static_cast<QKeyEvent *>(e);
            const QString t = k->text();
            const bool controle = k->modifiers() & Qt::ControlModifier;
            // Printable non-digits typed without Ctrl are dropped. Ctrl combinations such as paste
            // get through, so a pasted punctuated number still arrives and is reduced to digits by
            // peganumero later.
            if (!controle && !t.isEmpty() && t[0].isPrint() && !t[0].isDigit())
                return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmLocalizaFornec::CnpjEntra()
{
    // For example, "123.456.789-01" becomes "12345678901" for editing.
    EdCnpj->setText(peganumero(EdCnpj->text()));
}

// Fewer than 14 digits are treated as a CPF, so 12345678901 shows as 123.456.789-01. Fourteen or
// more are treated as a CNPJ, so 11222333000144 shows as 11.222.333/0001-44. An invalid number is
// only reported: the text is punctuated and kept either way, and an empty field is left untouched.
void TFrmLocalizaFornec::CnpjSai()
{
    const QString n = peganumero(EdCnpj->text());
    if (n.isEmpty())
        return;
    if (n.size() < 14) {
        if (!DM->cpf_verifica.IsValid(n))
            ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("CPF Inválido !!!"), ui::Icon::Error);
        EdCnpj->setText(n.mid(0, 3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3) +
                        QLatin1Char('-') + n.mid(9));
    } else {
        if (!DM->cnpj_verifica.IsValid(n))
            ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("CNPJ Inválido !!!"), ui::Icon::Error);
        EdCnpj->setText(n.mid(0, 2) + QLatin1Char('.') + n.mid(2, 3) + QLatin1Char('.') + n.mid(5, 3) +
                        QLatin1Char('/') + n.mid(8, 4) + QLatin1Char('-') + n.mid(12));
    }
}

QString TFrmLocalizaFornec::Sql() const
{
    // The conditions are joined with AND. With none, the statement lists every supplier, which the
    // packet size of 50 keeps cheap to open. The name-like fields build their conditions through
    // PESQUISA.
    QStringList condicoes;
    QString juncoes;
    if (!EdNome->text().trimmed().isEmpty())
        condicoes << PESQUISA(QStringLiteral("D.NOME"), EdNome->text());
    const QString cnpj = EdCnpj->text().trimmed();
    // The typed number must match INSMF exactly as shown, or match AUDESP_NUMERO as a digit
    // prefix. For example, 123.456.789-01 adds (D.insmf='123.456.789-01' OR D.AUDESP_NUMERO LIKE
    // '12345678901%').
    if (!cnpj.isEmpty())
        condicoes << QStringLiteral("(D.insmf=") + db::QuotedStr(cnpj) + QStringLiteral(" OR D.AUDESP_NUMERO LIKE ") +
                         db::QuotedStr(peganumero(cnpj) + QLatin1Char('%')) + QLatin1Char(')');
    const QString codigo = peganumero(EdCodigo->text());
    // The validator limits the code to at most nine digits, so it goes in unquoted as a number.
    if (!codigo.isEmpty())
        condicoes << QStringLiteral("D.CODIF=") + codigo;
    if (!EdFantasia->text().trimmed().isEmpty())
        condicoes << PESQUISA(QStringLiteral("D.NOM_FANT"), EdFantasia->text());
    if (CbContrato->currentIndex() == 1)
        condicoes << QStringLiteral("D.CODIF IN (SELECT CODIF FROM CONTRATOS)");
    else if (CbContrato->currentIndex() == 2)
        condicoes << QStringLiteral(
            "(D.CODIF IN (SELECT CODIF FROM CADCONV) OR D.CODIF IN (SELECT CODIF_CONC FROM CADCONV))");
    // The activity search needs two joins from a supplier to its activity descriptions. With only
    // DESFOR columns selected, DISTINCT keeps one row per supplier even when several of its
    // activities match.
    if (!EdAtividade->text().trimmed().isEmpty()) {
        condicoes << PESQUISA(QStringLiteral("UPPER(DA.DESCRICAO)"), EdAtividade->text());
        juncoes = QStringLiteral("LEFT JOIN DESFOR_ATIVIDADES DAS ON DAS.CODIF = D.CODIF LEFT JOIN DESFOR_ATIV DA ON "
                                 "DA.CODATIV = DAS.CODATIV");
    }
    QString sql = QStringLiteral("SELECT DISTINCT D.CODIF, D.NOME, D.INSMF, D.ENDER, D.COMPL, D.CEPCI, D.UF, D.CEP, "
                                 "D.NOM_FANT, D.EMAIL FROM DESFOR D ") +
                  juncoes;
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return sql;
}

void TFrmLocalizaFornec::TituloClick(int coluna)
{
    // Pending events are handled first. Sorting a closed query does nothing, and after a sort the
    // cursor returns to the first row.
    ui::processMessages();
    if (!QueryFor.Active())
        return;
    Grid->Model()->sortByColumn(coluna);
    QueryFor.First();
}

void TFrmLocalizaFornec::Pesquisar()
{
    // When pesquisaAceita refuses the fields, nothing runs and the previous result stays in the
    // grid.
    if (!pesquisaAceita({{EdNome, QStringLiteral("Nome")},
                         {EdCnpj, QStringLiteral("CNPJ/CPF")},
                         {EdCodigo, QStringLiteral("Código")},
                         {EdFantasia, QStringLiteral("Nome Fantasia")},
                         {EdAtividade, QStringLiteral("Descrição da Atividade")}}))
        return;
    // The query is closed, given the new statement and reopened, which fetches its first packet of
    // rows.
    QueryFor.Close();
    QueryFor.setCommandText(Sql());
    QueryFor.Open();
    Grid->setFocus();
}

TFrmSelecLicitacao::TFrmSelecLicitacao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelecLicitacao"));
    setWindowTitle(QStringLiteral("Licitações"));
    cdsLic.Connection = &DM->Conexao;
    // The captions are built into the query, so MODALIDADE, and the filter on it, compare text,
    // and a code missing from the list gives NULL. VARCHAR(25) fits the longest caption, "MAT /
    // SERV - CONCORRENCIA", exactly.
    QString modalidade = QStringLiteral("CAST(CASE A.MODLIC");
    for (const auto &[cod, texto] : Modalidades)
        modalidade += QStringLiteral(" WHEN '") + QLatin1String(cod) + QStringLiteral("' THEN '") +
                      QString::fromUtf8(texto) + QLatin1Char('\'');
    modalidade += QStringLiteral(" END AS VARCHAR(25)) AS MODALIDADE");
    cdsLic.setCommandText(QStringLiteral("SELECT A.proclic, A.numlic, A.numpro, "
                                         "A.ano AS ANOLIC, A.DISCR, ") +
                          modalidade + QStringLiteral(", A.ENVIOTCE FROM CADLIC A"));
    auto *col = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;
    auto rotulo = [&](const QString &t, QWidget *w) {
        filtros->addWidget(new QLabel(t, this));
        filtros->addWidget(w);
    };
    EdNumLic = new TMaskEdit(this);
    EdNumLic->setObjectName(QStringLiteral("EdNumLic"));
    // An empty field's text is only the separator "/", which Pesquisar treats as no number.
    EdNumLic->setInputMask(QStringLiteral("999999/99"));
    rotulo(QStringLiteral("Num.Licit."), EdNumLic);
    EdAno = new QLineEdit(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    rotulo(QStringLiteral("Ano"), EdAno);
    CbModalidade = new QComboBox(this);
    CbModalidade->setObjectName(QStringLiteral("CbModalidade"));
    CbModalidade->addItem(QString());
    // The combo gets the captions in table order, without LEILÃO. The empty first item means any
    // modality.
    for (const auto &[cod, texto] : Modalidades)
        if (qstrcmp(cod, "LEIL") != 0)
            CbModalidade->addItem(QString::fromUtf8(texto));
    rotulo(QStringLiteral("Modalidade"), CbModalidade);
    EdNumMod = new QLineEdit(this);
    EdNumMod->setObjectName(QStringLiteral("EdNumMod"));
    rotulo(QStringLiteral("Num.Modalidade"), EdNumMod);
    BtnPesquisar = botao(this, filtros, "BtnPesquisar", QStringLiteral("&Pesquisar"));
    BtnLimpar = botao(this, filtros, "BtnLimpar", QStringLiteral("Limpar"));
    col->addLayout(filtros);

    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setDataSource(&cdsLic);
    Grid->setColumns({{QStringLiteral("PROCLIC"), QStringLiteral("Proc. Licit.")},
                      {QStringLiteral("NUMPRO"), QStringLiteral("Num. Mod.")},
                      {QStringLiteral("ANOLIC"), QStringLiteral("Ano Licit.")},
                      {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade")},
                      {QStringLiteral("DISCR"), QStringLiteral("Descrição")}});
    listraGrade(Grid, parCinza(), SelecaoAmarela, RegraSelecao::Celula);
    col->addWidget(Grid, 1);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnCancelar = botao(this, baixo, "BtnCancelar", QStringLiteral("Cancela&r"));
    col->addLayout(baixo);
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmSelecLicitacao::Pesquisar);
    connect(BtnLimpar, &QPushButton::clicked, this, &TFrmSelecLicitacao::Limpar);
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        // An open edit is cancelled before closing, so no change to the grid's row is kept.
        if (cdsLic.State() == dsEdit || cdsLic.State() == dsInsert)
            cdsLic.Cancel();
        reject();
    });
    resize(820, 520);
}

void TFrmSelecLicitacao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmSelecLicitacao::FormShow()
{
    // The wait notice lasts until the method returns. The filter of an earlier search is cleared,
    // and the table opens only if it is closed, so showing the dialog again keeps the rows already
    // loaded.
    AguardeLaco aguarde(this, QString(), QStringLiteral("Aguarde..."), 0);
    cdsLic.setFiltered(false);
    cdsLic.setFilter(QString());
    if (!cdsLic.Active())
        cdsLic.Open();
}

void TFrmSelecLicitacao::Pesquisar()
{
    if (!pesquisaAceita({{EdAno, QStringLiteral("Ano")}, {EdNumMod, QStringLiteral("Num.Modalidade")}}))
        return;
    // Each filled field adds one condition on the query's column names. For example, year 2024
    // with DISPENSA gives ANOLIC = '2024' AND MODALIDADE = 'DISPENSA'. A process number adds a
    // prefix match, so 1234/24 gives PROCLIC LIKE '1234/24%'.
    QStringList c;
    const QString proc = EdNumLic->text().trimmed();
    if (proc != QLatin1String("/") && !proc.isEmpty())
        c << QStringLiteral("PROCLIC LIKE ") + db::QuotedStr(proc + QLatin1Char('%'));
    if (!EdAno->text().trimmed().isEmpty())
        c << QStringLiteral("ANOLIC = ") + db::QuotedStr(EdAno->text().trimmed());
    if (!CbModalidade->currentText().isEmpty())
        c << QStringLiteral("MODALIDADE = ") + db::QuotedStr(CbModalidade->currentText());
    if (!EdNumMod->text().trimmed().isEmpty())
        c << QStringLiteral("NUMPRO = ") + db::QuotedStr(EdNumMod->text().trimmed());
    if (!cdsLic.Active())
        cdsLic.Open();
    // Filtering is off while the new text is set and comes back on only when there is a condition,
    // so an empty search shows every row. The cursor then goes to the first match.
    cdsLic.setFiltered(false);
    cdsLic.setFilter(c.join(QStringLiteral(" AND ")));
    cdsLic.setFiltered(!c.isEmpty());
    cdsLic.First();
}

void TFrmSelecLicitacao::Limpar()
{
    EdNumLic->clear();
    EdAno->clear();
    CbModalidade->setCurrentIndex(0);
    EdNumMod->clear();
    cdsLic.setFiltered(false);
    cdsLic.setFilter(QString());
    // Unlike FormShow, clearing closes and reopens cdsLic, so the tenders are also reloaded from
    // the database.
    cdsLic.Close();
    cdsLic.Open();
}
