/*
 * Shows a frameless, always-on-top wait window with a drawn hourglass, two lines of text and a
 * progress bar, and drives it through text commands. Progresso creates the window on "CRIAR" and
 * deletes it on "DESTRUIR". It passes "ZERAR", "TOTAL" and "INC" on to zera, total and avanca, and
 * ProgressoContagem maps its own commands onto Progresso. The bar is a busy indicator until total
 * gives it a range. From then on avanca counts parts in pendentes_ and sets the bar only when its
 * fill would move, and total folds that count into the bar before the range changes.
 */
#include "core/Aguarde.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

// Empty until a caller stores a window in it; as a QPointer it empties itself when that window is
// deleted.
QPointer<TFrmAguarde> FrmAguarde;

namespace {
// The hourglass, drawn: a glyph of the font would show as an empty box
// where the font lacks it.
QImage desenhaAmpulheta(int lado)
{
    // Premultiplied ARGB filled transparent, so the window's gradient shows around the strokes.
    QImage pm(lado, lado, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates scale with lado; for 48 the margin m is 9.6, the glass width w 28.8, the top
    // 5.76, the base 42.24, the centre 24 and the pen 3 pixels wide.
    const qreal m = lado * 0.2, w = lado - 2 * m, topo = lado * 0.12, base = lado * 0.88, meio = lado / 2.0;
    p.setPen(QPen(Qt::white, lado / 16.0));
    p.setBrush(Qt::NoBrush);
    // The glass: two triangles meeting at the neck.
    const QPointF vidro[] = {{m, topo}, {m + w, topo}, {meio + lado * 0.03, meio}, {m + w, base},
                             {m, base},  {meio - lado * 0.03, meio}};
    p.drawPolygon(vidro, 6);
    // The sand: what is left above, the heap below.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 80));
    // The apex of the upper heap sits a fixed 2 pixels above the neck and the lower heap's base 2
    // pixels above the bottom bar; these offsets do not scale with lado.
    const QPointF cima[] = {{m + w * 0.2, topo + lado * 0.12}, {m + w * 0.8, topo + lado * 0.12}, {meio, meio - 2}};
    p.drawPolygon(cima, 3);
    const QPointF baixo[] = {{m + w * 0.12, base - 2}, {m + w * 0.88, base - 2}, {meio, base - lado * 0.2}};
    p.drawPolygon(baixo, 3);
    // The frame's two bars.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(m - lado * 0.06, topo - lado * 0.06, w + lado * 0.12, lado * 0.06));
    p.drawRect(QRectF(m - lado * 0.06, base, w + lado * 0.12, lado * 0.06));
    return pm;
}

// Drawn once: a run opens the window for each of its files.
QPixmap ampulheta()
{
    // The static is initialised on the first call alone; later calls only convert the stored image
    // to a pixmap, 48 pixels square to match the label.
    static const QImage desenho = desenhaAmpulheta(48);
    return QPixmap::fromImage(desenho);
}
}  // namespace

// A top-level window even when it has an owner, with no title bar and kept above other windows;
// its paintEvent draws the background.
TFrmAguarde::TFrmAguarde(QWidget *owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmAguarde"));
    ui::markProgressWindow(this);
    setWindowTitle(QStringLiteral("Aguarde...."));
    setFixedSize(682, 99);
    // 235 of 255, about 92 percent opaque.
    setWindowOpacity(235.0 / 255.0);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 6);
    auto *top = new QHBoxLayout;
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Ampulheta"));
    picture->setFixedSize(48, 48);
    picture->setPixmap(ampulheta());
    top->addWidget(picture);
    auto *texts = new QVBoxLayout;
    LblAviso = new QLabel(QStringLiteral("  Aguarde..."), this);
    LblAviso->setObjectName(QStringLiteral("LblAviso"));
    LblAviso->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14px;"));
    lblTitulo = new QLabel(QStringLiteral("  Aguarde..."), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    texts->addWidget(LblAviso);
    texts->addWidget(lblTitulo);
    top->addLayout(texts, 1);
    outer->addLayout(top);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: white;"));
    outer->addWidget(line);
    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("progresso"));
    progresso->setFixedHeight(11);
    progresso->setTextVisible(false);
    // A range of 0 to 0 shows Qt's busy indicator until total sets a range, and avanca ignores
    // steps while the maximum is 0.
    progresso->setRange(0, 0);
    progresso->setValue(0);
    progresso->setStyleSheet(QStringLiteral(
        "QProgressBar { background: black; border: none; } QProgressBar::chunk { background: qlineargradient(x1:0, "
        "y1:0, x2:1, y2:0, stop:0 black, stop:1 lime); }"));
    outer->addWidget(progresso);
}

// Fills the whole window with a horizontal gradient, black at the left edge and teal at the right,
// under the white texts and line.
void TFrmAguarde::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, Qt::black);
    g.setColorAt(1, QColor(0, 128, 128));
    p.fillRect(rect(), g);
}

void TFrmAguarde::zera()
{
    // Pending parts are dropped, not folded into the bar, so passos() reads 0 afterwards.
    pendentes_ = 0;
    progresso->setValue(0);
}

void TFrmAguarde::total(int partes)
{
    // Parts counted but not yet shown go into the bar first, so passos() keeps its count across
    // the new range.
    if (pendentes_) {
        progresso->setValue(passos());
        pendentes_ = 0;
    }
    progresso->setRange(0, partes);
}

void TFrmAguarde::avanca()
{
    // Nothing is counted while the bar is busy or once passos() reaches the total, so the count
    // never passes the maximum.
    const int maximo = progresso->maximum();
    const int agora = passos();
    if (maximo <= 0 || agora >= maximo)
        return;
    const int mostrado = progresso->value();
    // The bar's fill in pixels for a number of parts (none before the first).
    const qint64 largura = std::max(1, progresso->width());
    // value() is -1 after a reset, mapped to -1 so it never equals a real fill. Example with width
    // 660 and total 1000: parts 0 and 1 both map to pixel 0, so the first call only counts; at
    // agora 1, part 2 maps to pixel 1 and the bar is set to 2.
    auto pixel = [&](int v) { return v < 0 ? qint64(-1) : qint64(v) * largura / maximo; };
    // The last part is always set, so the bar ends full even when its final pixel was already
    // reached.
    if (agora + 1 == maximo || pixel(agora + 1) != pixel(mostrado)) {
        progresso->setValue(agora + 1);
        pendentes_ = 0;
    } else {
        ++pendentes_;
    }
}

void Progresso(QPointer<TFrmAguarde> &janela, QWidget *owner, const QString &comando, const QString &aviso,
               const QString &titulo, int qtde)
{
    if (comando == QLatin1String("CRIAR")) {
        if (!janela) {
            // A window is created only when the pointer is empty; a repeated "CRIAR" reuses it and
            // just updates the texts.
            janela = new TFrmAguarde(owner);
            // When the user closes the window it is deleted and the QPointer empties, so commands
            // other than "CRIAR" then do nothing.
            janela->setAttribute(Qt::WA_DeleteOnClose);
            // Centred on the primary screen only at creation; with no screen it stays where Qt
            // placed it.
            if (QScreen *screen = QGuiApplication::primaryScreen())
                janela->move(screen->geometry().center() - janela->rect().center());
        }
        janela->show();
        janela->LblAviso->setText(aviso);
        janela->lblTitulo->setText(titulo);
        // repaint paints at once instead of queuing, so the texts show while the run keeps the
        // event loop busy.
        janela->repaint();
    } else if (comando == QLatin1String("DESTRUIR")) {
        if (janela) {
            TFrmAguarde *w = janela;
            // The pointer is emptied before the window closes, and the window is deleted here
            // rather than left to the deferred deletion that close schedules.
            janela = nullptr;
            w->close();
            delete w;
        }
    } else if (!janela) {
        return;
    } else if (comando == QLatin1String("ZERAR")) {
        janela->zera();
    } else if (comando == QLatin1String("TOTAL")) {
        janela->total(qtde);
    } else if (comando == QLatin1String("INC")) {
        janela->avanca();
    }
}

void ProgressoContagem(QPointer<TFrmAguarde> &janela, QWidget *owner, const QString &comando, int qtde,
                       const QString &aviso, const QString &titulo)
{
    if (comando == QLatin1String("CRIAR")) {
        // Two steps: create and show the window, then give the bar qtde parts.
        Progresso(janela, owner, comando, aviso, titulo, 0);
        Progresso(janela, owner, QStringLiteral("TOTAL"), aviso, titulo, qtde);
    } else if (comando == QLatin1String("INCREMENTA")) {
        // qtde is ignored here; each "INCREMENTA" is one avanca.
        Progresso(janela, owner, QStringLiteral("INC"), aviso, titulo, 0);
    } else if (comando == QLatin1String("DESTRUIR")) {
        Progresso(janela, owner, comando, aviso, titulo, 0);
    }
}
