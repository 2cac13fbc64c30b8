/*
 * Brings a model that was just read into a consistent state. Connections are attached while
 * deleted records are still present, then areas and connections are compacted, and last the
 * geometry is captured and the connections are attached again, because compacting changes the area
 * numbers.
 */
#include "open_project.h"

#include "area_geometry.h"
#include "connection_rule.h"

namespace ravelin {

namespace {

template <class Record>
void compact(Collection<Record>& records)
{
    int kept = 0;
    for (int i = 1; i <= records.count(); ++i) {
        if (records[i].deleted)
            continue;
        ++kept;
        // Avoids moving a record onto itself, which could empty its members.
        if (kept != i)
            records[kept] = std::move(records[i]);
        records[kept].index = kept;
    }
    records.truncate(kept);
}

} // namespace

void drop_deleted_records(Model& model)
{
    compact(model.gebieden);
    compact(model.verbindingen);
}

void capture_geometry(Model& model)
{
    for (Tgebied& g : model.gebieden)
        if (!g.deleted)
            capture_area_geometry(g);
    const AreaGrid grid(model.gebieden);
    for (int i = 1; i <= model.verbindingen.count(); ++i)
        if (!model.verbindingen[i].deleted)
            apply_connection_rule(model, i, &grid);
}

ReadResult open_project(Model& model, const QString& path, Reporter& reporter)
{
    // The steps below also run after a failed read, on the complete records that were kept.
    const ReadResult result = read_inputfile(model, path, reporter);
    const AreaGrid grid(model.gebieden);
    for (int i = 1; i <= model.verbindingen.count(); ++i)
        apply_connection_rule(model, i, &grid);
    drop_deleted_records(model);
    capture_geometry(model);
    return result;
}

} // namespace ravelin
