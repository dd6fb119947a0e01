#include "playback/VolumeBalanceWindow.h"

#include "platform/Artwork.h"
#include "platform/CentreWindow.h"
#include "playback/SliderTravel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace
{

// The sliders are as long as this many lines of text are high, so they grow with the font.
constexpr int kSliderLengthInLines = 11;

QSlider* makeSlider(QWidget* parent, const char* name, int minimum, int maximum, int tickEvery)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(minimum, maximum);
    slider->setSingleStep(kArrowStep);
    slider->setPageStep(kPageStep);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickEvery);
    slider->setMinimumWidth(kSliderLengthInLines * parent->fontMetrics().height());
    return slider;
}

QLabel* makePicture(QWidget* parent, const char* key)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(key));
    picture->setPixmap(artworkIcon(QStringLiteral("editor"), QLatin1String(key)).pixmap(32, 32));
    return picture;
}

} // namespace

VolumeBalanceWindow::VolumeBalanceWindow(PlayerEngine& engine, ShowHelpFunction showHelp,
                                         QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      engine_(engine), showHelp_(std::move(showHelp))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Volume\\ Balance"));
    setWindowIcon(artworkIcon(QStringLiteral("editor"), QStringLiteral("tamboro")));

    // The sliders hold positions of their travel; the engine gets the level of a position.
    volumeSlider_ = makeSlider(this, "volumeSlider", 0, kTravel, kTravel / 4);
    balanceSlider_ = makeSlider(this, "balanceSlider", -kTravel, kTravel, kTravel / 2);

    auto* sliders = new QGridLayout;
    sliders->addWidget(makePicture(this, "volumelow"), 0, 0);
    sliders->addWidget(volumeSlider_, 0, 1);
    sliders->addWidget(makePicture(this, "volumehigh"), 0, 2);
    sliders->addWidget(makePicture(this, "balanceleft"), 1, 0);
    sliders->addWidget(balanceSlider_, 1, 1);
    sliders->addWidget(makePicture(this, "balanceright"), 1, 2);

    helpButton_ = new QPushButton(QStringLiteral("&Help"), this);
    helpButton_->setObjectName(QStringLiteral("helpButton"));
    helpButton_->setAutoDefault(false);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(helpButton_);
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(sliders);
    layout->addLayout(buttonRow);

    // The sliders start at the positions nearest to the engine's levels. Showing them changes
    // no level: a level reaches the engine only when the user moves that slider.
    {
        const QSignalBlocker volume(volumeSlider_);
        const QSignalBlocker balance(balanceSlider_);
        volumeSlider_->setValue(positionOfVolume(engine_.volume()));
        balanceSlider_->setValue(positionOfBalance(engine_.balance()));
    }
    connect(volumeSlider_, &QSlider::valueChanged, this,
            [this](int position) { engine_.setVolume(volumeAtPosition(position)); });
    connect(balanceSlider_, &QSlider::valueChanged, this,
            [this](int position) { engine_.setBalance(balanceAtPosition(position)); });
    // A level set elsewhere (the settings, another client) moves the slider along.
    const auto follow = [](QSlider* slider, int (*positionOf)(int32_t)) {
        return [slider, positionOf](int32_t level) {
            const QSignalBlocker quiet(slider);
            slider->setValue(positionOf(level));
        };
    };
    volumeChanged_ = engine_.volumeChanged.connect(follow(volumeSlider_, positionOfVolume));
    balanceChanged_ = engine_.balanceChanged.connect(follow(balanceSlider_, positionOfBalance));
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (showHelp_)
            showHelp_(this, kHelpTopic);
    });

    centreOnScreen(this);
}
