#pragma once
// The program's visual style: one look for every form without any form
// knowing of it: flat one-pixel edit borders, rounded arrow and push button
// faces, the green tick, rounded group boxes and tabs with an orange band on
// the active one, grid titles with a gradient, the current column's line and
// the index arrow. It is a style of the application, installed once by the
// component the main window holds; controls whose `Tag`, or any of whose
// ancestors' `Tag`, equals the component's SkipTag keep the plain look (the
// main window's group bar and exit button, the striped grids).
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QProxyStyle>

class QPainter;
class TDBGrid;

namespace EvXP {

// The palette, settable by name through TEvXPStyle::ChangeColor.
struct Paleta {
    QColor clEditBorder{117, 157, 195};
    QColor clBtnFaceShadow{227, 227, 219};
    QColor clBtnFaceLight{244, 244, 238};
    QColor clBtnBorder{0, 60, 116};
    QColor clBtnGrayText{161, 161, 146};
    QColor clBtnFaceSilver{205, 204, 223};
    QColor clCheckBorder{28, 81, 128};
    QColor clCheckMark{33, 161, 33};
    QColor clCheckMarkGrayed{115, 193, 114};
    QColor clGroupBoxBorder{172, 168, 153};
    QColor clGroupBoxTitle{40, 77, 166};
    QColor clProgressBorder{104, 104, 104};
    QColor clProgressBackground{255, 255, 255};
    QColor clProgressBar{22, 171, 11};
    QColor clArrowBtnBorder{165, 185, 231};
    QColor clArrowBtnBorderShadow{133, 146, 217};
    QColor clArrowBtnBorderDisable{229, 229, 219};
    QColor clArrowBtnFace{193, 211, 251};
    QColor clArrowBtnFaceLight{210, 234, 254};
    QColor clArrowBtnFaceShadow{147, 172, 242};
    QColor clArrowBtnFaceDisable{237, 237, 230};
    QColor clArrow{77, 100, 133};
    QColor clArrowIndex{100, 161, 201};
    QColor clArrowDisable{201, 201, 194};
    QColor clPageControlBorder{145, 155, 156};
    QColor clPageControlFace{248, 247, 246};
    QColor clPageControlTabBorder{145, 167, 180};
    QColor clStatusBarBorder{149, 147, 133};
    QColor clGridHeaderFace{231, 229, 217};
    QColor clGridHeaderBorder{179, 177, 167};
    QColor clGridHeaderSelected{229, 151, 0};
};
Paleta &paleta();

// first + percent × (second − first) / 100 per channel, truncated.
QColor MergeColor(const QColor &first, const QColor &second, int percent);

// 0 none, 1 ascending, 2 descending: whether the grid's client dataset is
// ordered by the column's field.
int ColumnIndexType(const TDBGrid *grid, int column);

}  // namespace EvXP

class TEvXPStyle : public QObject {
    Q_OBJECT
public:
    // Installs the style on the application, unless it is there already.
    explicit TEvXPStyle(QObject *owner = nullptr);
    ~TEvXPStyle() override;

    bool Active() const { return active_; }
    // Switching it on installs the style; switching it off leaves what was
    // styled as it is.
    void setActive(bool on);
    // Controls whose Tag, or an ancestor's, equals it keep the plain look; 0: none.
    int SkipTag = 0;

    // Sets one colour of the palette by its exact name ("clEditBorder",
    // ...); any other name, and "clArrowIndex", does nothing.
    void ChangeColor(const QString &id, const QColor &color);

    // Whether `w` keeps the plain look under the acting component.
    static bool pulado(const QWidget *w);

private:
    bool active_ = true;
};

// The style itself: the application's style with the palette's painting
// over it; with no component alive it paints as the plain style.
class TEvStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TEvStyle(const QString &base);
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p,
                     const QWidget *w = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w = nullptr) const override;
};
