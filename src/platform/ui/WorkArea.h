#pragma once
// Windows that fit the screen they open on. The common municipal laptop has
// a 1366x768 screen, less its taskbar: a dialog taller than that hides its
// buttons below the screen's edge. A dialog with many options puts them in a
// FittingScrollArea and opens through fitToWorkArea.
#include <QScrollArea>

class QWidget;

namespace ui {

// What a window frame and title bar take around a window, at the most: the
// work area less this is what a window's own size may take.
inline constexpr int kFrameWidth = 16;
inline constexpr int kFrameHeight = 48;

// A scroll area that asks for its whole content, so that a dialog opens as
// large as it needs where the screen allows, and shrinks to a few lines
// (showing its scroll bar) where it does not.
class FittingScrollArea : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Sizes a window to what its layout asks for, within the work area of its
// screen (less the room of a frame); it never goes below its minimum.
void fitToWorkArea(QWidget *window);

// The size a window may take on its screen: the work area less a frame.
QSize workAreaFor(const QWidget *window);

}  // namespace ui
