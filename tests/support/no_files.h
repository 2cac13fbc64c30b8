#pragma once

#include "workspace/file_chooser.h"

namespace ravelin {

// A file chooser that the user always cancels: no file to open or save.
class NoFiles : public FileChooser {
public:
    QString projectToOpen(const QString&) override { return {}; }
    QString projectToSave(const QString&) override { return {}; }
    QString floorPlanToOpen(const QString&) override { return {}; }
    QString reportToSave(const QString&, const QString&) override { return {}; }
};

} // namespace ravelin
