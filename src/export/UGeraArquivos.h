#pragma once
// The monthly generator dialog: the entity, month, remittance, package,
// output folder and layouts of a run; the run itself through the dialog's
// own export data module, with progress and cancel; the file list with a
// status picture per file; the remittance archive of the files written.
#include "core/Aguarde.h"
#include "core/DialogoExecucao.h"
#include "export/DmGeraArquivos.h"
#include "platform/data/ClientDataSet.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QRadioButton;
class QTabWidget;
class QFrame;
class TBitBtn;
class TCheckBox;
class TComboBox;
class TDBGrid;
class TEdit;
class TMemo;
class TRzBitBtn;

// One layout box of the selection page: its name as the form names it
// ("Ck001PessoaAM"), its module's Tag, whether the user sees it, and whether
// it stands for a layout that no module writes (its box changes nothing).
struct CaixaLayoutDef {
    QString nome;
    int tag = 0;
    bool oculta = false;
    bool semLayout = false;
    // The layout it selects: its name from the sixth character on.
    QString layout() const { return nome.mid(5).trimmed(); }
};
// Every layout box in the form's order.
const std::vector<CaixaLayoutDef> &caixasLayout();
// The layouts without a box that the opening remittance selects.
const QStringList &layoutsDaAbertura();

class TFrmGeraArquivos : public TDialogoExecucao {
    Q_OBJECT
public:
    explicit TFrmGeraArquivos(QWidget *parent = nullptr);
    ~TFrmGeraArquivos() override;

    // ---- run page
    QTabWidget *PageGeral = nullptr;
    QWidget *TsGerar = nullptr, *TabSelecionar = nullptr, *TsMemo = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *PnSelecao = nullptr, *pnmes = nullptr, *pnbotao = nullptr;
    TComboBox *cbent = nullptr, *CbMes = nullptr, *CbTipo = nullptr;
    TBitBtn *btnLicitacao = nullptr;
    TEdit *EdPasta = nullptr;
    TRzBitBtn *RzBitBtn1 = nullptr, *RzBitBtn2 = nullptr;
    TCheckBox *CkPastas = nullptr;
    QRadioButton *CkMensal = nullptr, *CkAbertura = nullptr, *CkEncerramento = nullptr;
    TBitBtn *BtnLimpar = nullptr;
    TDBGrid *GridArquivos = nullptr;
    TBitBtn *BtnOk = nullptr, *BtnCancel = nullptr;
    TMemo *Memo = nullptr;

    // ---- selection page
    QTabWidget *PgArquivos = nullptr;
    TCheckBox *CkTabCad = nullptr, *CkModPlanOrc = nullptr, *CkModPatrimonio = nullptr, *CkModContratos = nullptr,
              *CkModObrasPub = nullptr, *CkModTesouraria = nullptr, *CkModContInterno = nullptr,
              *CkModLicitacoes = nullptr, *CkModTributario = nullptr, *CkModContabil = nullptr;
    TCheckBox *CkTodos = nullptr;
    TEdit *EdPesquisa = nullptr;
    QLabel *lblContador = nullptr;
    TRzBitBtn *RzBitBtn4 = nullptr;

    TClientDataSet CdsTemp{QStringLiteral("CdsTemp")};
    TDmGerar *_DMGerar = nullptr;

    // ---- lifecycle and run
    void FormShow();
    void _Aguarde(const QString &Op, const QString &Msg, const QString &Msg2, int Total);
    QString IDPESSOA_RETORNAR(const QString &entidade);
    void GETPASTA();
    void LOADPARAMS();
    void SAVEPARAMS();
    void BtnOkClick();
    void BtnCancelClick();
    void btnLicitacaoClick();
    void RzBitBtn1Click();
    // The folder field shows the folder with the system's separators; this
    // is what it holds, as the program composes paths.
    QString pastaInformada() const;
    // Whether the "SQL" page can be reached (the debug marker exists).
    bool AbasVisiveis() const { return abasVisiveis_; }

    // The run's choices as the controls hold them.
    ParametrosExecucao Parametros() const;

    // ---- selection page
    QList<TCheckBox *> CaixasLayout() const;
    TCheckBox *CaixaLayout(const QString &layout) const;  // nullptr when it has no box
    // Every layout box's layout and whether it is ticked, and the layouts
    // without a box that follow the remittance.
    std::vector<std::pair<QString, bool>> SelecaoCaixas() const;
    void GerarArquivo();
    void MarcarGeral(bool Marca);
    void MarcarParcial(int Tag, bool Marca);
    void CkMensalClick();
    void CkAberturaClick();
    void CkEncerramentoClick();
    void CbTipoChange();
    void MARCA_ARQUIVOSABERTURA();
    void MARCA_ARQUIVOSLICITACOES();
    void EdPesquisaChange();
    void CkTodosClick();
    void BtnLimparClick();
    void RzBitBtn2Click();
    void RzBitBtn4Click();

protected:
    void showEvent(QShowEvent *e) override;
    void pedeParada() override { BtnCancelClick(); }
    void aoFechar() override { SAVEPARAMS(); }

private:
    void montaPaginaGerar();
    void montaPaginaSelecao();
    QString entidade() const;  // "001"
    void emExecucao(bool sim);
    void marcaRadio(QRadioButton *r, bool marcado);
    // Shows or hides a page's tab; the tab row shows while any tab does.
    void mostraAba(QWidget *pagina, bool visivel);
    // Every page's tab shown or hidden, and the run page current.
    void mostraAbas(bool visiveis);
    // The question of a one-remittance preset; "No" returns to the monthly one.
    bool confirmaRemessa(const QString &remessa);
    // The package set to normal and the month to `mes`, both locked.
    void fixaMes(int mes);

    std::unique_ptr<TClientDataSet> Qr;
    QPointer<TFrmAguarde> _FrmAguarde;
    QList<TCheckBox *> caixas_;
    bool mostrado_ = false;
    bool abasVisiveis_ = false;
};
