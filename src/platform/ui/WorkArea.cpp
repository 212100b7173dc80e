/*
 * Sizes windows to the available area of their screen. FittingScrollArea reports its content's
 * full size as its hint, and a minimum only a few lines high. fitToWorkArea then clamps a window's
 * hint between that minimum and the limit from workAreaFor.
 */
#include "platform/ui/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace ui {

FittingScrollArea::FittingScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QSize FittingScrollArea::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return widget()->sizeHint() + QSize(f, f);
}

QSize FittingScrollArea::minimumSizeHint() const
{
    if (!widget())
        return QScrollArea::minimumSizeHint();
    // As wide as the content, so that only the vertical bar is ever needed,
    // and a few lines high.
    const int f = 2 * frameWidth();
    const int barra = verticalScrollBar()->sizeHint().width();
    // Worked example: with a content minimum width of 300 and a bar 17 wide, the width is 317 plus
    // the frame.
    return QSize(widget()->minimumSizeHint().width() + f + barra, 4 * fontMetrics().height() + f);
}

QSize workAreaFor(const QWidget *window)
{
    QScreen *tela = window ? window->screen() : nullptr;
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return tela->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
}

void fitToWorkArea(QWidget *window)
{
    const QSize cabe = workAreaFor(window);
    // The minimum wins over the screen. A hint of 800x900 in a 1350x680 area, with a 400x300
    // minimum, gives 800x680.
    QSize s = window->sizeHint().boundedTo(cabe).expandedTo(window->minimumSizeHint());
    window->resize(s);
}

}  // namespace ui
