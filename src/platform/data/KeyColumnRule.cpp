// The technical-key-column rule of the metadata reader: the accounting
// database may carry "PK_..." columns and the client context column DB that
// no statement of the program writes, so they must never be demanded on post
// nor taken as a row's key. Off only at design time.
#include "platform/data/ClientDataSet.h"

namespace {
bool g_ruleActive = true;
}

void applyKeyColumnArguments(const QStringList &args)
{
    // args[0] is the program; the rule is off only with "design" as the second
    // argument and anything but "ignorapk" as the third (both exact, case included).
    const bool design = args.size() > 2 && args[2] == QLatin1String("design");
    const bool ignorapk = args.size() > 3 && args[3] == QLatin1String("ignorapk");
    g_ruleActive = !design || ignorapk;
}

bool keyColumnRuleActive()
{
    return g_ruleActive;
}

void setKeyColumnRuleActive(bool on)
{
    g_ruleActive = on;
}

bool isTechnicalKeyColumn(const QString &columnName)
{
    return columnName.startsWith(QLatin1String("PK_")) ||
           columnName.trimmed().toUpper() == QLatin1String("DB");
}
