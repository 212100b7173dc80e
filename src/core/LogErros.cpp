/*
 * Keeps the error log of the file generation and prints it. AdicionaLog appends findings to
 * DM_TCE's CdsLogErros dataset and SalvaLogErros writes that dataset to a module's file in the
 * data folder. The menu that PreenchePopLog fills reads a module's file back into the same dataset
 * through MostraLogModulo. When the file has rows, MostraLogModulo groups them with
 * RelLogErros::monta and passes the result to visualizaRelatorio. The default visualizaRelatorio
 * previews pages drawn by imprime through Paginador.
 */
#include "core/LogErros.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/RelAjuda.h"
#include "core/TrataErros.h"
#include "platform/io/Paths.h"
#include "platform/text/LocalClock.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

// One entry per module, in the order the menu shows them; the file names are the ones
// SalvaLogErros callers pass.
const ItemLog kItensLog[9] = {
    {"Tabelas Cadastrais", "ERROLOG_CAD.XML", "das Tabelas Cadastrais."},
    {"Módulo Planejamento e Orçamento", "ERROLOG_PLA.XML", "do Módulo Planejamento e Orçamento."},
    {"Módulo Contábil", "ERROLOG_CON.XML", "do Módulo Contábil."},
    {"Módulo Licitações", "ERROLOG_LIC.XML", "do Módulo Licitações."},
    {"Módulo Tesouraria", "ERROLOG_TES.XML", "do Módulo Tesouraria."},
    {"Módulo Patrimônio", "ERROLOG_PAT.XML", "do Módulo Patrimônio."},
    {"Módulo Obras Públicas", "ERROLOG_OBR.XML", "do Módulo Obras Públicas."},
    {"Módulo Contratos", "ERROLOG_CTR.XML", "do Módulo Contratos."},
    {"Módulo Controle Interno", "ERROLOG_INT.XML", "do Módulo Controle Interno."},
};

void AdicionaLog(const QString &arquivo, int linha, const QString &descricao, const QString &resolver)
{
    // A check may log at every row: the row goes in as one record, its
    // stamp without a question to the time-zone rules.
    const LocalStamp agora = localNow();
    // The values go in by position. monta reads them back by the names ARQUIVO, LINHA, DESCRICAO,
    // RESOLVER, DATA and HORA.
    DM_TCE->CdsLogErros.AppendRecord({arquivo, linha, descricao, resolver, agora.date, agora.time});
}

void SalvaLogErros(const QString &arquivo)
{
    // The same folder and name that MostraLogModulo reads back.
    DM_TCE->CdsLogErros.SaveToFile(nativePath(CaminhoDB(QStringLiteral("D")) + arquivo));
}

// A replaceable hook; the default opens a print preview whose drawing is RelLogErros::imprime.
std::function<void(const RelLogErros &)> visualizaRelatorio = [](const RelLogErros &rel) {
    mostraPrevia(QStringLiteral("RelLogErros"), QStringLiteral("VESPRA - Log de Erros"),
                 [&rel](QPrinter *p) { rel.imprime(p); });
};

void MostraLogModulo(const QString &arquivo, const QString &final)
{
    const QString caminho = nativePath(CaminhoDB(QStringLiteral("D")) + arquivo);
    // The name is matched without regard to case.
    if (!fileExistsNoCase(caminho)) {
        ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Arquivo de Log não Econtrado!"), ui::Icon::Error);
        return;
    }
    TClientDataSet &log = DM_TCE->CdsLogErros;
    // Closing first lets the file replace every row the dataset held, including rows appended but
    // not yet saved.
    log.Close();
    // When the exact spelling is absent, the differently cased name found in the same folder is
    // loaded.
    log.LoadFromFile(QFile::exists(caminho) ? caminho
                                            : findNoCase(QFileInfo(caminho).absolutePath(), QFileInfo(caminho).fileName()));
    log.Open();
    if (!log.IsEmpty()) {
        visualizaRelatorio(RelLogErros::monta(log));
        return;  // the log stays loaded
    }
    ui::messageBox(QStringLiteral("Aviso"),
                   QStringLiteral("Não existe(m) erro(s) para a última geração de arquivos\r") + final,
                   ui::Icon::Information);
    log.Close();
}

void PreenchePopLog(QMenu *menu)
{
    for (const ItemLog &item : kItensLog) {
        // Each action captures its own copies, so every menu item keeps the file and ending of its
        // module. Caption and ending are UTF-8 because they carry accents.
        const QString arquivo = QString::fromLatin1(item.arquivo);
        const QString final = QString::fromUtf8(item.final);
        menu->addAction(QString::fromUtf8(item.caption), menu, [arquivo, final] { MostraLogModulo(arquivo, final); });
    }
}

// ------------------------------------------------------------------ report

RelLogErros RelLogErros::monta(TClientDataSet &log)
{
    RelLogErros rel;
    const CabecalhoCliente c = CabecalhoCliente::le();
    rel.cliente = c.cliente;
    rel.endereco = c.endereco;
    rel.cnpj = c.cnpj;
    rel.logo = c.logo;
    log.First();
    // Only consecutive rows merge into a group. For example, rows A/1, A/1, B/1, A/2 give the
    // files A, B, A, the first holding one record 1.
    while (!log.Eof()) {
        const QString arquivo = log.FieldByName(QStringLiteral("ARQUIVO"))->AsString();
        const int linha = log.FieldByName(QStringLiteral("LINHA"))->AsInteger();
        if (rel.arquivos.empty() || rel.arquivos.back().nome != arquivo)
            rel.arquivos.push_back({arquivo, {}});
        auto &linhas = rel.arquivos.back().linhas;
        if (linhas.empty() || linhas.back().linha != linha)
            linhas.push_back({linha, {}});
        // The description is a group of its own: the same text again for the
        // same record prints once.
        const QString descricao = log.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        auto &achados = linhas.back().achados;
        if (achados.empty() || achados.back().descricao != descricao)
            achados.push_back({descricao, log.FieldByName(QStringLiteral("RESOLVER"))->AsString(),
                               log.FieldByName(QStringLiteral("DATA"))->AsString() + QLatin1Char(' ') +
                                   log.FieldByName(QStringLiteral("HORA"))->AsString()});
        log.Next();
    }
    // Leaves the cursor at the first row for whoever reads the dataset next.
    log.First();
    return rel;
}

namespace {
// Lays out and draws the report page by page on any paged device.
class Paginador {
public:
    Paginador(const RelLogErros &rel, QPagedPaintDevice *dev) : rel_(rel), dev_(dev), p_(dev)
    {
        // The page's printable rectangle in device pixels, so every coordinate below is in pixels
        // counted from the margins.
        const QRect page = dev->pageLayout().paintRectPixels(dev->logicalDpiX());
        width_ = page.width();
        height_ = page.height();
        // At 300 dpi this gives about 11.81 pixels per millimetre, so mm(12) is about 142 pixels.
        unit_ = dev->logicalDpiY() / 25.4;  // pixels per millimetre
    }
    int run(QStringList *datas)
    {
        datas_ = datas;
        // The header shows the row about to be printed, as the page starts.
        if (!rel_.arquivos.empty())
            corrente_ = primeiro(rel_.arquivos.front());
        header();
        for (const auto &arquivo : rel_.arquivos) {
            corrente_ = primeiro(arquivo);
            // 14 mm keeps the grey file bar (7 mm) and the caption line (6 mm) on the same page.
            ensure(mm(14));
            QRectF box(0, y_, width_, mm(7));
            p_.fillRect(box, QColor(220, 220, 220));
            text(QRectF(mm(1), y_, width_, mm(7)), QStringLiteral("Arquivo: ") + arquivo.nome, true);
            y_ += mm(7);
            text(QRectF(0, y_, width_ / 2, mm(5)), QStringLiteral("Descrição do Erro:"), true, Qt::red);
            text(QRectF(width_ / 2, y_, width_ / 2, mm(5)), QStringLiteral("Como Resolver:"), true);
            y_ += mm(6);
            for (const auto &linha : arquivo.linhas) {
                if (!linha.achados.empty())
                    corrente_ = linha.achados.front().dataHora;
                ensure(mm(5));
                text(QRectF(0, y_, width_, mm(5)), QStringLiteral("Linha: ") + QString::number(linha.linha), true);
                y_ += mm(5);
                for (const auto &achado : linha.achados) {
                    corrente_ = achado.dataHora;
                    bloco(achado.descricao, achado.resolver);
                }
            }
        }
        footer();
        return pages_;
    }

private:
    double mm(double v) const { return v * unit_; }

    static QString primeiro(const RelLogErros::Arquivo &a)
    {
        // A file with no records, or a first record with no findings, gives an empty stamp.
        return a.linhas.empty() || a.linhas.front().achados.empty() ? QString() : a.linhas.front().achados.front().dataHora;
    }

    void text(const QRectF &r, const QString &t, bool bold, QColor color = Qt::black)
    {
        QFont f = p_.font();
        f.setBold(bold);
        p_.setFont(f);
        p_.setPen(color);
        p_.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, t);
    }

    // A memo that grows with its text and wraps anywhere.
    std::unique_ptr<QTextDocument> memo(const QString &t, double w)
    {
        auto doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(p_.font());
        QTextOption opt(Qt::AlignJustify);
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc->setDefaultTextOption(opt);
        doc->setPlainText(t);
        doc->setTextWidth(w);
        return doc;
    }

    void draw(QTextDocument &doc, double x, QColor color)
    {
        p_.save();
        p_.translate(x, y_);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, color);
        doc.documentLayout()->draw(&p_, ctx);
        p_.restore();
    }

    // The description and the resolution share the line in two columns, each half the page minus 2
    // mm. The block is as tall as the taller text plus 2 mm.
    void bloco(const QString &descricao, const QString &resolver)
    {
        QFont f = p_.font();
        f.setBold(false);
        p_.setFont(f);
        auto d = memo(descricao, width_ / 2 - mm(2));
        auto r = memo(resolver, width_ / 2 - mm(2));
        const double h = std::max(d->size().height(), r->size().height()) + mm(2);
        // The break comes before drawing, so a block that fits on a page is never split between
        // two pages.
        ensure(h);
        draw(*d, 0, Qt::red);
        draw(*r, width_ / 2, Qt::black);
        y_ += h;
        QPen pen(Qt::black, 1, Qt::DotLine);
        p_.setPen(pen);
        p_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        y_ += mm(1);
    }

    void ensure(double h)
    {
        // The bottom 12 mm stay free for the footer, drawn 8 mm above the page's end. On A4 with
        // these margins the usable height is about 284.3 mm, so a break comes when y + h passes
        // about 272.3 mm.
        if (y_ + h <= height_ - mm(12))
            return;
        footer();
        dev_->newPage();
        header();
    }

    void header()
    {
        // Counts the page here, so the number drawn and the count run returns agree.
        ++pages_;
        y_ = 0;
        double x = 0;
        if (!rel_.logo.isEmpty()) {
            const QImage img = QImage::fromData(rel_.logo);
            if (!img.isNull()) {
                p_.drawImage(QRectF(0, 0, mm(20), mm(20)), img);
                // With a logo, the text columns start 22 mm in, beside the 20 mm square picture.
                x = mm(22);
            }
        }
        text(QRectF(x, 0, width_ - x, mm(6)), rel_.cliente, true);
        text(QRectF(x, mm(6), width_ - x, mm(5)), rel_.endereco, false);
        text(QRectF(x, mm(11), width_ - x, mm(5)), QStringLiteral("CNPJ:") + rel_.cnpj, false);
        text(QRectF(width_ - mm(40), 0, mm(40), mm(6)), QStringLiteral("Página:") + QString::number(pages_), false);
        text(QRectF(x, mm(16), width_ - x, mm(6)), QStringLiteral("VESPRA - Log de Erros"), true);
        text(QRectF(x, mm(22), width_ - x, mm(5)), QStringLiteral("DATA/HORA DA GERAÇÃO: ") + corrente_, true);
        // One stamp per page, in page order, for callers that want to know what each header
        // showed.
        if (datas_)
            datas_->append(corrente_);
        // Content starts below the six header lines.
        y_ = mm(30);
    }

    void footer()
    {
        // The footer carries the clock at printing, read again for each page, unlike the header's
        // stamp taken from the log rows.
        const QDateTime agora = QDateTime::currentDateTime();
        text(QRectF(0, height_ - mm(8), width_ / 2, mm(6)), QStringLiteral("Orvandel - remessas ao VESPRA"), false);
        text(QRectF(width_ / 2, height_ - mm(8), width_ / 2, mm(6)),
             QStringLiteral("Data: ") + agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   Hora: ") +
                 agora.toString(QStringLiteral("HH:mm:ss")),
             false);
    }

    const RelLogErros &rel_;
    QPagedPaintDevice *dev_;
    QPainter p_;
    double width_ = 0, height_ = 0, unit_ = 1, y_ = 0;
    int pages_ = 0;
    QString corrente_;  // date and time of the row being printed
    QStringList *datas_ = nullptr;
};
}  // namespace

int RelLogErros::imprime(QPagedPaintDevice *device, QStringList *datasPorPagina) const
{
    // Set before the Paginador is built, since its constructor sizes the page from this layout.
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                                      QPageLayout::Millimeter));
    Paginador p(*this, device);
    return p.run(datasPorPagina);
}
