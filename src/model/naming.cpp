/*
 * Proposes names by joining the existing ones into one blank-padded text and counting up from
 * their number plus one until no name ends in the candidate. Areas and stair parts share one
 * numbering; connections have their own.
 */
#include "naming.h"

#include "value_domains.h"

#include <QStringList>

namespace ravelin {

namespace {

template <class Record>
QStringList names_of(const Collection<Record>& records)
{
    QStringList names;
    for (const Record& record : records)
        names << record.naam;
    return names;
}

} // namespace

int free_name_number(const QStringList& names)
{
    QString joined;
    for (const QString& name : names)
        joined += QLatin1Char(' ') + name + QLatin1Char(' ');
    int n = static_cast<int>(names.size()) + 1;
    // With the names "G1" and "G13", n starts at 3, but "3 " is found at the end of "G13", so the
    // result is 4.
    while (joined.contains(QString::number(n) + QLatin1Char(' ')))
        ++n;
    return n;
}

QString automatic_area_name(const Collection<Tgebied>& gebieden, const QString& soort)
{
    const QString prefix = soort == kind::trappenhuis ? QStringLiteral("T") : QStringLiteral("G");
    return prefix + QString::number(free_name_number(names_of(gebieden)));
}

QString automatic_connection_name(const Collection<TVerbinding>& verbindingen)
{
    return QStringLiteral("v") + QString::number(free_name_number(names_of(verbindingen)));
}

QString automatic_label_name(int index)
{
    return QStringLiteral("teksten_") + QString::number(index);
}

} // namespace ravelin
