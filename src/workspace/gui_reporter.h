#pragma once

#include "model/reporter.h"

class QMainWindow;

namespace ravelin {

// Reports to the user with message boxes over the main window and texts in
// its status bar.
class GuiReporter : public Reporter {
public:
    explicit GuiReporter(QMainWindow* window) : window_(window) {}

    void message(const QString& text) override;
    Answer ask(const QString& question, bool withCancel) override;
    void status(const QString& text) override;
    void processPendingMessages() override;

private:
    QMainWindow* window_;
};

} // namespace ravelin
