// A monthly run as one object: the start that prepares the export data
// module from the run's choices, the modules in order, and the finish that
// reports, packs the remittance and marks its rows sent.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "core/ObjetosProprios.h"
#include "core/uAppException.h"
#include "export/DmGeraArquivos.h"
#include "export/Modulos.h"
#include "platform/db/Database.h"
#include "platform/io/Paths.h"
#include "platform/io/Zip.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QThread>

// Appended to every end that leaves collected rows unmarked: cancel, errors, no archive, kept
// archive and the failures inside empacota.
const QString kRegistrosNaoMarcados =
    QStringLiteral("Os registros desta remessa não foram marcados como enviados: serão enviados na próxima remessa.");

namespace {
// Every warning in this file is shown under the same title, with the icon the caller picks.
void aviso(const QString &texto, ui::Icon icone)
{
    ui::messageBox(QStringLiteral("Atenção"), texto, icone);
}
}  // namespace

QString TDmGerar::IdPessoaDaEntidade(const QString &entidade)
{
    return DM_TCE->IdPessoaDaEntidade(entidade);
}

QString TDmGerar::TipoDaEntidade(const QString &entidade)
{
    return DM_TCE->TipoDaEntidade(entidade);
}

void TDmGerar::PreencheSelecao(const std::vector<std::pair<QString, bool>> &selecao)
{
    // The selection is rebuilt from scratch each time, one record per layout with "S" or "N",
    // indexed by Arquivo; the pairs are appended as given, duplicates included.
    TClientDataSet &sel = CdsGerarArquivos;
    sel.Close();
    sel.CreateDataSet();
    sel.EmptyDataSet();
    sel.setIndexFieldNames(QStringLiteral("Arquivo"));
    for (const auto &[layout, gerar] : selecao)
        sel.AppendRecord({layout, gerar ? QStringLiteral("S") : QStringLiteral("N")});
}

bool TDmGerar::reservaEntidade(const QString &entidade)
{
    // Both holds are released first, so a new start never stacks on a previous one. The callback
    // hands reserva the cancel flag; IniciaExecucao reads a false result as a cancel when that
    // flag is set, and otherwise as another station's hold.
    liberaEntidade();
    return reserva_.reserva(DM->Conexao, entidade.toInt(), EsperaEntidadeMs, [this] { return PararProgresso; });
}

bool TDmGerar::enviaRegistrosComuns(const ParametrosExecucao &p)
{
    // True as soon as one selected layout has a registered description marked registroComum;
    // unselected or unregistered layouts never count.
    for (const auto &[layout, gerar] : p.selecao)
        if (gerar)
            if (const LayoutDescrito *l = layoutRegistrado(layout); l && l->registroComum)
                return true;
    return false;
}

void TDmGerar::liberaEntidade()
{
    reservaComum_.libera();
    reserva_.libera();
}

InicioExecucao TDmGerar::IniciaExecucao(const ParametrosExecucao &p)
{
    // Whatever a previous run left is cleared before anything else: its open file, its pending
    // sent-flags, its reservations and the cancel flag.
    abandonaArquivo();
    enviadosExecucao_.descarta();
    liberaEntidade();
    PararProgresso = false;
    if (!CdsArquivos.Active())
        CdsArquivos.CreateDataSet();
    CdsArquivos.EmptyDataSet();

    TClientDataSet &leis = DM_TCE->CdsLeiAto;
    leis.Close();
    leis.setIndexFieldNames(QStringLiteral("DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL"));
    leis.Open();
    CdsRectab_Origem.Close();
    CdsRectab_Origem.Open();
    DM->CdsAux.setIndexFieldNames(QString());
    DM->CdsAux2.setIndexFieldNames(QString());
    if (!DM->QRCliente.Active())
        DM->QRCliente.Open();

    // The month is zero-padded to two digits and also kept quoted for SQL: month 3 gives "03" here
    // and "'03'" in MES1.
    const QString mes = QStringLiteral("%1").arg(p.mes, 2, 10, QLatin1Char('0'));
    ExisteErro = false;
    Erro = 0;
    ListaArquivos.clear();
    ZipFileName.clear();
    IDPESSOA = IdPessoaDaEntidade(p.entidade);
    MES1 = QLatin1Char('\'') + mes + QLatin1Char('\'');
    _CbEnt = p.entidade;
    _CbMes = mes;
    // Month 3 gives index 2; a month outside 1 to 12 gives -1.
    _CbMes_Index = p.mes >= 1 && p.mes <= 12 ? p.mes - 1 : -1;
    _EdPasta = p.pasta;
    _CkAbertura = p.remessa == Remessa::Abertura;
    _CkMensal = p.remessa == Remessa::Mensal;
    _CkEncerramento = p.remessa == Remessa::Encerramento;
    REENVIO = p.reenvio;
    // These checks run before any reservation is taken, and the holds were already released at the
    // top, so returning here leaves nothing held.
    if (IDPESSOA.trimmed().isEmpty())
        return InicioExecucao::SemCodigoTCE;
    if (!CodigoTCENumerico(IDPESSOA))
        return InicioExecucao::CodigoTCENaoNumerico;
    // Refused before anything is read or written, not midway.
    faltaObjeto_ = faltaObjetoParaExecucao(DM->Conexao, QStringLiteral("ORVANDEL_GERACAO"));
    if (!faltaObjeto_.isEmpty())
        return InicioExecucao::FaltaObjeto;
    // From this point on the entity is held; the scope guard below releases it on every return
    // except Pronta.
    if (!reservaEntidade(p.entidade))
        return PararProgresso ? InicioExecucao::Cancelada : InicioExecucao::OutraEstacao;
    // A start that does not lead to a run lets the entity go.
    auto semExecucao = qScopeGuard([this] { liberaEntidade(); });
    // The registers every entity shares are sent once, in one archive: two
    // runs that would send them take turns, whatever their entities. Each
    // would otherwise read the same unsent rows and both archives would
    // carry them; found only at the finish, a row already in a written
    // archive could not be taken back out of it.
    if (enviaRegistrosComuns(p) &&
        !reservaComum_.reserva(DM->Conexao, kReservaRegistrosComuns, EsperaEntidadeMs, [this] { return PararProgresso; }))
        return PararProgresso ? InicioExecucao::Cancelada : InicioExecucao::OutraEstacaoComuns;

    // Reached only with every reservation the run needs already held.
    TIPO_IDPESSOA = TipoDaEntidade(p.entidade);
    // The executing entity (the town hall), as the daily generator fills it.
    PreencheIdPessoaExecutora();

    // The tenders whose send month is this one; the numbers enter the
    // layouts' statements quoted.
    SQL(QStringLiteral("SELECT NUMLIC FROM CADLIC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                       "WHERE B.CODAUDESP = :IDPESSOA AND A.ENVIOTCE = :MES"),
        {{QStringLiteral("IDPESSOA"), IDPESSOA.trimmed()}, {QStringLiteral("MES"), mes}});
    // MontaListaLicitacao turns an empty list into "0", so a resend with no tender set for this
    // month is refused before any module runs.
    QStringList licitacoes;
    for (Qr.First(); !Qr.Eof(); Qr.Next())
        licitacoes << Qr.FieldByName(QStringLiteral("NUMLIC"))->AsString();
    Qr.Close();
    LICITACAO_SEL = MontaListaLicitacao(licitacoes);
    if (REENVIO && LICITACAO_SEL == QLatin1String("0"))
        return InicioExecucao::SemLicitacaoReenvio;

    GerenciaObjeto(QStringLiteral("MEMO"), QStringLiteral("LIMPAR"), Tela.MEMO);
    // The selection is written last, only after every refusal has been ruled out.
    PreencheSelecao(p.selecao);
    // The holds taken above stay in place for Executa and for the finish, which release them.
    semExecucao.dismiss();
    return InicioExecucao::Pronta;
}

void TDmGerar::Executa()
{
    // The checks that compare with today compare every row with the run's
    // start, taken once.
    const AgoraDaExecucao agora;
    // The cancel flag is checked only between dispatchers; a dispatcher that is already running
    // stops through its own checks.
    for (const auto &dispatcher : Dispatchers) {
        if (PararProgresso)
            break;
        dispatcher(*this);
    }
}

// Reports whether rows were waiting to be marked, checked before the collector is emptied, and
// releases the entity whatever the answer.
bool TDmGerar::DescartaExecucao()
{
    abandonaArquivo();
    liberaEntidade();
    const bool havia = !enviadosExecucao_.vazio();
    enviadosExecucao_.descarta();
    return havia;
}

FimExecucao TDmGerar::FinalizaExecucao()
{
    // The entity is held until the flags are committed and the period lock
    // moved, whatever the end.
    const auto libera = qScopeGuard([this] { liberaEntidade(); });
    FimExecucao fim;
    // Read before DescartaExecucao empties the collector, so the result and the message still know
    // that rows were left unmarked.
    const bool pendentes = !enviadosExecucao_.vazio();
    // A cancelled run was told so when it stopped: no archive, no report
    // and no move of the period lock.
    if (PararProgresso) {
        DescartaExecucao();
        fim.situacao = FimExecucao::Cancelada;
        fim.naoMarcados = pendentes;
        if (pendentes)
            aviso(kRegistrosNaoMarcados, ui::Icon::Information);
        return fim;
    }
    if (ExisteErro) {
        DescartaExecucao();
        fim.situacao = FimExecucao::ComErros;
        fim.naoMarcados = pendentes;
        aviso(QStringLiteral("Arquivo(s) gerado(s) com erro(s)! ") + QLatin1Char('\r') +
                  QStringLiteral("Verifique o relatório de Log de erros.") +
                  (pendentes ? QLatin1Char('\r') + kRegistrosNaoMarcados : QString()),
              ui::Icon::Error);
        // Called on the error end, after the rows are discarded and while the guard still holds
        // the entity.
        TRAVA_DIARIO_ENTIDADE(IDPESSOA);
        return fim;
    }
    // With neither a cancel nor an error, empacota does the archive and the marking; the guard
    // releases the entity once it returns.
    return empacota();
}

QStringList TDmGerar::ArquivosGravados()
{
    QStringList arquivos;
    // An inactive list gives no paths, which empacota reports as no file generated.
    if (!CdsArquivos.Active())
        return arquivos;
    const QString pasta = Pasta();
    for (CdsArquivos.First(); !CdsArquivos.Eof(); CdsArquivos.Next()) {
        const int status = CdsArquivos.FieldByName(QStringLiteral("STATUS"))->AsInteger();
        // Rows with a STATUS other than 1 or 2 are not packed; two rows naming the same file add
        // one path.
        if (status != 1 && status != 2)
            continue;
        const QString caminho = nativePath(pasta + CdsArquivos.FieldByName(QStringLiteral("ARQUIVO"))->AsString());
        if (!arquivos.contains(caminho))
            arquivos << caminho;
    }
    return arquivos;
}

bool TDmGerar::SetNewZipFile(QString &FName, bool confirmar)
{
    // The extension is the text from the last dot: "ORVANDEL_5_03" has none and gains ".zip",
    // "X.ZIP" is kept as it is, and "a.b" becomes "a.b.zip".
    const int ponto = int(FName.lastIndexOf(QLatin1Char('.')));
    const QString extensao = ponto < 0 ? QString() : FName.mid(ponto);
    if (extensao.compare(QLatin1String(".zip"), Qt::CaseInsensitive) != 0)
        FName += QStringLiteral(".zip");
    // The question is asked only when confirmar is set and the file is already there. A "No"
    // returns false and leaves ZipFileName unchanged.
    if (confirmar && QFile::exists(nativePath(FName))) {
        if (ui::MessageDlg(QStringLiteral("Substituir Arquivo Existente: ") + displayPath(FName) + QStringLiteral("?"),
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}, ui::mbYes) != ui::mrYes)
            return false;
        // The old archive gives way only when the new one is complete and
        // the run's rows are marked sent.
    }
    // ZipFileName changes only once the name is accepted; empacota reads it right after this call.
    ZipFileName = FName;
    return true;
}

FimExecucao TDmGerar::empacota()
{
    FimExecucao fim;
    // Counted once; every early end goes through semMarcar, which empties the collector and
    // reports naoMarcados when any row was waiting.
    const qsizetype pendentes = enviadosExecucao_.quantidade();
    auto semMarcar = [&](FimExecucao::Situacao s) {
        enviadosExecucao_.descarta();
        fim.situacao = s;
        fim.naoMarcados = pendentes > 0;
        return fim;
    };
    // The note on unmarked rows is added only when there were rows to mark.
    const QString nota = pendentes > 0 ? QLatin1Char('\r') + kRegistrosNaoMarcados : QString();

    const QStringList arquivos = ArquivosGravados();
    if (arquivos.isEmpty()) {
        aviso(QStringLiteral("Nenhum arquivo foi gerado: nenhum layout selecionado gravou arquivo. ") +
                  QLatin1Char('\r') + QStringLiteral("O pacote da remessa não foi criado.") + nota,
              ui::Icon::Warning);
        return semMarcar(FimExecucao::SemArquivos);
    }
    // The name is the folder, "ORVANDEL_", the entity and the padded month: entity 5 in month "03"
    // gives ".../ORVANDEL_5_03", and SetNewZipFile then adds ".zip".
    QString nome = comSeparador(Pasta()) + QStringLiteral("ORVANDEL_") + _CbEnt + QLatin1Char('_') + _CbMes;
    if (!SetNewZipFile(nome, true)) {
        // The user keeps the archive there is: the files were written all the same.
        aviso(QStringLiteral("Arquivos gerados com sucesso.") +
                  (pendentes > 0 ? QStringLiteral("\rO pacote da remessa existente foi mantido. ") +
                                       kRegistrosNaoMarcados
                                 : QString()),
              ui::Icon::Information);
        return semMarcar(FimExecucao::PacoteMantido);
    }
    fim.arquivoZip = ZipFileName;
    const QString destino = nativePath(ZipFileName);
    // The archive is first written as ".novo". The existing one is moved to ".anterior", ".novo"
    // takes its place, the flags are committed, and only then is ".anterior" deleted.
    const QString novo = destino + QStringLiteral(".novo");
    const QString anterior = destino + QStringLiteral(".anterior");
    // The engine's text, when there is one, comes after every sentence
    // of ours, the note on the unmarked rows included.
    auto falha = [&](const QString &texto, FimExecucao::Situacao s, const QString &textoDoBanco = QString()) {
        // Every failure deletes ".novo"; once ".novo" has been renamed into place, the deletion
        // finds nothing left to remove.
        QFile::remove(novo);
        aviso(comTextoDoBanco(texto + nota, textoDoBanco), ui::Icon::Error);
        return semMarcar(s);
    };

    QString erro;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool escrito = writeZip(novo, arquivos, nativePath(comSeparador(Pasta())), &erro);
    QApplication::restoreOverrideCursor();
    if (!escrito)
        return falha(QStringLiteral("Não foi possível criar o pacote da remessa ") + displayPath(ZipFileName) +
                         QStringLiteral(": ") + QLatin1Char('\r') + erro,
                     FimExecucao::FalhaPacote);

    db::Connection &c = DM->Conexao;
    const QString naoSubstituido = QStringLiteral("\rO pacote da remessa não foi substituído.");
    // The rows are marked before any file is swapped. The transaction stays open, so a lock or a
    // database error here leaves the existing archive untouched and the rows unmarked.
    if (pendentes > 0) {
        try {
            aplicaEnviados();
        } catch (const EEnviadosBloqueados &e) {
            return falha(e.message() + naoSubstituido, FimExecucao::FalhaMarcacao, e.textoDoBanco());
        } catch (const db::DbError &e) {
            return falha(QStringLiteral("Não foi possível marcar os registros desta remessa como enviados.") +
                             naoSubstituido,
                         FimExecucao::FalhaMarcacao, e.message());
        }
    }

    // The new archive takes the old one's place; the old one waits aside
    // until the flags are committed, which comes last.
    auto desfazTransacao = [&c] {
        // Nothing to undo when no transaction is open, as when there were no rows to mark. A
        // failing rollback is swallowed so that the user sees the original failure.
        if (!c.InTransaction())
            return;
        try {
            c.Rollback();
        } catch (const db::DbError &) {
        }
    };
    const bool haviaAnterior = QFile::exists(destino);
    if (haviaAnterior) {
        // A ".anterior" left behind by an earlier run is removed so that the rename can use the
        // name.
        QFile::remove(anterior);
        if (!QFile::rename(destino, anterior)) {
            desfazTransacao();
            return falha(QStringLiteral("Não foi possível substituir o pacote da remessa ") + ZipFileName +
                             QStringLiteral(": o arquivo existente está em uso."),
                         FimExecucao::FalhaPacote);
        }
    }
    auto restauraAnterior = [&] {
        // Whatever now sits at the destination is removed, and the old archive is moved back when
        // there was one.
        QFile::remove(destino);
        if (haviaAnterior)
            QFile::rename(anterior, destino);
    };
    // When the new archive cannot take the destination's name, both the marking and the move of
    // the old archive are undone.
    if (!QFile::rename(novo, destino)) {
        desfazTransacao();
        restauraAnterior();
        return falha(QStringLiteral("Não foi possível criar o pacote da remessa ") + displayPath(ZipFileName) +
                         QStringLiteral(": ") + QLatin1Char('\r') + QStringLiteral("não foi possível gravar na pasta."),
                     FimExecucao::FalhaPacote);
    }
    if (pendentes > 0) {
        try {
            // The commit is the last step that can fail; a failure here puts the old archive back
            // and rolls the flags back.
            c.Commit();
        } catch (const db::DbError &e) {
            desfazTransacao();
            restauraAnterior();
            return falha(QStringLiteral("Não foi possível marcar os registros desta remessa como enviados.") +
                             naoSubstituido,
                         FimExecucao::FalhaMarcacao, e.message());
        }
    }
    // The old archive is deleted only after the commit has succeeded.
    if (haviaAnterior)
        QFile::remove(anterior);
    fim.marcados = pendentes;
    enviadosExecucao_.descarta();
    fim.situacao = FimExecucao::Concluida;
    aviso(QStringLiteral("Arquivos gerados com sucesso."), ui::Icon::Information);
    return fim;
}

void TDmGerar::aplicaEnviados()
{
    // Between attempts the window processes its messages and the thread sleeps 50 ms, so a long
    // lock wait keeps the interface responsive.
    enviadosExecucao_.aplica(DM->Conexao, EsperaEnviadosMs, [] {
        DM_TCE->_ProcessarMensagens();
        QThread::msleep(50);
    });
}

// Ends a run that makes no archive: the flags are committed right away, and a failure is returned
// in fim.falha and fim.textoDoBanco instead of being shown.
FimExecucao TDmGerar::FinalizaSemPacote()
{
    const auto libera = qScopeGuard([this] { liberaEntidade(); });
    FimExecucao fim;
    const qsizetype pendentes = enviadosExecucao_.quantidade();
    // Set to true up front for the early ends, and cleared only after the commit has succeeded.
    fim.naoMarcados = pendentes > 0;
    if (PararProgresso || ExisteErro) {
        DescartaExecucao();
        fim.situacao = PararProgresso ? FimExecucao::Cancelada : FimExecucao::ComErros;
        return fim;
    }
    if (pendentes > 0) {
        db::Connection &c = DM->Conexao;
        auto falha = [&](const QString &texto, const QString &textoDoBanco) {
            // A transaction left open by aplica is rolled back before the rows are discarded; a
            // rollback error is ignored.
            if (c.InTransaction()) {
                try {
                    c.Rollback();
                } catch (const db::DbError &) {
                }
            }
            DescartaExecucao();
            fim.situacao = FimExecucao::FalhaMarcacao;
            fim.falha = texto;
            fim.textoDoBanco = textoDoBanco;
            return fim;
        };
        try {
            aplicaEnviados();
            // With no archive to wait for, the commit follows the marking at once.
            c.Commit();
        } catch (const EEnviadosBloqueados &e) {
            return falha(e.message(), e.textoDoBanco());
        } catch (const db::DbError &e) {
            return falha(QStringLiteral("Não foi possível marcar os registros como enviados."), e.message());
        }
    }
    fim.marcados = pendentes;
    fim.naoMarcados = false;
    enviadosExecucao_.descarta();
    fim.situacao = FimExecucao::Concluida;
    return fim;
}

QString textoInicioExecucao(InicioExecucao inicio, const QString &entidade, const QString &codigo)
{
    // Pronta, Cancelada and FaltaObjeto give an empty text; TextoDoInicio supplies the
    // missing-object text kept at the start.
    switch (inicio) {
    case InicioExecucao::CodigoTCENaoNumerico:
        return textoCodigoTCENaoNumerico(entidade, codigo);
    case InicioExecucao::SemCodigoTCE:
        return QStringLiteral("Entidade não possui Código do Órgão do TCE cadastrado no sistema");
    case InicioExecucao::SemLicitacaoReenvio:
        return QStringLiteral("Não existe licitação configurada para o Tipo de Pacote \"REENVIO DE LICITAÇÃO\" neste mês.");
    case InicioExecucao::OutraEstacao:
        return QStringLiteral("Outra estação está gerando os arquivos ou atualizando as sequências desta entidade "
                              "neste momento.\r\r"
                              "Aguarde a outra estação terminar e gere novamente. Nada foi gerado nem "
                              "marcado como enviado.");
    case InicioExecucao::OutraEstacaoComuns:
        return QStringLiteral("Outra estação está gerando os registros comuns a todas as entidades (leis e atos, "
                              "plano de contas, fontes e planos do orçamento, contas bancárias de credores) neste "
                              "momento.\r\r"
                              "Aguarde a outra estação terminar e gere novamente. Nada foi gerado nem "
                              "marcado como enviado.");
    case InicioExecucao::Pronta:
    case InicioExecucao::Cancelada:
    case InicioExecucao::FaltaObjeto:
        break;
    }
    return QString();
}

QString TDmGerar::TextoDoInicio(InicioExecucao inicio, const QString &entidade) const
{
    // The missing-object text is the one found by IniciaExecucao; every other outcome is built
    // from the entity and the run's code.
    return inicio == InicioExecucao::FaltaObjeto ? faltaObjeto_ : textoInicioExecucao(inicio, entidade, IDPESSOA);
}
