#pragma once

#include "model/reporter.h"

#include <functional>

class QWidget;

namespace ravelin {

// Reports to the user with message boxes over the main window and texts in
// its status line.
class GuiReporter : public Reporter {
public:
    using StatusLine = std::function<void(const QString&)>;

    GuiReporter(QWidget* window, StatusLine statusLine) : window_(window), statusLine_(std::move(statusLine)) {}

    void message(const QString& text) override;
    Answer ask(const QString& question, bool withCancel) override;
    bool confirm(const QString& question) override;
    void status(const QString& text) override;
    void processPendingMessages() override;

private:
    QWidget* window_;
    StatusLine statusLine_;
};

} // namespace ravelin
