/*
 * Lets the user pick and store the path of the program that opens generated files, kept under one
 * section and key of the user's configuration file. The constructor builds a line edit with a
 * browse button and a save button. Each show the program asks for reloads the edit from the file.
 * Browsing only fills the edit, and only saving writes it back.
 */
#include "registers/UCaminhoNotas.h"

#include "core/TrataErros.h"
#include "platform/io/IniFile.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Builds a new handle on each call; the form keeps none between showing and saving.
TIniFile configuracao()
{
    return TIniFile(arquivoIni(camIniUsuario(), QStringLiteral("Drav.ini")));
}

const QString Secao = QStringLiteral("ORVANDEL2013");
const QString Chave = QStringLiteral("BLOCO_NOTAS");

}  // namespace

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(QStringLiteral("  Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    auto *col = new QVBoxLayout(this);
    col->addWidget(new QLabel(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo "
                                             "Gerado,\npara visualizar o arquivo basta dar um duplo clique no arquivo "
                                             "desejado\n\nEx: C:\\windows\\notepad.exe"),
                              this));
    auto *grupo = new QGroupBox(QStringLiteral(" Salvar Arquivos em "), this);
    auto *linha = new QHBoxLayout(grupo);
    EdCaminho = new QLineEdit(grupo);
    EdCaminho->setObjectName(QStringLiteral("EdCaminho"));
    linha->addWidget(EdCaminho, 1);
    BtnProcurar = new QPushButton(QStringLiteral("..."), grupo);
    BtnProcurar->setObjectName(QStringLiteral("BtnProcurar"));
    linha->addWidget(BtnProcurar);
    col->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    botoes->addWidget(BtnSalvar);
    col->addLayout(botoes);
    connect(BtnProcurar, &QPushButton::clicked, this, &TfrmCaminhoNotas::BtnProcurarClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::BtnSalvarClick);
}

// Only a show the program asks for reloads the path, not one the window system replays such as
// restoring from minimised, so typed text survives such replays.
void TfrmCaminhoNotas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TfrmCaminhoNotas::FormShow()
{
    // A missing key gives an empty edit.
    EdCaminho->setText(configuracao().ReadString(Secao, Chave, QString()));
}

void TfrmCaminhoNotas::BtnProcurarClick()
{
    const QString arquivo = ui::selectFile(windowTitle().trimmed(), QStringLiteral("Aplicativos|*.exe"));
    // A cancelled selection returns empty and leaves the typed path as it is.
    if (!arquivo.isEmpty())
        EdCaminho->setText(arquivo);
}

void TfrmCaminhoNotas::BtnSalvarClick()
{
    TIniFile ini = configuracao();
    // On a failed write the error names the file and the success message is skipped.
    if (!ini.WriteString(Secao, Chave, EdCaminho->text())) {
        ui::messageBox(QStringLiteral("Erro"),
                       QStringLiteral("Não foi possível gravar o arquivo de configuração:\r") + ini.FileName(),
                       ui::Icon::Error);
        return;
    }
    ui::messageBox(QString(), QStringLiteral("Parâmetro Salvo Com Sucesso!"), ui::Icon::Information);
}
