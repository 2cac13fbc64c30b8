#pragma once

#include <QString>

namespace ravelin {

// Asks the user for a project file; an empty result means "cancelled".
// The main window uses file dialogs; tests give the names themselves.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual QString projectToOpen(const QString& folder) = 0;
    virtual QString projectToSave(const QString& folder) = 0;
};

} // namespace ravelin
