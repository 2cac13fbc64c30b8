#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <type_traits>

namespace ravelin {

// Lets `user` work on the dialog once it shows modally; a dialog that does
// not show, or that the user leaves open, fails the test and is cancelled.
template <class Dialog>
void when_shown(Dialog& dialog, std::type_identity_t<std::function<void(Dialog&)>> user)
{
    QTimer::singleShot(0, &dialog, [&dialog, user] {
        if (QApplication::activeModalWidget() != &dialog) {
            ADD_FAILURE() << "the dialog is not the modal window";
            dialog.reject();
            return;
        }
        user(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog.reject();
        }
    });
}

} // namespace ravelin
