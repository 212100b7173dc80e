#pragma once
// The focus highlight: the control that holds the input focus, in any window
// of the program, takes the highlight colour and font; the control before it
// gets its own back. The main window holds the one instance of the program.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QStringList>
#include <functional>

class QWidget;

class TEvFocusColor : public QObject {
    Q_OBJECT
public:
    // The kinds of control that are highlighted.
    enum TEvFocusControl {
        fcEdit = 1,       // single-line edits: plain, masked, data-aware and date edits
        fcMemo = 2,       // plain-text memos
        fcComboBox = 4,   // combo boxes (not look-up combos)
        fcListBox = 8,    // list boxes and look-up combos
        fcRichEdit = 16,  // rich-text edits
        fcTreeView = 32,
        fcListView = 64,
    };
    // `owner` gives the highlight font its first value (its own font). The
    // newest instance is the one that acts.
    explicit TEvFocusColor(QWidget *owner = nullptr);
    ~TEvFocusColor() override;

    bool ChangeColor() const { return changeColor_; }
    void setChangeColor(bool on);
    bool ChangeFont() const { return changeFont_; }
    void setChangeFont(bool on);
    QColor Color() const { return color_; }
    void setColor(const QColor &c);
    QFont Font() const { return font_; }
    void setFont(const QFont &f);
    QStringList SpecialControls() const { return special_; }
    void setSpecialControls(const QStringList &classNames);
    int Controls = fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit;
    // A control whose `Tag` equals it keeps its own look; 0: none.
    int SkipTag = 0;
    // May veto the highlight of one control by clearing `change`.
    std::function<void(TEvFocusColor *, QWidget *, bool &change)> OnChangeControl;

    // Whether `w` is of a highlighted kind.
    bool CanChangeProps(const QWidget *w) const;
    // Gives the highlighted control its own look back and highlights the
    // focus widget; runs at every change of the focus.
    void ChangeFocus();
    QWidget *LastControl() const { return last_; }

private:
    void restaura();
    bool changeColor_ = true;
    bool changeFont_ = true;
    QColor color_;
    QFont font_;
    QStringList special_;
    // The highlighted control and what it had before.
    QPointer<QWidget> last_;
    QPalette lastPalette_;
    bool lastOwnPalette_ = false;
    QFont lastFont_;
    bool lastOwnFont_ = false;
    QColor appliedColor_;
    QFont appliedFont_;
    bool coloriu_ = false, fonteTrocada_ = false;
};
