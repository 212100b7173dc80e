/*
 * Edits the per-diem laws table, kept as a client dataset in an XML file. On each show the file is
 * opened; if it is missing, an empty file with the eight fields is created first. The grid edits
 * rows in place, and two rules guard each row: field validators, set up each time the table opens,
 * and a type rule checked before each post. "&Salvar" posts the current row and rewrites the file.
 * Cancel, Esc and "Sair" discard only the row being typed, because closing the table writes its
 * posted rows.
 */
#include "registers/ULeiDiarias.h"


#include "core/TrataErros.h"
#include "platform/io/Paths.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The constructor and the file creation share this layout, so a newly created file has exactly the
// columns the grid shows.
void defineCampos(TClientDataSet &ds)
{
    ds.FieldDefs.Clear();
    ds.FieldDefs.Add(QStringLiteral("Lei"), ftString, 10);
    ds.FieldDefs.Add(QStringLiteral("AnoLei"), ftString, 4);
    ds.FieldDefs.Add(QStringLiteral("DataPubLei"), ftTimeStamp);
    ds.FieldDefs.Add(QStringLiteral("NumeroAto"), ftString, 10);
    ds.FieldDefs.Add(QStringLiteral("AnoAto"), ftString, 4);
    ds.FieldDefs.Add(QStringLiteral("Data"), ftTimeStamp);
    ds.FieldDefs.Add(QStringLiteral("TipoLei"), ftString, 50);
    ds.FieldDefs.Add(QStringLiteral("TipoDocumento"), ftString, 20);
}

}  // namespace

TFrmLeiDiarias::TFrmLeiDiarias(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLeiDiarias"));
    setWindowTitle(QStringLiteral("  Cadastro de Lei de Diárias"));
    defineCampos(CdsLeiDiarias);
    // A granting act cannot be a plain law: refused on every post, so such
    // a row never reaches the file, neither by "&Salvar" nor on closing.
    CdsLeiDiarias.BeforePost = [](TClientDataSet &ds) {
        // The pick lists store each choice with its digit first, which is what startsWith tests.
        // For example, "2 - Concessão de Diária" as Tipo da Lei with "1 - Lei Ordinária" as the
        // document type is refused.
        if (ds.FieldByName(QStringLiteral("TipoLei"))->AsString().startsWith(QLatin1Char('2')) &&
            ds.FieldByName(QStringLiteral("TipoDocumento"))->AsString().startsWith(QLatin1Char('1'))) {
            ui::messageBox(QStringLiteral("Erro de Digitação"),
                           QStringLiteral("O ato de concessão de Diária não pode existir com o Tipo de Documento igual a 1"),
                           ui::Icon::Error);
            // EAbort stops the post without a further error dialog after the message, so the row
            // is not posted.
            throw EAbort();
        }
    };

    // The law's number becomes the act's code in the laws and acts rebuild,
    // and every number and year goes to the court as a number: a "|" or a
    // letter is refused where it is typed.
    CdsLeiDiarias.AfterOpen = [](TClientDataSet &ds) {
        ds.FieldByName(QStringLiteral("Lei"))->OnValidate = [](TField &f) { exigeDigitos(f, QStringLiteral("Número da Lei"), 10); };
        ds.FieldByName(QStringLiteral("NumeroAto"))->OnValidate = [](TField &f) {
            exigeDigitos(f, QStringLiteral("Número do Ato"), 10);
        };
        ds.FieldByName(QStringLiteral("AnoLei"))->OnValidate = [](TField &f) { exigeAno(f, QStringLiteral("Ano da Lei")); };
        ds.FieldByName(QStringLiteral("AnoAto"))->OnValidate = [](TField &f) { exigeAno(f, QStringLiteral("Ano do Ato")); };
    };

    auto *col = new QVBoxLayout(this);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&CdsLeiDiarias);
    Grid->setColumns({{QStringLiteral("Lei"), QStringLiteral("Número da Lei")},
                      {QStringLiteral("AnoLei"), QStringLiteral("Ano da Lei")},
                      {QStringLiteral("Data"), QStringLiteral("Data da Lei")},
                      {QStringLiteral("DataPubLei"), QStringLiteral("Data de Publicação da Lei")},
                      {QStringLiteral("NumeroAto"), QStringLiteral("Número do Ato")},
                      {QStringLiteral("AnoAto"), QStringLiteral("Ano do Ato")},
                      {QStringLiteral("TipoDocumento"), QStringLiteral("Tipo de Documento")},
                      {QStringLiteral("TipoLei"), QStringLiteral("Tipo da Lei")}});
    Grid->setReadOnly(false);
    listraGrade(Grid, parVerde(), SelecaoLaranjaClara, RegraSelecao::Celula);
    // Columns 6 and 7 become drop-down lists; their leading digits are what the type rule checks.
    listaDeEscolha(Grid, 6,
                   {QStringLiteral("1 - Lei Ordinária"), QStringLiteral("3 - Decreto"), QStringLiteral("4 - Ato de Consórcio"),
                    QStringLiteral("5 - Resolução"), QStringLiteral("6 - Portaria")});
    listaDeEscolha(Grid, 7, {QStringLiteral("1 - Autorização de Diária"), QStringLiteral("2 - Concessão de Diária")});
    // The filter below takes the Delete key before the grid sees it.
    Grid->installEventFilter(this);
    col->addWidget(Grid, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    // Auto-default is turned off, so Enter pressed while typing in the grid does not click
    // "&Salvar".
    for (QPushButton *b : {BtnOk, BtnCancel, BtnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    col->addLayout(botoes);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmLeiDiarias::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmLeiDiarias::BtnCancelClick);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmLeiDiarias::BtnSairClick);
    resize(900, 420);
}

TFrmLeiDiarias::~TFrmLeiDiarias()
{
    // Closing the table writes its posted rows to the file; the row being
    // typed is dropped.
    if (CdsLeiDiarias.State() == dsEdit || CdsLeiDiarias.State() == dsInsert)
        CdsLeiDiarias.Cancel();
    CdsLeiDiarias.Close();
}

QString TFrmLeiDiarias::Arquivo()
{
    // The path is rebuilt on each call, so saving, reopening and file creation all use the same
    // file.
    return nativePath(CaminhoDB(QStringLiteral("D")) + QStringLiteral("LeiDiarias2013.xml"));
}

void TFrmLeiDiarias::Abrir_Arquivo()
{
    // The row being typed is cancelled before Close, because Close writes posted rows and a
    // half-typed row must not reach the file.
    if (CdsLeiDiarias.State() == dsEdit || CdsLeiDiarias.State() == dsInsert)
        CdsLeiDiarias.Cancel();
    CdsLeiDiarias.Close();
    const QString arquivo = Arquivo();
    // When the file is missing, a blank table is built and saved there, so the Open below always
    // finds a file. FileName is set only after that, for the real open.
    if (!QFile::exists(arquivo)) {
        CdsLeiDiarias.FileName.clear();
        defineCampos(CdsLeiDiarias);
        CdsLeiDiarias.CreateDataSet();
        CdsLeiDiarias.SaveToFile(arquivo);
        CdsLeiDiarias.Close();
    }
    CdsLeiDiarias.FileName = arquivo;
    CdsLeiDiarias.Open();
}

void TFrmLeiDiarias::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. Only the application's own show reloads the file, so restoring the window keeps
    // unsaved typing.
    if (!e->spontaneous())
        FormShow();
}

void TFrmLeiDiarias::FormShow()
{
    Abrir_Arquivo();
}

void TFrmLeiDiarias::BtnOkClick()
{
    // Edit then Post pushes the current row through the validators and the type rule. If either
    // refuses, the exception leaves the method before the file is touched. An empty table skips
    // the post and is still saved, as an empty file.
    if (!CdsLeiDiarias.IsEmpty()) {
        CdsLeiDiarias.Edit();
        CdsLeiDiarias.Post();  // the type rule refuses a granting law here
    }
    const QString arquivo = Arquivo();
    QFile::remove(arquivo);
    CdsLeiDiarias.SaveToFile(arquivo);
    ui::messageBox(QStringLiteral("OK"), QStringLiteral("Dados Salvos com Sucesso"), ui::Icon::Information);
}

void TFrmLeiDiarias::BtnCancelClick()
{
    // Without a row in edit or insert there is nothing to lose, so no question is asked.
    if (CdsLeiDiarias.State() != dsEdit && CdsLeiDiarias.State() != dsInsert)
        return;
    // No is the default answer. Yes reloads the file: the typed row is dropped, and rows already
    // posted were written by the Close inside Abrir_Arquivo.
    if (ui::messageBox(QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar"),
                       ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) == ui::mrYes)
        Abrir_Arquivo();
}

void TFrmLeiDiarias::BtnSairClick()
{
    BtnCancelClick();
    // If the user answered No above, the typed row is still dropped here, because the dialog is
    // closing.
    if (CdsLeiDiarias.State() == dsEdit || CdsLeiDiarias.State() == dsInsert)
        CdsLeiDiarias.Cancel();
    CdsLeiDiarias.Close();
    reject();
}

void TFrmLeiDiarias::keyPressEvent(QKeyEvent *e)
{
    // Esc goes through the same question and close as "Sair" rather than QDialog's plain reject.
    if (e->key() == Qt::Key_Escape) {
        BtnSairClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmLeiDiarias::eventFilter(QObject *o, QEvent *e)
{
    if (o == Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        // The deletion reaches the file only when "&Salvar" or a later Close writes the table.
        if (CdsLeiDiarias.Active() && !CdsLeiDiarias.IsEmpty() &&
            ui::messageBox(QStringLiteral("Deseja Excluir:"), QStringLiteral("Deseja realmente excluir esse registro"),
                           ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) == ui::mrYes)
            CdsLeiDiarias.Delete();
        // The key is consumed whether or not the row was deleted, so the grid never handles Delete
        // itself.
        return true;
    }
    return QDialog::eventFilter(o, e);
}
