#pragma once
// A vertical bar of groups, each a caption that opens or closes a column of
// buttons. In exclusive mode opening a group closes the others.
#include <QFrame>
#include <QList>
#include <QToolButton>

class QVBoxLayout;

class TGroupBarGroup : public QFrame {
    Q_OBJECT
public:
    TGroupBarGroup(const QString &caption, QWidget *parent = nullptr);
    QString Caption() const;
    // Adds a button; captions keep their blanks, "\r" breaks the line and
    // "&" marks the accelerator.
    QToolButton *AddItem(const QString &objectName, const QString &caption, const QString &hint = {},
                         bool visible = true);
    QList<QToolButton *> Items() const { return items_; }
    bool Opened() const;
    void SetOpened(bool open);

signals:
    void toggled(TGroupBarGroup *group, bool open);

private:
    QToolButton *header_;
    QWidget *body_;
    QVBoxLayout *bodyLayout_;
    QList<QToolButton *> items_;
};

class TGroupBar : public QFrame {
    Q_OBJECT
public:
    explicit TGroupBar(QWidget *parent = nullptr);
    bool Exclusive = true;
    TGroupBarGroup *AddGroup(const QString &caption);
    TGroupBarGroup *Group(const QString &caption) const;
    QList<TGroupBarGroup *> Groups() const { return groups_; }
    void OpenGroup(const QString &caption);

private:
    QVBoxLayout *layout_;
    QList<TGroupBarGroup *> groups_;
};

// A button caption as the design writes it: "\r" is a line break.
QString captionText(const QString &caption);
