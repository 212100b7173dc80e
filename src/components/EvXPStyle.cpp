/*
 * Paints the program's look through a proxy style installed on the whole application. The
 * TEvXPStyle constructor records itself as the acting component in a static guarded pointer and
 * installs a TEvStyle over the current style. Each TEvStyle draw method first asks pulado whether
 * the widget is exempt, and sends exempt widgets to the base style; once no component is alive,
 * every widget is exempt. Colours come from the shared Paleta, which ChangeColor edits by name
 * before asking every widget to repaint. The fixed two-ring Borda tables add the highlights, and
 * the helpers in the anonymous namespace are shared by the primitive, control and complex-control
 * cases.
 */
#include "components/EvXPStyle.h"

#include "platform/ui/DataControls.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <array>

namespace EvXP {

// One palette for the whole program, built on first use. Every draw call reads it and ChangeColor
// writes it, so a change shows at each control's next paint.
Paleta &paleta()
{
    static Paleta p;
    return p;
}

QColor MergeColor(const QColor &first, const QColor &second, int percent)
{
    // Integer arithmetic per channel, truncated toward zero. For example, red 200 toward 100 at 40
    // gives 200 + 40 × (−100) / 100 = 160. Percent 0 gives first and 100 gives second. The result
    // is built opaque, whatever the inputs' alpha.
    auto canal = [percent](int a, int b) { return a + percent * (b - a) / 100; };
    return QColor(canal(first.red(), second.red()), canal(first.green(), second.green()),
                  canal(first.blue(), second.blue()));
}

int ColumnIndexType(const TDBGrid *grid, int column)
{
    // Our client dataset orders by its index field names; a grid shows the
    // arrow in the column of the one field it is ordered by.
    const TClientDataSet *ds = grid ? grid->DataSource() : nullptr;
    // Yields 0 when there is no grid, no data source, an inactive dataset or no field for the
    // column.
    const TField *f = ds && ds->Active() ? grid->Model()->fieldOf(column) : nullptr;
    if (!f)
        return 0;
    // The whole trimmed index string must equal the one field name, ignoring case: " nome "
    // matches field "NOME". A list of several fields never matches.
    return ds->IndexFieldNames().trimmed().compare(f->FieldName(), Qt::CaseInsensitive) == 0 ? 1 : 0;
}

}  // namespace EvXP

using namespace EvXP;

// ------------------------------------------------------------ component

namespace {
QPointer<TEvXPStyle> &componente()
{
    // Guarded pointer: it becomes null when the component is destroyed, so pulado never reaches a
    // dead object. Each new instance replaces the previous one.
    static QPointer<TEvXPStyle> c;
    return c;
}

void repinta()
{
    // update() only schedules a repaint, so a burst of colour changes costs one paint per widget.
    for (QWidget *w : QApplication::allWidgets())
        w->update();
}
}  // namespace

TEvXPStyle::TEvXPStyle(QObject *owner) : QObject(owner)
{
    // The newest instance becomes the acting one even if an older one is still alive.
    componente() = this;
    setActive(true);
}

TEvXPStyle::~TEvXPStyle()
{
    // The style stays installed and paints the plain look from now on.
    if (componente() == this) {
        componente() = nullptr;
        // Only the acting instance clears the pointer and repaints. An older, replaced instance
        // leaves the newer one in charge.
        repinta();
    }
}

void TEvXPStyle::setActive(bool on)
{
    active_ = on;
    // The check keeps a second component from stacking a proxy on a proxy. The base is rebuilt
    // from the current style's name, and the application takes ownership of the new style.
    if (on && !qobject_cast<TEvStyle *>(QApplication::style()))
        QApplication::setStyle(new TEvStyle(QApplication::style()->name()));
}

bool TEvXPStyle::pulado(const QWidget *w)
{
    const TEvXPStyle *c = componente();
    // A null widget also counts as exempt, so elements drawn without a widget always get the plain
    // look.
    if (!c || !w)
        return true;
    // With SkipTag 0 the ancestor walk is skipped and everything is styled.
    if (c->SkipTag == 0)
        return false;
    // Checks w, then each parent up to the top window. For example, with SkipTag 7, a grid inside
    // a panel tagged 7 is exempt. A Tag that is missing or not numeric never matches, because
    // SkipTag is non-zero here.
    for (const QWidget *x = w; x; x = x->parentWidget()) {
        const QVariant tag = x->property("Tag");
        if (tag.isValid() && tag.toInt() == c->SkipTag)
            return true;
    }
    return false;
}

void TEvXPStyle::ChangeColor(const QString &id, const QColor &color)
{
    // Maps each settable name to a pointer to the Paleta member it sets. clArrowIndex has no
    // entry.
    static const std::pair<const char *, QColor Paleta::*> nomes[] = {
        {"clEditBorder", &Paleta::clEditBorder},
        {"clBtnFaceShadow", &Paleta::clBtnFaceShadow},
        {"clBtnFaceLight", &Paleta::clBtnFaceLight},
        {"clBtnBorder", &Paleta::clBtnBorder},
        {"clBtnGrayText", &Paleta::clBtnGrayText},
        {"clBtnFaceSilver", &Paleta::clBtnFaceSilver},
        {"clCheckBorder", &Paleta::clCheckBorder},
        {"clCheckMark", &Paleta::clCheckMark},
        {"clCheckMarkGrayed", &Paleta::clCheckMarkGrayed},
        {"clGroupBoxBorder", &Paleta::clGroupBoxBorder},
        {"clGroupBoxTitle", &Paleta::clGroupBoxTitle},
        {"clProgressBorder", &Paleta::clProgressBorder},
        {"clProgressBackground", &Paleta::clProgressBackground},
        {"clProgressBar", &Paleta::clProgressBar},
        {"clArrowBtnBorder", &Paleta::clArrowBtnBorder},
        {"clArrowBtnBorderShadow", &Paleta::clArrowBtnBorderShadow},
        {"clArrowBtnBorderDisable", &Paleta::clArrowBtnBorderDisable},
        {"clArrowBtnFace", &Paleta::clArrowBtnFace},
        {"clArrowBtnFaceLight", &Paleta::clArrowBtnFaceLight},
        {"clArrowBtnFaceShadow", &Paleta::clArrowBtnFaceShadow},
        {"clArrowBtnFaceDisable", &Paleta::clArrowBtnFaceDisable},
        {"clArrow", &Paleta::clArrow},
        {"clArrowDisable", &Paleta::clArrowDisable},
        {"clPageControlBorder", &Paleta::clPageControlBorder},
        {"clPageControlFace", &Paleta::clPageControlFace},
        {"clPageControlTabBorder", &Paleta::clPageControlTabBorder},
        {"clStatusBarBorder", &Paleta::clStatusBarBorder},
        {"clGridHeaderFace", &Paleta::clGridHeaderFace},
        {"clGridHeaderBorder", &Paleta::clGridHeaderBorder},
        {"clGridHeaderSelected", &Paleta::clGridHeaderSelected},
    };
    // The match is exact and case-sensitive. An unknown name changes nothing and repaints nothing.
    for (const auto &[nome, cor] : nomes)
        if (id == QLatin1String(nome)) {
            paleta().*cor = color;
            repinta();
            return;
        }
}

// ------------------------------------------------------------- painting

namespace {

using Borda = std::array<QColor, 4>;  // outer top-left, inner top-left, outer bottom-right, inner bottom-right
// Fixed ring colours, in the order of the Borda alias. They live outside Paleta, so ChangeColor
// cannot alter them.
const Borda claBorderBlue{QColor(188, 212, 246), QColor(188, 212, 246), QColor(105, 130, 238), QColor(157, 187, 235)};
const Borda claBorderOrange{QColor(254, 221, 149), QColor(253, 216, 137), QColor(229, 151, 0), QColor(249, 183, 59)};
const Borda claBorderGray{QColor(255, 255, 255), QColor(245, 245, 234), QColor(213, 208, 196), QColor(226, 223, 214)};
const Borda claBorderGrayCheck{QColor(226, 223, 214), QColor(240, 240, 234), QColor(245, 245, 234),
                               QColor(245, 245, 234)};
const Borda claArrowBtnBorder{QColor(201, 216, 252), QColor(201, 216, 252), QColor(178, 205, 251),
                              QColor(182, 209, 251)};
const Borda claArrowBtnBorderLight{QColor(221, 240, 254), QColor(220, 237, 253), QColor(194, 226, 252),
                                   QColor(196, 232, 254)};
const Borda claArrowBtnBorderShadow{QColor(124, 164, 240), QColor(131, 166, 244), QColor(162, 178, 238),
                                    QColor(151, 167, 238)};
const Borda claArrowBtnBorderDisable{QColor(241, 241, 236), QColor(240, 240, 234), QColor(235, 235, 227),
                                     QColor(236, 236, 228)};
// The tick colour starts equal to clCheckMark, but changing clCheckMark does not change the tick.
const QColor VerdeTick(33, 161, 33);

bool estilizado(const QWidget *w)
{
    return !TEvXPStyle::pulado(w);
}

QColor janela()
{
    // The application palette's base colour, not the widget's own, is what highlights blend
    // toward.
    return QApplication::palette().color(QPalette::Base);
}

// A one-pixel frame inside `r`.
void moldura(QPainter *p, const QRect &r, const QColor &c)
{
    p->setPen(c);
    p->setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen covers width+1 pixels, so shrinking by one keeps the outline
    // on r's edge pixels: a 10×10 r is drawn as a 9×9 rect and fills columns 0 to 9.
    p->drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawButtonBorder(QPainter *p, const QRect &r, const Borda &b)
{
    // Top-left strokes go first, so the top-right and bottom-left corner pixels end in the
    // bottom-right colour.
    auto quadro = [p](const QRect &q, const QColor &tl, const QColor &br) {
        p->setPen(tl);
        p->drawLine(q.left(), q.bottom(), q.left(), q.top());
        p->drawLine(q.left(), q.top(), q.right(), q.top());
        p->setPen(br);
        p->drawLine(q.right(), q.top(), q.right(), q.bottom());
        p->drawLine(q.right(), q.bottom(), q.left(), q.bottom());
    };
    quadro(r, b[0], b[2]);
    // Outer ring uses b[0] and b[2]; the ring one pixel in uses b[1] and b[3].
    quadro(r.adjusted(1, 1, -1, -1), b[1], b[3]);
}

void gradienteVertical(QPainter *p, const QRect &r, const QColor &de, const QColor &para)
{
    // The gradient runs from the top edge to the bottom edge and is constant across the width.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, de);
    g.setColorAt(1, para);
    p->fillRect(r, g);
}

void arredondado(QPainter *p, const QRect &r, const QColor &contorno, const QBrush &face, qreal raio)
{
    // The save/restore pair keeps pen, brush and render-hint changes from leaking to the caller.
    // Antialiasing is off so the outline stays crisp single pixels.
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(contorno);
    p->setBrush(face);
    p->drawRoundedRect(QRectF(r).adjusted(0, 0, -1, -1), raio, raio);
    p->restore();
}

// A chevron three strokes thick; 0 down, 1 up, 2 right, 3 left.
void DrawArrow(QPainter *p, const QRect &r, int direcao, int estilo, const QColor &cor)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(cor);
    const QPoint c = r.center();
    // h is the half-width: estilo 1 gives h 3, so the chevron spans from centre − 3 to centre + 3.
    // The three passes, at offsets −1, 0 and +1, shift the V by a pixel each to make it three
    // strokes thick.
    const int h = estilo + 2;
    for (int i = 0; i < 3; ++i) {
        const int o = i - 1;
        switch (direcao) {
        case 0:
            p->drawLine(c.x() - h, c.y() - h / 2 + o, c.x(), c.y() + h / 2 + o + 1);
            p->drawLine(c.x(), c.y() + h / 2 + o + 1, c.x() + h, c.y() - h / 2 + o);
            break;
        case 1:
            p->drawLine(c.x() - h, c.y() + h / 2 + o, c.x(), c.y() - h / 2 + o - 1);
            p->drawLine(c.x(), c.y() - h / 2 + o - 1, c.x() + h, c.y() + h / 2 + o);
            break;
        case 2:
            p->drawLine(c.x() - h / 2 + o, c.y() - h, c.x() + h / 2 + o + 1, c.y());
            p->drawLine(c.x() + h / 2 + o + 1, c.y(), c.x() - h / 2 + o, c.y() + h);
            break;
        // Any direction other than 0, 1 or 2 draws the left-pointing chevron.
        default:
            p->drawLine(c.x() + h / 2 + o, c.y() - h, c.x() - h / 2 + o - 1, c.y());
            p->drawLine(c.x() - h / 2 + o - 1, c.y(), c.x() + h / 2 + o, c.y() + h);
            break;
        }
    }
    p->restore();
}

void DrawArrowButton(QPainter *p, const QRect &r, bool enabled, bool over, bool pressed, int direcao, int estilo)
{
    const Paleta &c = paleta();
    // Precedence is disabled, then pressed, then hovered, then normal. The outline below has no
    // hover variant.
    const QColor face = !enabled ? c.clArrowBtnFaceDisable
                        : pressed ? c.clArrowBtnFaceShadow
                        : over    ? c.clArrowBtnFaceLight
                                  : c.clArrowBtnFace;
    const QColor contorno = !enabled ? c.clArrowBtnBorderDisable
                            : pressed ? c.clArrowBtnBorderShadow
                                      : c.clArrowBtnBorder;
    arredondado(p, r, contorno, face, 1);
    const Borda &b = !enabled ? claArrowBtnBorderDisable
                     : pressed ? claArrowBtnBorderShadow
                     : over    ? claArrowBtnBorderLight
                               : claArrowBtnBorder;
    // The inner highlight ring is inset so it sits inside the rounded outline.
    DrawButtonBorder(p, r.adjusted(1, 1, -2, -2), b);
    DrawArrow(p, r, direcao, estilo, enabled ? c.clArrow : c.clArrowDisable);
}

void DrawCheckMark(QPainter *p, const QRect &r, const QColor &cor)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(cor);
    const int l = r.left(), t = r.top();
    // The tick has a fixed size anchored at r's top-left, sized for the 13-pixel box; r's size is
    // ignored. Each pass lowers both strokes one row, for three rows of thickness.
    for (int i = 1; i <= 3; ++i) {
        p->drawLine(l + 2, t + i + 3, l + 4, t + i + 5);
        p->drawLine(l + 4, t + i + 5, l + 9, t + i);
    }
    p->restore();
}

// A small solid triangle of rows 1, 3, 5 and 7 pixels; 0 down, 1 up.
void DrawIndexArrow(QPainter *p, const QRect &r, int direcao, const QColor &cor)
{
    const QPoint c = r.center();
    for (int i = 0; i < 4; ++i) {
        // Row i is 2i+1 wide and centred. For direction 0, the 1-pixel row lies at centre+2 and
        // the 7-pixel row at centre−1, so the point faces down.
        const int y = direcao == 0 ? c.y() + 2 - i : c.y() - 2 + i;
        p->fillRect(c.x() - i, y, 2 * i + 1, 1, cor);
    }
}

void DrawHeaderCell(QPainter *p, const QRect &r, bool down, bool selected, bool esquerda, bool direita)
{
    const Paleta &c = paleta();
    const QColor fundo = c.clGridHeaderFace;
    // A pressed title is halfway between the face and border colours.
    const QColor face = down ? MergeColor(fundo, c.clGridHeaderBorder, 50) : fundo;
    p->fillRect(r, face);
    // The gradient stops three rows short of the bottom, which the separator lines below fill.
    gradienteVertical(p, QRect(r.left(), r.top(), r.width(), r.height() - 3), MergeColor(face, janela(), 40), face);
    const QColor linha = selected ? c.clGridHeaderSelected : c.clGridHeaderBorder;
    // The rows at bottom−3, −2 and −1 blend 33, 66 and 99 % toward the line colour, so the darkest
    // is lowest. With the defaults, red at 99 % is 231 + 99 × (−52) / 100 = 231 − 51 = 180. The
    // very bottom row keeps the face.
    const int pct[3] = {33, 66, 99};
    for (int i = 0; i < 3; ++i) {
        p->setPen(MergeColor(fundo, linha, pct[i]));
        const int y = r.bottom() - 3 + i;
        p->drawLine(r.left(), y, r.right(), y);
    }
    if (esquerda) {
        // The left separator is light, 90 % toward the base colour. The right one, one pixel in,
        // uses the full border colour.
        p->setPen(MergeColor(c.clGridHeaderBorder, janela(), 90));
        p->drawLine(r.left(), r.top() + 2, r.left(), r.bottom() - 4);
    }
    if (direita) {
        p->setPen(c.clGridHeaderBorder);
        p->drawLine(r.right() - 1, r.top() + 2, r.right() - 1, r.bottom() - 4);
    }
}

// An edit's flat border: the border colour around, the control's own colour
// one pixel in (where the sunken edge was).
void PaintEditBox(QPainter *p, const QRect &r, const QColor &propria)
{
    // The inner ring in the control's own colour paints over whatever sunken edge the base style
    // left.
    moldura(p, r, paleta().clEditBorder);
    moldura(p, r.adjusted(1, 1, -1, -1), propria);
}

}  // namespace

TEvStyle::TEvStyle(const QString &base) : QProxyStyle(base)
{
    setObjectName(QStringLiteral("EvXPStyle1"));
}

void TEvStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    // Returning here keeps exempt widgets, and all widgets when no component is alive, entirely on
    // the base style.
    if (!estilizado(w))
        return QProxyStyle::drawPrimitive(pe, opt, p, w);
    const Paleta &c = paleta();
    const bool enabled = opt->state & State_Enabled;
    switch (pe) {
    case PE_PanelLineEdit: {
        p->fillRect(opt->rect, opt->palette.brush(QPalette::Base));
        const auto *f = qstyleoption_cast<const QStyleOptionFrame *>(opt);
        // The box is drawn only when lineWidth is above 0, so frameless edits get just the fill.
        if (f && f->lineWidth > 0)
            PaintEditBox(p, opt->rect, opt->palette.color(QPalette::Base));
        return;
    }
    case PE_FrameLineEdit:
        PaintEditBox(p, opt->rect, opt->palette.color(QPalette::Base));
        return;
    case PE_PanelButtonCommand: {
        const auto *b = qstyleoption_cast<const QStyleOptionButton *>(opt);
        const bool pressed = opt->state & (State_Sunken | State_On);
        const bool over = enabled && (opt->state & State_MouseOver);
        const QRect r = opt->rect;
        // Hovering starts the gradient halfway down; otherwise it starts a quarter down. For a
        // 24-pixel button that is 12 versus 6 rows. The rows above the start keep the plain fill.
        const int meio = r.top() + (over && !pressed ? r.height() / 2 : r.height() / 4);
        p->fillRect(r, pressed ? c.clBtnFaceSilver : QColor(Qt::white));
        gradienteVertical(p, QRect(r.left(), meio, r.width(), r.bottom() - meio + 1),
                          pressed ? c.clBtnFaceSilver : c.clBtnFaceLight,
                          pressed ? QColor(Qt::white) : c.clBtnFaceSilver);
        arredondado(p, r, c.clBtnBorder, Qt::NoBrush, 2);
        const bool padrao = b && (b->features & QStyleOptionButton::DefaultButton);
        // Hover orange wins over the blue focus/default ring, and a pressed button gets neither.
        if (!pressed && over)
            DrawButtonBorder(p, r.adjusted(1, 1, -2, -2), claBorderOrange);
        else if (!pressed && enabled && ((opt->state & State_HasFocus) || padrao))
            DrawButtonBorder(p, r.adjusted(1, 1, -2, -2), claBorderBlue);
        return;
    }
    case PE_PanelButtonTool: {
        const bool pressed = opt->state & State_Sunken;
        const bool down = opt->state & State_On;
        const bool over = enabled && (opt->state & State_MouseOver);
        const bool flat = opt->state & State_AutoRaise;
        const QColor fundo = opt->palette.color(QPalette::Window);
        QColor face = fundo;
        // A flat, disabled tool button keeps the window colour. Otherwise precedence is pressed,
        // then checked, then hovered or raised.
        if (!(flat && !enabled)) {
            if (pressed)
                face = MergeColor(c.clBtnFaceShadow, c.clBtnFaceLight, 50);
            else if (down)
                face = c.clBtnFaceShadow;
            else if (over || !flat)
                face = c.clBtnFaceLight;
        }
        // A raised button always has the outline. A flat one shows the border colour on hover,
        // grey text when checked, and otherwise the window colour.
        const QColor contorno = !flat ? c.clBtnBorder : !enabled ? fundo : over ? c.clBtnBorder : down ? c.clBtnGrayText : fundo;
        // When face and outline both equal the window, nothing is drawn, so an idle flat button
        // stays invisible.
        if (face != fundo || contorno != fundo)
            arredondado(p, opt->rect, contorno, face, 2);
        if (enabled && !pressed && !down && (over || !flat))
            DrawButtonBorder(p, opt->rect.adjusted(1, 1, -2, -2), over && !flat ? claBorderOrange : claBorderGray);
        return;
    }
    case PE_IndicatorCheckBox: {
        // The box is always 13×13, centred: in a 20×17 option rect at the origin it starts at (3,
        // 2).
        const QRect r(opt->rect.left() + (opt->rect.width() - 13) / 2, opt->rect.top() + (opt->rect.height() - 13) / 2,
                      13, 13);
        const bool pressed = opt->state & State_Sunken;
        const bool over = enabled && (opt->state & State_MouseOver);
        p->fillRect(r, !enabled ? janela() : pressed ? c.clBtnFaceShadow : c.clBtnFaceLight);
        moldura(p, r, enabled ? c.clCheckBorder : opt->palette.color(QPalette::Dark));
        // Hover gives the orange ring, pressing gives none, and otherwise the grey check ring is
        // drawn.
        if (over)
            DrawButtonBorder(p, r.adjusted(1, 1, -1, -1), claBorderOrange);
        else if (!pressed)
            DrawButtonBorder(p, r.adjusted(1, 1, -1, -1), claBorderGrayCheck);
        // The partial state is a 7×7 square, brighter while hovered, and it takes precedence over
        // the checked tick.
        if (opt->state & State_NoChange)
            p->fillRect(r.adjusted(3, 3, -3, -3), over ? c.clCheckMark : c.clCheckMarkGrayed);
        else if (opt->state & State_On)
            DrawCheckMark(p, r.adjusted(1, 1, 0, 0), enabled ? VerdeTick : opt->palette.color(QPalette::Dark));
        return;
    }
    case PE_FrameGroupBox:
        arredondado(p, opt->rect, c.clGroupBoxBorder, Qt::NoBrush, 3);
        return;
    case PE_FrameTabWidget:
        p->fillRect(opt->rect, c.clPageControlFace);
        moldura(p, opt->rect, c.clPageControlBorder);
        return;
    case PE_IndicatorHeaderArrow: {
        const auto *h = qstyleoption_cast<const QStyleOptionHeader *>(opt);
        if (h && h->sortIndicator != QStyleOptionHeader::None)
            DrawIndexArrow(p, opt->rect, h->sortIndicator == QStyleOptionHeader::SortDown ? 0 : 1, c.clArrowIndex);
        return;
    }
    default:
        return QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
}

void TEvStyle::drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    if (!estilizado(w))
        return QProxyStyle::drawControl(ce, opt, p, w);
    const Paleta &c = paleta();
    switch (ce) {
    case CE_ShapedFrame: {
        // Memos, lists and grids: the flat border of the edits.
        const auto *f = qstyleoption_cast<const QStyleOptionFrame *>(opt);
        // Only scroll areas with a real frame get the edit border. Other frames fall through to
        // the base style at the end.
        if (f && qobject_cast<const QAbstractScrollArea *>(w) && f->lineWidth > 0 &&
            f->frameShape != QFrame::NoFrame && f->frameShape != QFrame::HLine && f->frameShape != QFrame::VLine) {
            PaintEditBox(p, opt->rect, w->palette().color(QPalette::Base));
            return;
        }
        break;
    }
    case CE_PushButtonLabel:
        if (!(opt->state & State_Enabled)) {
            if (const auto *b = qstyleoption_cast<const QStyleOptionButton *>(opt)) {
                // The option is copied so only the disabled label's text colour changes.
                QStyleOptionButton cinza(*b);
                cinza.palette.setColor(QPalette::ButtonText, c.clBtnGrayText);
                return QProxyStyle::drawControl(ce, &cinza, p, w);
            }
        }
        break;
    case CE_Header: {
        // The grid's index arrow, whatever the header was last told.
        const auto *h = qstyleoption_cast<const QStyleOptionHeader *>(opt);
        // Applies only to headers whose parent is a TDBGrid; other headers fall through unchanged.
        const auto *grade = w ? qobject_cast<const TDBGrid *>(w->parentWidget()) : nullptr;
        if (h && grade && h->orientation == Qt::Horizontal) {
            QStyleOptionHeader o(*h);
            const int tipo = ColumnIndexType(grade, h->section);
            // The sort indicator is recomputed from the dataset at every paint, overriding
            // whatever the header holds. Type 1 maps to SortDown.
            o.sortIndicator = tipo == 1 ? QStyleOptionHeader::SortDown
                              : tipo == 2 ? QStyleOptionHeader::SortUp
                                          : QStyleOptionHeader::None;
            return QProxyStyle::drawControl(ce, &o, p, w);
        }
        break;
    }
    case CE_HeaderSection: {
        const auto *h = qstyleoption_cast<const QStyleOptionHeader *>(opt);
        if (!h || h->orientation != Qt::Horizontal)
            break;
        const auto *vista = w ? qobject_cast<const QAbstractItemView *>(w->parentWidget()) : nullptr;
        // The current column's line, unless the grid selects whole rows.
        const bool selecionada =
            (opt->state & State_On) && !(vista && vista->selectionBehavior() == QAbstractItemView::SelectRows);
        // The first (or only) section has no left separator; every section gets a right one.
        const bool primeira = h->position == QStyleOptionHeader::Beginning ||
                              h->position == QStyleOptionHeader::OnlyOneSection;
        DrawHeaderCell(p, opt->rect, opt->state & State_Sunken, selecionada, !primeira, true);
        return;
    }
    case CE_HeaderEmptyArea:
        // The area past the last section gets a left separator only if it is wider than 2 pixels,
        // and never a right one.
        DrawHeaderCell(p, opt->rect, false, false, opt->rect.width() > 2, false);
        return;
    case CE_TabBarTabShape: {
        const auto *t = qstyleoption_cast<const QStyleOptionTab *>(opt);
        // Only top tabs are restyled; other shapes go to the base style.
        if (!t || (t->shape != QTabBar::RoundedNorth && t->shape != QTabBar::TriangularNorth))
            break;
        const bool ativa = opt->state & State_Selected;
        const bool sobre = opt->state & State_MouseOver;
        // Inactive tabs start two pixels lower, so the active one stands taller.
        const QRect r = ativa ? opt->rect : opt->rect.adjusted(0, 2, 0, 0);
        p->fillRect(opt->rect, opt->palette.color(QPalette::Window));
        // The shape extends two pixels below the tab, so its lower corners lie past the tab's
        // bottom edge.
        arredondado(p, r.adjusted(0, 0, 0, 2), c.clPageControlTabBorder, ativa ? c.clPageControlFace : c.clBtnFaceLight,
                    2);
        // The three-row orange band uses the ring's colours: inner bottom-right fill, outer
        // bottom-right top line, inner top-left bottom line.
        if (ativa || sobre) {
            const QRect faixa(r.left() + 1, r.top() + 1, r.width() - 2, 3);
            p->fillRect(faixa, claBorderOrange[3]);
            p->setPen(claBorderOrange[2]);
            p->drawLine(faixa.topLeft(), faixa.topRight());
            p->setPen(claBorderOrange[1]);
            p->drawLine(faixa.bottomLeft(), faixa.bottomRight());
        } else {
            DrawButtonBorder(p, r.adjusted(1, 1, -2, 0), claBorderGray);
        }
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawControl(ce, opt, p, w);
}

void TEvStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                                  const QWidget *w) const
{
    if (!estilizado(w))
        return QProxyStyle::drawComplexControl(cc, opt, p, w);
    switch (cc) {
    case CC_ComboBox: {
        const auto *cb = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
        // The base style paints the whole combo first; the border and arrow button then paint over
        // it.
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        if (!cb)
            return;
        PaintEditBox(p, opt->rect, cb->editable ? opt->palette.color(QPalette::Base) : opt->palette.color(QPalette::Button));
        // The arrow area is clipped two pixels inside the border, and an empty result skips the
        // button.
        const QRect seta = subControlRect(cc, opt, SC_ComboBoxArrow, w).intersected(opt->rect.adjusted(2, 2, -2, -2));
        if (seta.isValid()) {
            const bool enabled = opt->state & State_Enabled;
            // A non-editable combo highlights its arrow whenever it is hovered; an editable one
            // only while the pointer is over the arrow.
            const bool sobre = (opt->state & State_MouseOver) &&
                               (!cb->editable || (opt->activeSubControls & SC_ComboBoxArrow));
            DrawArrowButton(p, seta, enabled, sobre, opt->state & State_Sunken, 0, 1);
        }
        return;
    }
    case CC_GroupBox: {
        const auto *g = qstyleoption_cast<const QStyleOptionGroupBox *>(opt);
        // Group boxes with an explicitly set font keep the base title colour; the others get
        // clGroupBoxTitle in every role the title may use.
        if (g && !(w && w->testAttribute(Qt::WA_SetFont))) {
            QStyleOptionGroupBox o(*g);
            o.textColor = paleta().clGroupBoxTitle;
            o.palette.setColor(QPalette::WindowText, paleta().clGroupBoxTitle);
            o.palette.setColor(QPalette::ButtonText, paleta().clGroupBoxTitle);
            return QProxyStyle::drawComplexControl(cc, &o, p, w);
        }
        break;
    }
    default:
        break;
    }
    // Cases that broke out of the switch end here on the base style.
    QProxyStyle::drawComplexControl(cc, opt, p, w);
}
