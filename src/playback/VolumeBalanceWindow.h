#pragma once
#include "core/PlayerEngine.h"

#include <QDialog>

#include <functional>
#include <string>

class QPushButton;
class QSlider;

// The small window whose two sliders set the engine's volume and balance while they move,
// along the travel of playback/SliderTravel.h.
// It reads the engine's values when it opens and keeps no settings of its own; closing it
// deletes it.
class VolumeBalanceWindow final : public QDialog
{
    Q_OBJECT
  public:
    // Opens a help topic with the given window as the owner of the help window.
    using ShowHelpFunction = std::function<void(QWidget* owner, const std::string& topic)>;

    static constexpr char kHelpTopic[] = "/using/windows/volume balance window.html";

    VolumeBalanceWindow(PlayerEngine& engine, ShowHelpFunction showHelp, QWidget* owner = nullptr);

    QSlider* volumeSlider() const { return volumeSlider_; }
    QSlider* balanceSlider() const { return balanceSlider_; }
    QPushButton* helpButton() const { return helpButton_; }

  private:
    PlayerEngine& engine_;
    ShowHelpFunction showHelp_;
    QSlider* volumeSlider_;
    QSlider* balanceSlider_;
    QPushButton* helpButton_;
    Signal<int32_t>::Connection volumeChanged_;
    Signal<int32_t>::Connection balanceChanged_;
};
