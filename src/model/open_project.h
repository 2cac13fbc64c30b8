#pragma once

#include "model.h"
#include "project_file.h"

namespace ravelin {

// Drops deleted areas and connections and renumbers the rest (their `index`
// follows their new position).
void drop_deleted_records(Model& model);

// Takes the areas' geometry over (afstandO2 included) and re-attaches every
// connection that is not deleted to the areas under its end points.
void capture_geometry(Model& model);

// Reads a project and prepares the model as "Open" does before drawing it:
// connections attached by position, deleted records dropped, the geometry
// taken over. The GUI draws the result; the command-line tool computes on it.
ReadResult open_project(Model& model, const QString& path, Reporter& reporter);

} // namespace ravelin
