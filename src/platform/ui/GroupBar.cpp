/*
 * A collapsible sidebar. TGroupBar stacks TGroupBarGroup frames above a trailing stretch, and each
 * group is a checkable header over a hidden body of item buttons. A header's toggle shows or hides
 * the body and is re-emitted together with the group. The bar uses that signal to close the other
 * groups while Exclusive is set.
 */
#include "platform/ui/GroupBar.h"

#include <QVBoxLayout>

QString captionText(const QString &caption)
{
    // Only carriage returns change, each into a newline. Every other character, '&' included, is
    // kept as given.
    QString t = caption;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

TGroupBarGroup::TGroupBarGroup(const QString &caption, QWidget *parent) : QFrame(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header_ = new QToolButton(this);
    header_->setText(caption);
    header_->setCheckable(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; text-align: left; padding: 4px; }"));
    layout->addWidget(header_);
    body_ = new QWidget(this);
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(8, 4, 8, 8);
    bodyLayout_->setSpacing(2);
    layout->addWidget(body_);
    body_->setVisible(false);
    connect(header_, &QToolButton::toggled, this, [this](bool open) {
        body_->setVisible(open);
        emit toggled(this, open);
    });
}

QString TGroupBarGroup::Caption() const
{
    return header_->text();
}

QToolButton *TGroupBarGroup::AddItem(const QString &objectName, const QString &caption, const QString &hint,
                                     bool visible)
{
    // The button is parented to the body, so it stays hidden while the group is closed, whatever
    // `visible` says. A false `visible` keeps it hidden even after the group opens.
    auto *b = new QToolButton(body_);
    b->setObjectName(objectName);
    b->setText(captionText(caption));
    b->setToolTip(captionText(hint));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setAutoRaise(true);
    b->setVisible(visible);
    bodyLayout_->addWidget(b);
    items_ << b;
    return b;
}

bool TGroupBarGroup::Opened() const
{
    return header_->isChecked();
}

void TGroupBarGroup::SetOpened(bool open)
{
    header_->setChecked(open);
}

TGroupBar::TGroupBar(QWidget *parent) : QFrame(parent)
{
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    layout_->addStretch(1);
}

TGroupBarGroup *TGroupBar::AddGroup(const QString &caption)
{
    auto *g = new TGroupBarGroup(caption, this);
    // Inserting before the last layout item keeps the constructor's stretch at the bottom, so
    // groups pack at the top in the order they were added.
    layout_->insertWidget(layout_->count() - 1, g);
    groups_ << g;
    connect(g, &TGroupBarGroup::toggled, this, [this](TGroupBarGroup *opened, bool open) {
        if (!open || !Exclusive)
            return;
        // Closing the others emits their toggled(false), which returns at the check above, so the
        // closing does not cascade.
        for (TGroupBarGroup *other : groups_)
            if (other != opened)
                other->SetOpened(false);
    });
    return g;
}

TGroupBarGroup *TGroupBar::Group(const QString &caption) const
{
    // Captions are compared exactly. With duplicate captions the first group added wins, and when
    // none matches the result is nullptr, which OpenGroup ignores.
    for (TGroupBarGroup *g : groups_)
        if (g->Caption() == caption)
            return g;
    return nullptr;
}

void TGroupBar::OpenGroup(const QString &caption)
{
    if (TGroupBarGroup *g = Group(caption))
        g->SetOpened(true);
}
