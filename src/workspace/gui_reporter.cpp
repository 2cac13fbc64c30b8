/*
 * Answers the program's reports and questions with modal message boxes titled with the
 * application's name, and passes status text and progress on to the two callbacks given at
 * construction. Those callbacks are called without a check, so neither may be empty.
 */
#include "gui_reporter.h"

#include <QApplication>
#include <QMessageBox>

namespace ravelin {

void GuiReporter::message(const QString& text)
{
    QMessageBox::information(window_, QCoreApplication::applicationName(), text);
}

Answer GuiReporter::ask(const QString& question, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    switch (QMessageBox::question(window_, QCoreApplication::applicationName(), question, buttons)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Only Cancel ends up here, and that button exists only when `withCancel` added it.
    default:
        return Answer::Cancel;
    }
}

bool GuiReporter::confirm(const QString& question)
{
    return QMessageBox::question(window_, QCoreApplication::applicationName(), question,
                                 QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok;
}

void GuiReporter::status(const QString& text)
{
    statusLine_(text);
}

void GuiReporter::progress(int percent)
{
    progressBar_(percent);
}

void GuiReporter::processPendingMessages()
{
    // Handlers of waiting events run inside this call, so state may have changed when it returns.
    QCoreApplication::processEvents();
}

void GuiReporter::beep()
{
    QApplication::beep();
}

} // namespace ravelin
