#pragma once

#include "model/reporter.h"

#include <functional>

class QWidget;

namespace ravelin {

// Reports to the user with message boxes over the main window, texts in
// its status line and the progress of long jobs in its progress bar.
class GuiReporter : public Reporter {
public:
    using StatusLine = std::function<void(const QString&)>;
    using ProgressBar = std::function<void(int)>;

    GuiReporter(QWidget* window, StatusLine statusLine, ProgressBar progressBar)
        : window_(window), statusLine_(std::move(statusLine)), progressBar_(std::move(progressBar))
    {
    }

    void message(const QString& text) override;
    Answer ask(const QString& question, bool withCancel) override;
    bool confirm(const QString& question) override;
    void status(const QString& text) override;
    void progress(int percent) override;
    void processPendingMessages() override;
    void beep() override;

private:
    QWidget* window_;
    StatusLine statusLine_;
    ProgressBar progressBar_;
};

} // namespace ravelin
