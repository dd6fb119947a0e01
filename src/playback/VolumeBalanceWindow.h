#pragma once
#include "core/PlayerEngine.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QSlider;

// The small window whose two sliders set the engine's volume and balance while they move.
// It reads the engine's values when it opens and keeps no settings of its own; closing it
// deletes it.
class VolumeBalanceWindow final : public QDialog {
    Q_OBJECT
public:
    // Opens a help topic with the given window as the owner of the help window.
    using ShowHelpFunction = std::function<void(QWidget* owner, const std::string& topic)>;

    static constexpr char kHelpTopic[] = "/using/windows/volume balance window.html";

    VolumeBalanceWindow(PlayerEngine& engine, ShowHelpFunction showHelp, QWidget* owner = nullptr);

    QSlider* sldrVolume() const { return sldrVolume_; }
    QSlider* sldrBalance() const { return sldrBalance_; }
    QPushButton* helpButton() const { return helpButton_; }

private:
    PlayerEngine& engine_;
    ShowHelpFunction showHelp_;
    QSlider* sldrVolume_;
    QSlider* sldrBalance_;
    QPushButton* helpButton_;
};
