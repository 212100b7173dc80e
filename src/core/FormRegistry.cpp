/*
 * Keeps one process-wide hash from button name to FormEntry, built on first use; registering a
 * name again replaces its entry, and findForm's pointer is good only until the hash next changes.
 */
#include "core/FormRegistry.h"

#include <QHash>

namespace {
QHash<QString, FormEntry> &registry()
{
    static QHash<QString, FormEntry> r;
    return r;
}
}  // namespace

void registerForm(const QString &buttonName, FormEntry entry)
{
    registry().insert(buttonName, std::move(entry));
}

const FormEntry *findForm(const QString &buttonName)
{
    auto it = registry().constFind(buttonName);
    return it == registry().cend() ? nullptr : &*it;
}

void unregisterForm(const QString &buttonName)
{
    registry().remove(buttonName);
}

QStringList registeredForms()
{
    QStringList r = registry().keys();
    r.sort();
    return r;
}
