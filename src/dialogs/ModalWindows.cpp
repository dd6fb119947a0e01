/*
 * Closes popups first, then modal windows, each loop taking the application's active one until
 * none is left; a window still visible after its close ends that loop. An error window is
 * dismissed, a dialog rejected, any other widget simply closed.
 */
#include "dialogs/ModalWindows.h"

#include "dialogs/ErrorWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace
{

// Closes `window`; false when it stays (it refused), so that the caller does not spin.
template <class Close> bool closed(QWidget* window, Close close)
{
    // The guard turns null if closing deletes the window, which counts as closed.
    QPointer<QWidget> watched = window;
    close(window);
    return !watched || !watched->isVisible();
}

} // namespace

bool closeModalWindows()
{
    bool any = false;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        any = true;
        if (!closed(popup, [](QWidget* w) { w->close(); }))
            break;
    }
    while (QWidget* modal = QApplication::activeModalWidget()) {
        any = true;
        const bool gone = closed(modal, [](QWidget* w) {
            if (auto* error = qobject_cast<ErrorWindow*>(w))
                error->dismiss();
            else if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->close();
        });
        if (!gone)
            break;
    }
    return any;
}
