/*
 * Turns the issue table into lines of text. The table itself is sorted by time first, so the
 * numbers in the lines follow the new order. An issue without text gets no line but keeps its
 * slot, so the numbering can skip.
 */
#include "issue_list.h"

#include "calculation/exchange_sort.h"
#include "calculation/issues.h"
#include "calculation/model_queries.h"
#include "model/number_format.h"

#include <utility>

namespace ravelin {

namespace {

void sort_by_time(Collection<Tfout>& fouten)
{
    // Issues count from slot 1, hence the bounds 1 and count().
    exchange_sort(
        1, fouten.count(), [&](int i, int j) { return fouten[i].tijd > fouten[j].tijd; },
        [&](int i, int j) { std::swap(fouten[i], fouten[j]); });
}

// "1:" for the first nine issues, then the first two digits of the number.
QString line_prefix(int slot)
{
    return (QString::number(slot) + QStringLiteral(": ")).left(2) + QLatin1Char(' ');
}

QString issue_line(const Model& model, int slot)
{
    const Tfout& fout = model.fouten[slot];
    QString line = line_prefix(slot) + fout.foutstr;
    if (is_remark(fout))
        return line;
    line += QStringLiteral(" (tijd: ") + tijd_tekst(fout.tijd);
    // The search for "uggestie" leaves out the first letter, so it matches both "Suggestie" and
    // "suggestie".
    if (fout.brandindex > 0)
        line += QStringLiteral(" brandgebied: ") + area_name(model, fout.brandindex) + QLatin1Char(')');
    else if (fout.brandindex == 0)
        line += line.contains(QLatin1String("uggestie")) ? QStringLiteral(":(") : QStringLiteral(")");
    return line;
}

} // namespace

IssueList rebuild_issue_list(Model& model)
{
    IssueList list;
    sort_by_time(model.fouten);
    for (int slot = 1; slot <= model.fouten.count(); ++slot) {
        const Tfout& fout = model.fouten[slot];
        if (fout.foutstr.isEmpty())
            continue;
        if (is_remark(fout))
            ++list.opmerkingen;
        list.lines << issue_line(model, slot);
    }
    return list;
}

} // namespace ravelin
