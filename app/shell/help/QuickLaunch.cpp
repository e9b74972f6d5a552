/*
 * Holds the single panel through a guarded pointer plus a flag that tells whether its showing
 * still lasts. Show first removes the earlier panel, then builds and opens the new one, and sets
 * the flag last. The dialog's finished signal clears the flag, and so does a failed creation.
 */
#include "app/shell/help/QuickLaunch.h"

#include <QMetaObject>
#include <QPointer>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/shell/help/QuickLaunchDlg.h"
#include "app/shell/help/QuickLaunchOptions.h"
#include "baseui/MfcHelper.h"

namespace {

QPointer<QuickLaunchDlg> g_dialog;
bool g_shown = false;

// The panel's subscriber on the program's bus: tracks added close a shown panel, posted so
// that the bus's delivery ends first. The bus keeps it for good.
void SubscribeOnce()
{
    static const bool subscribed = [] {
        GEventManagerImpl::Instance().Subscribe(
            MakeEventTypeSet(GEvent::TREE_CHANGED),
            [] {
                if (g_dialog && g_shown && g_dialog->isVisible())
                    QMetaObject::invokeMethod(g_dialog.data(), &QWidget::close,
                                              Qt::QueuedConnection);
            },
            1);
        return true;
    }();
    (void)subscribed;
}

}  // namespace

bool QuickLaunch::Show(bool onDemand, const TracksFileUI& files)
{
    if (!onDemand && !QuickLaunchOptions().show.Get()) {
        delete g_dialog.data();
        g_shown = false;
        return false;
    }
    SubscribeOnce();
    delete g_dialog.data();
    auto* dialog = new QuickLaunchDlg(files, MfcHelper::GetMainWindow());
    g_dialog = dialog;
    // The comparison lets only the current panel clear the flag, so a panel that has been replaced
    // cannot mark its successor as closed.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        if (g_dialog == dialog)
            g_shown = false;
    });
    if (!dialog->DoCreate()) {
        delete dialog;
        g_shown = false;
        return false;
    }
    dialog->show();
    g_shown = true;
    return true;
}

bool QuickLaunch::IsShown()
{
    // Both parts count: a finished panel lives on until its deferred deletion, so the pointer
    // alone would still report it as shown.
    return g_shown && g_dialog;
}

QuickLaunchDlg* QuickLaunch::GetDialog()
{
    return g_dialog.data();
}
