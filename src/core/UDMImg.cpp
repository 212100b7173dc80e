#include "core/UDMImg.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

TDMImg *DMImg = nullptr;

TDMImg::TDMImg()
{
    DMImg = this;
}

TDMImg::~TDMImg()
{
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
    default: c = QColor(90, 90, 90);           // stopped
    }
    QIcon icon;
    for (int size : {16, 24, 26, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(c);
        p.setPen(c.darker());
        p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
        icon.addPixmap(pm);
    }
    return icon;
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
    return s->standardIcon(QStyle::SP_FileIcon);
}

QIcon iconePrograma()
{
    QIcon icon;
    const QColor fundo(24, 86, 150);
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(fundo);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        // A ring standing for the program's initial.
        const qreal borda = size / 4.5;
        p.setPen(QPen(Qt::white, size / 8.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(borda, borda, size - 2 * borda, size - 2 * borda));
        icon.addPixmap(pm);
    }
    return icon;
}
