/*
 * Shows the hotkeys-unavailable text through the notifier unless the settings mark it as shown,
 * then sets that mark, all inside the error handler.
 */
#include "hotkeys/HotkeyNotice.h"

#include "core/SettingValues.h"
#include "core/UnexpectedError.h"

const char* const kHotkeysUnavailableText =
    "Global hotkeys are not available on this desktop. Bind keys in the desktop's own keyboard "
    "settings to \"playerctl -p tamboro play-pause\", and to next, previous and stop in place of "
    "play-pause.";

void tellHotkeysUnavailableOnce(Core& core)
{
    armHandler(core.errors, [&] {
        // Only exactly 1 counts as shown. The mark is written after notify, so a throwing notify
        // leaves it unwritten.
        if (readWhole(core.settings, setting::kHotkeysNoticeShown) == 1)
            return;
        core.notifier.notify(kHotkeysUnavailableText);
        writeWhole(core.settings, setting::kHotkeysNoticeShown, 1);
    });
}
