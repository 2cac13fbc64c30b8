#pragma once

#include <QString>

namespace ravelin {

// Where the report goes; an empty result means "cancelled". The program
// asks with a save dialog, tests give the name themselves.
class ReportFileChooser {
public:
    virtual ~ReportFileChooser() = default;
    // `folder` is empty and `proposedName` too when the project has no file yet.
    virtual QString reportToSave(const QString& folder, const QString& proposedName) = 0;
};

// Asks the user for a project file, a floor plan to import or the report's
// file; an empty result means "cancelled".
// The main window uses file dialogs; tests give the names themselves.
class FileChooser : public ReportFileChooser {
public:
    virtual QString projectToOpen(const QString& folder) = 0;
    virtual QString projectToSave(const QString& folder) = 0;
    // A picture or PDF file to import as floor plans.
    virtual QString floorPlanToOpen(const QString& folder) = 0;
};

} // namespace ravelin
