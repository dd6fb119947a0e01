#pragma once
#include "core/Core.h"
#include "hotkeys/HotkeyTable.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class Hotkeys;

// The hotkeys window: turns the hotkeys on or off and picks a modifier and a letter for each of
// the five commands. Reads the settings once, when made; every close stores all it shows and
// registers the hotkeys anew. Shown without an owner and not modal; deletes itself on close.
class HotkeysWindow final : public QWidget
{
    Q_OBJECT
  public:
    using ShowHelpFunction = std::function<void(std::string topic)>;
    static constexpr const char* kHelpTopic = "/using/windows/hotkeys window.html";

    HotkeysWindow(Core& core, Hotkeys& hotkeys, ShowHelpFunction showHelp,
                  QWidget* parent = nullptr);

    // Rows 0..4: Play, Stop, Pause, Next, Previous; a row outside them gives 0 and takes nothing.
    // The modifier flag of the row: "Control" 2, "Alt" 1, "Shift" 4; with nothing chosen, the
    // stored flags the list could not show (such as 3, Alt with Control), else 0.
    int32_t chosenModifier(int row) const;
    // The chosen letter's character code; with nothing chosen, the stored key the list could not
    // show (such as 112, F1), else 0.
    int32_t chosenKey(int row) const;
    // 2 chooses "Control", 1 "Alt", 4 "Shift"; any other flags leave the list as it is and are
    // kept for the row.
    void chooseModifier(int row, int32_t modifier);
    // 65 to 90 choose "A" to "Z"; any other key code empties the list and is kept for the row.
    void chooseKey(int row, int32_t key);
    // Shows or hides, above the rows, the word that this desktop offers no global hotkeys and
    // what to bind instead: the same text the user is told once.
    void showUnavailableNotice(bool shown);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void load();
    void unload();
    bool rowValid(int row) const { return row >= 0 && row < int(kHotkeyRows.size()); }

    Core& core_;
    Hotkeys& hotkeys_;
    ShowHelpFunction showHelp_;

    QLabel* unavailableNotice_ = nullptr;
    QCheckBox* useHotkeysCheck_ = nullptr;
    std::array<QComboBox*, 5> modifierLists_{};
    std::array<QComboBox*, 5> keyLists_{};
    // Stored values a row's list cannot show, written back unless the user chooses an entry.
    std::array<std::optional<int32_t>, 5> keptModifier_{};
    std::array<std::optional<int32_t>, 5> keptKey_{};
};
