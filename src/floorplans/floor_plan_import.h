#pragma once

// Importing a floor plan ("Import pdf/bitmap"): every page of a PDF file, or
// one picture, becomes a floor plan (`Tfiguur`) shown as an image reference
// below everything else in the drawing. PDF pages are rendered to JPEG files
// in the project folder and pictures from elsewhere are copied there, so the
// project folder holds everything the project shows.

#include "model/model.h"
#include "model/reporter.h"

#include <QString>

#include <planix.h>

namespace ravelin {

// Files larger than this are refused.
inline constexpr qint64 kMaxFloorPlanBytes = 50'000'000;

// What an import did.
struct FloorPlanImport {
    int placed = 0; // floor plans added to the model and the drawing
};

// Whether a path counts as a PDF file: its upper-cased text contains ".PDF"
// anywhere, also in a folder name.
bool is_pdf_path(const QString& path);

// The resolution a PDF page is rendered at: 150 / d² dots per inch, d being
// the page's diagonal in metres, truncated, at most 200 (A0 gives 70, A1
// 141, A4 200).
int render_resolution(double widthMm, double heightMm);

// The file a rendered PDF page goes to: the project folder, the PDF's file
// name up to its last ".", "_p", the page number and ".jpg".
QString page_file_name(const QString& projectFolder, const QString& pdf, int page);

// Floor plans live in the project's folder: a project without a file name
// takes none ("Sla het model eerst op, voordat u een bitmap opent"). Asked
// before the user chooses a file.
bool project_takes_floor_plans(const QString& projectFile, Reporter& reporter);

// Imports the chosen file as floor plans of the project `projectFile`.
//
// Refused, with a message and nothing changed: a project without a file
// name ("Sla het model eerst op, voordat u een bitmap opent"), a file above
// kMaxFloorPlanBytes, an encrypted PDF that cannot be opened, a PDF that
// cannot be read, a page that cannot be rendered, a picture that cannot be
// read. Page files and copies made by a refused import are removed again.
//
// A PDF gives one floor plan per page: the page file (page_file_name) is
// rendered at render_resolution unless it exists already, in which case it
// is used unchanged. Any other file is copied into the project folder with
// its modification time, unless it lies there already. Each floor plan gets
// `naam` (the picture's full path), `rerender` (its file was made by this
// import), `refid`, `hImage`, `x` -250, `y` the lowest `y` of the floor
// plans that are not deleted but at most -100, `w` 0, `h` 100, and for PDF
// pages `Pdfbreed`, `PdfHoog`, `PdfDiagonaal`; its reference has the
// image's own size, lies at (x, y) on the layer "plattegronden" when
// `floorPlansLocked`, else "tekenen", and below everything else. Afterwards
// "tekenen" is the current layer. Progress in percent and status texts
// ("Bestand " path " openen", "Renderen (3s per Mb) pag: " n) go to the
// reporter.
//
// The caller marks the project modified when the user chose a file. When
// `placed` is above 0 it then takes the drawing over into the model
// (`vastleggen_coords`, which gives the floor plans their real size), sets
// the floor-plans-visible flag, empties the progress box and bar,
// regenerates and zooms to the whole drawing, repaints, and takes an undo
// snapshot.
FloorPlanImport import_floor_plan(Model& model, PXHANDLE drawing, const QString& projectFile,
                                  const QString& chosen, bool floorPlansLocked, Reporter& reporter);

} // namespace ravelin
