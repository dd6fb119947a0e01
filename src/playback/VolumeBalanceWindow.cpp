#include "playback/VolumeBalanceWindow.h"

#include "platform/Artwork.h"
#include "platform/TwipsPerPixel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>

namespace {

QSlider* makeSlider(QWidget* parent, int minimum, int maximum, int tickEvery)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickEvery);
    return slider;
}

void addPicture(QWidget* parent, const char* key, const QRect& place)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(key));
    picture->setPixmap(artworkIcon(QStringLiteral("editor"), QLatin1String(key)).pixmap(32, 32));
    picture->setGeometry(place.x(), place.y(), 32, 32);
}

} // namespace

VolumeBalanceWindow::VolumeBalanceWindow(PlayerEngine& engine, ShowHelpFunction showHelp,
                                   QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      engine_(engine),
      showHelp_(std::move(showHelp))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Volume\\ Balance"));
    setWindowIcon(artworkIcon(QStringLiteral("editor"), QStringLiteral("tamboro")));
    setFixedSize(twipsRect(*this, 0, 0, 3435, 1755).size());

    sldrVolume_ = makeSlider(this, -9640, 0, 2420);
    sldrVolume_->setObjectName(QStringLiteral("sldrVolume"));
    sldrVolume_->setGeometry(twipsRect(*this, 540, 120, 2295, 435));
    sldrBalance_ = makeSlider(this, -9640, 9640, 4840);
    sldrBalance_->setObjectName(QStringLiteral("sldrBalance"));
    sldrBalance_->setGeometry(twipsRect(*this, 540, 660, 2295, 435));

    addPicture(this, "volumelow", twipsRect(*this, 60, 60, 480, 480));
    addPicture(this, "volumehigh", twipsRect(*this, 2940, 60, 480, 480));
    addPicture(this, "balanceleft", twipsRect(*this, 60, 660, 480, 480));
    addPicture(this, "balanceright", twipsRect(*this, 2940, 660, 480, 480));

    helpButton_ = new QPushButton(QStringLiteral("&Help"), this);
    helpButton_->setObjectName(QStringLiteral("helpButton"));
    helpButton_->setAutoDefault(false);
    helpButton_->setGeometry(twipsRect(*this, 120, 1260, 1515, 375));

    // The sliders start where the engine is. A value outside a slider's range shows at the
    // nearer end and reaches the engine only when the user moves that slider.
    {
        const QSignalBlocker volume(sldrVolume_);
        const QSignalBlocker balance(sldrBalance_);
        sldrVolume_->setValue(engine_.volume());
        sldrBalance_->setValue(engine_.balance());
    }
    connect(sldrVolume_, &QSlider::valueChanged, this, [this](int v) { engine_.setVolume(v); });
    connect(sldrBalance_, &QSlider::valueChanged, this,
            [this](int b) { engine_.setBalance(b); });
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (showHelp_)
            showHelp_(this, kHelpTopic);
    });

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
