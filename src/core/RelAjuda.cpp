/*
 * Reads the client's name, address, tax number and logo for page headers, opens a print preview
 * around a drawing callback, and lays out the help page. The header comes from two datasets of the
 * data module: the client row and a separate logo dataset. mostraPrevia owns the printer and the
 * modal dialog, and the dialog calls the drawing callback whenever it needs pages. visualizaAjuda
 * is the default way a RelAjuda reaches that preview. RelAjuda::imprime draws the header on each
 * page, wraps the text lines, moves to a new page when they run out of room, and writes the date
 * and time at the foot.
 */
#include "core/RelAjuda.h"

#include "core/BaseDados_TCE.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

CabecalhoCliente CabecalhoCliente::le()
{
    // Every field stays empty until it is read. If an exception is thrown partway through, the
    // header keeps whatever was filled before it.
    CabecalhoCliente c;
    if (!DM_TCE)
        return c;
    try {
        TClientDataSet &cli = DM_TCE->CdsCliente;
        if (!cli.Active())
            cli.Open();
        if (!cli.IsEmpty()) {
            c.cliente = cli.FieldByName(QStringLiteral("CLNT1"))->AsString();
            c.endereco = cli.FieldByName(QStringLiteral("ENDERE"))->AsString();
            c.cnpj = cli.FieldByName(QStringLiteral("CGC"))->AsString();
        }
        TClientDataSet &logo = DM_TCE->CdsLogo;
        // The logo dataset is closed and opened again on each call instead of being reused while
        // open, and it is closed again once the picture is read.
        logo.Close();
        logo.Open();
        if (!logo.IsEmpty())
            c.logo = logo.FieldByName(QStringLiteral("LOGO"))->AsBytes();
        logo.Close();
    } catch (const std::exception &) {
        // A page without the client's header is still the page.
    }
    return c;
}

void mostraPrevia(const QString &objeto, const QString &titulo, const std::function<void(QPrinter *)> &desenha)
{
    // The printer lives only for this call. It is valid while exec() blocks, which is also the
    // only time desenha can be called with it.
    QPrinter printer(QPrinter::HighResolution);
    // These are the same A4 portrait page and 6.35 mm margins that RelAjuda::imprime sets, so its
    // own drawing matches the page the preview shows.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setObjectName(objeto);
    preview.setWindowTitle(titulo);
    preview.setWindowFlags(preview.windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The preview's own bar ends with a way out, also where the window has
    // no title bar of its own.
    if (auto *barra = preview.findChild<QToolBar *>()) {
        barra->addSeparator();
        QAction *fechar = barra->addAction(QStringLiteral("Fechar"));
        fechar->setObjectName(QStringLiteral("AcFechar"));
        fechar->setToolTip(QStringLiteral("Fechar a visualização"));
        // Fechar rejects the dialog, which is the same as closing the window, so exec() returns
        // and the printer is freed.
        QObject::connect(fechar, &QAction::triggered, &preview, &QDialog::reject);
    }
    ui::maximize(&preview);
    // A zoom factor of 0.8 gives the 80 % view described in the header.
    if (auto *pagina = preview.findChild<QPrintPreviewWidget *>())
        pagina->setZoomFactor(0.8);
    // This is connected before exec(), because the preview asks for its pages as soon as it is
    // shown.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, desenha);
    preview.exec();
}

// rel is captured by reference. That works because mostraPrevia does not return until the preview
// is closed.
std::function<void(const RelAjuda &)> visualizaAjuda = [](const RelAjuda &rel) {
    mostraPrevia(QStringLiteral("RelAjuda"), QStringLiteral("VESPRA - ") + rel.LblForm,
                 [&rel](QPrinter *p) { rel.imprime(p); });
};

int RelAjuda::imprime(QPagedPaintDevice *device) const
{
    // The layout is set again here because imprime also draws on paged devices that did not come
    // from mostraPrevia.
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    QPainter p(device);
    const QRect pagina = device->pageLayout().paintRectPixels(device->logicalDpiX());
    const double w = pagina.width(), h = pagina.height();
    // Pixels per millimetre. For example, at 600 dpi one millimetre is 600 / 25.4 ≈ 23.6 pixels,
    // and every position below is a multiple of it.
    const double mm = device->logicalDpiY() / 25.4;
    int paginas = 0;
    double y = 0;
    // This changes the painter's font itself, so the bold setting stays in effect for later
    // drawing until it is set again.
    auto texto = [&](const QRectF &r, const QString &t, bool negrito, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
        QFont f = p.font();
        f.setBold(negrito);
        p.setFont(f);
        p.drawText(r, flags, t);
    };
    auto rodape = [&] {
        const QDateTime agora = QDateTime::currentDateTime();
        // The footer band runs from 8 mm to 2 mm above the bottom. The clock is read for every
        // page, so the pages of one printout can show different seconds.
        texto(QRectF(0, h - 8 * mm, w, 6 * mm),
              QStringLiteral("Data: ") + agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   Hora: ") +
                  agora.toString(QStringLiteral("HH:mm:ss")),
              false, Qt::AlignRight | Qt::AlignVCenter);
    };
    // The page count goes up here, so the number printed on each page and the value returned both
    // come from how often the header is drawn.
    auto cabecalhoPagina = [&] {
        ++paginas;
        double x = 0;
        if (!cabecalho.logo.isEmpty()) {
            const QImage img = QImage::fromData(cabecalho.logo);
            if (!img.isNull()) {
                p.drawImage(QRectF(0, 0, 20 * mm, 20 * mm), img);
                // The text is moved 22 mm right only when the logo bytes decode into an image.
                // Otherwise the header text starts at the left edge.
                x = 22 * mm;
            }
        }
        texto(QRectF(x, 0, w - x, 6 * mm), cabecalho.cliente, true);
        texto(QRectF(x, 6 * mm, w - x, 5 * mm), cabecalho.endereco, false);
        texto(QRectF(x, 11 * mm, w - x, 5 * mm), QStringLiteral("CNPJ:") + cabecalho.cnpj, false);
        texto(QRectF(w - 40 * mm, 0, 40 * mm, 6 * mm), QStringLiteral("Página:") + QString::number(paginas), false);
        texto(QRectF(x, 16 * mm, w - x, 6 * mm), QStringLiteral("VESPRA"), true);
        texto(QRectF(0, 23 * mm, w, 6 * mm), LblForm, true);
        // The body starts at 31 mm, just under the title line that ends at 29 mm.
        y = 31 * mm;
    };
    cabecalhoPagina();
    QFont normal = p.font();
    normal.setBold(false);
    p.setFont(normal);
    // Each line grows with its text; a line that does not fit goes on the
    // next page.
    for (const QString &linha : LblMemo + LblImportante) {
        // An empty line is measured as a single space, so a blank line still takes up one line of
        // height.
        const QRectF caixa = p.boundingRect(QRectF(0, 0, w, h), Qt::TextWordWrap, linha.isEmpty() ? QStringLiteral(" ") : linha);
        // The limit of h − 12 mm keeps the body above the footer band. On A4 with these margins, h
        // is about 284 mm, so the body can use roughly 31 mm to 272 mm.
        if (y + caixa.height() > h - 12 * mm) {
            rodape();
            device->newPage();
            cabecalhoPagina();
            // The header left the font bold, so the normal font is set back before the next body
            // line.
            p.setFont(normal);
        }
        p.drawText(QRectF(0, y, w, caixa.height()), Qt::TextWordWrap, linha);
        y += caixa.height();
    }
    rodape();
    // This is at least 1, because the first header is always drawn.
    return paginas;
}
