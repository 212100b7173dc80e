/*
 * Builds the program's icons by painting them at run time instead of loading image files. A local
 * helper paints one square pixmap per requested size and gathers them into a single QIcon; the
 * status pictures and the program icon both use it, while button glyphs come from the application
 * style. Constructing a TDMImg registers it in the global DMImg, and destroying it clears that
 * global only while it still points at the same instance.
 */
#include "core/UDMImg.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <functional>

TDMImg *DMImg = nullptr;

namespace {
// An icon drawn in each of `tamanhos` by `pinta` on a clear square.
QIcon desenha(std::initializer_list<int> tamanhos, const std::function<void(QPainter &, int)> &pinta)
{
    QIcon icon;
    // Each size becomes one pixmap of the icon, so the view draws whichever fits best without
    // scaling a single picture.
    for (int size : tamanhos) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        pinta(p, size);
        // Painting is ended before the pixmap is copied into the icon, so the icon receives the
        // finished drawing.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}
}  // namespace

TDMImg::TDMImg()
{
    DMImg = this;
}

TDMImg::~TDMImg()
{
    // A newer instance that registered itself afterwards keeps its registration.
    if (DMImg == this)
        DMImg = nullptr;
}

QIcon TDMImg::Imagens(int status) const
{
    QColor c;
    switch (status) {
    case 3: c = QColor(30, 120, 220); break;   // being written
    case 4: c = QColor(160, 160, 160); break;  // not selected
    case 0: c = QColor(210, 40, 40); break;    // errors
    case 1: c = QColor(40, 170, 60); break;    // written
    case 2: c = QColor(230, 180, 30); break;   // no records
    // Every other value, -1 included, gets the grey of a stopped file.
    default: c = QColor(90, 90, 90);           // stopped
    }
    return desenha({16, 24, 26, 32, 48}, [&c](QPainter &p, int size) {
        p.setBrush(c);
        p.setPen(c.darker());
        // The 1-pixel inset keeps the outline inside the square: at size 16 the circle spans 1 to
        // 15.
        p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    });
}

QIcon TDMImg::Glyph(const QString &name) const
{
    QStyle *s = QApplication::style();
    if (name == QLatin1String("sair"))
        return s->standardIcon(QStyle::SP_DialogCloseButton);
    if (name == QLatin1String("ok"))
        return s->standardIcon(QStyle::SP_DialogOkButton);
    if (name == QLatin1String("cancelar"))
        return s->standardIcon(QStyle::SP_DialogCancelButton);
    if (name == QLatin1String("pasta"))
        return s->standardIcon(QStyle::SP_DirOpenIcon);
    // Any unknown name falls back to the generic file icon.
    return s->standardIcon(QStyle::SP_FileIcon);
}

QIcon iconePrograma()
{
    return desenha({16, 24, 32, 48, 64}, [](QPainter &p, int size) {
        p.setBrush(QColor(24, 86, 150));
        p.setPen(Qt::NoPen);
        // The corner radius is a sixth of the side, 8 pixels at size 48.
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        // A ring standing for the program's initial.
        const qreal borda = size / 4.5;
        p.setPen(QPen(Qt::white, size / 8.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(borda, borda, size - 2 * borda, size - 2 * borda));
    });
}
