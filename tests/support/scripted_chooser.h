#pragma once

#include "workspace/file_chooser.h"

namespace ravelin {

// Gives the file names a user would pick; empty ones cancel.
class ScriptedChooser : public FileChooser {
public:
    QString toOpen;
    QString toSave;
    QString report;
    QString floorPlan;

    QString projectToOpen(const QString&) override { return toOpen; }
    QString projectToSave(const QString&) override { return toSave; }
    QString floorPlanToOpen(const QString&) override { return floorPlan; }
    QString reportToSave(const QString&, const QString&) override { return report; }
};

} // namespace ravelin
