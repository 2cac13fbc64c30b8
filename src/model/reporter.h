#pragma once

#include <QString>

namespace ravelin {

enum class Answer { Yes, No, Cancel };

// How headless code reaches the user: the GUI implements this with message
// boxes, its status line and progress bar; the command-line tool and the
// tests implement it with their own. Nothing below the workspace layer shows
// a dialog or prints.
class Reporter {
public:
    virtual ~Reporter() = default;

    // A modal message box with one fixed text.
    virtual void message(const QString& text) = 0;
    // A question; withCancel offers a third answer besides Yes and No.
    virtual Answer ask(const QString& question, bool withCancel) = 0;
    // A question answered with OK or Cancel; true for OK.
    virtual bool confirm(const QString& question) { return ask(question, false) == Answer::Yes; }
    // The status box or status line.
    virtual void status(const QString& text) { (void)text; }
    // Progress of a long job in percent (0 resets the bar).
    virtual void progress(int percent) { (void)percent; }
    // Gives the user interface a chance to repaint and to take a stop request.
    virtual void processPendingMessages() {}
    // True when the user asked to stop the running job.
    virtual bool stopRequested() { return false; }
    // The short warning sound: at either end of the time steps, when a
    // calculation found issues, for a key that cannot work now.
    virtual void beep() {}
};

} // namespace ravelin
