#include "dialogs/AboutWindow.h"

#include "dialogs/OpenWindow.h"

#include "platform/CentreWindow.h"
#include "platform/ScreenMetrics.h"
#include "platform/Artwork.h"
#include "dialogs/ClickLabel.h"
#include "dialogs/ProductTexts.h"
#include "dialogs/SupportAddresses.h"
#include "dialogs/ThemeSound.h"
#include "platform/TwipLayout.h"
#include "dialogs/HelpLauncher.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr double kFontPoints = 8.25;
constexpr double kTitlePoints = 15.75;
constexpr double kSmallPrintPoints = 6.75;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

// A link as wide as its text (the design's width at least), so the hand shows over the
// text alone; never past the window's right margin.
ClickLabel* makeLink(QWidget* parent, const char* name, const QString& text, const QRect& place,
                     int rightMargin)
{
    auto* link = new ClickLabel(text, parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setTextFormat(Qt::PlainText);
    styleAsLink(link);
    link->setGeometry(place);
    link->resize(std::min(std::max(place.width(), link->sizeHint().width()),
                          rightMargin - place.x()),
                 std::max(place.height(), link->sizeHint().height()));
    return link;
}


} // namespace

AboutWindow::AboutWindow(Core& core, QWidget* owner, const std::string& folder)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About Tamboro"));
    setModal(false);

    QFont font = QApplication::font();
    font.setPointSizeF(kFontPoints);
    setFont(font);

    const TwipLayout t(primaryScreenScale());
    setFixedSize(t.x(5235), t.y(2775));
    const int rightMargin = width() - t.x(60);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(t.rect(60, 60, 720, 720));
    image->setPixmap(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("tamboro"), image->size(), devicePixelRatioF()));
    setWindowIcon(QIcon(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("tamboro"), QSize(32, 32))));

    // Everything in the header stands on the band, in the colours of a document's page.
    QPalette band = palette();
    band.setColor(QPalette::Window, band.color(QPalette::Base));
    band.setColor(QPalette::WindowText, band.color(QPalette::Text));

    QLabel* label0 = makeLabel(this, "Label(0)", QString::fromLatin1(kProductName),
                               t.rect(1020, 60, 4155, 375));
    QFont title = font;
    title.setPointSizeF(kTitlePoints);
    title.setBold(true);
    label0->setFont(title);
    QLabel* label1 = makeLabel(this, "Label(1)", QStringLiteral("Version %1").arg(kVersion),
                               t.rect(1020, 420, 4155, 255));
    QFont bold = font;
    bold.setBold(true);
    label1->setFont(bold);
    QLabel* label2 = makeLabel(this, "Label(2)", QString::fromUtf8(kOwnershipNotice),
                               t.rect(1020, 660, 4155, 255));

    websiteLink_ = makeLink(this, "websiteLink", QString::fromLatin1(kProductWebsite),
                          t.rect(1020, 960, 2130, 195), rightMargin);
    websiteLink_->onClick = [this] { onWebsiteClicked(); };
    emailLink_ = makeLink(this, "emailLink", QString::fromLatin1(kSupportEMail),
                        t.rect(1020, 1200, 1650, 195), rightMargin);
    emailLink_->onClick = [this] { onEmailClicked(); };

    for (QLabel* label : {label0, label1, label2, static_cast<QLabel*>(websiteLink_),
                          static_cast<QLabel*>(emailLink_)}) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, band.color(QPalette::Window));
        if (label != websiteLink_ && label != emailLink_)
            p.setColor(QPalette::WindowText, band.color(QPalette::WindowText));
        label->setPalette(p);
        label->setAutoFillBackground(true);
    }

    okButton_ = new QPushButton(QStringLiteral("&Ok"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(t.rect(3600, 1680, 1515, 375));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::close);

    QLabel* label3 = makeLabel(this, "Label(3)", QString::fromLatin1(kAboutSmallPrint),
                               t.rect(60, 2160, 5115, 555));
    label3->setWordWrap(true);
    QFont small = font;
    small.setPointSizeF(kSmallPrintPoints);
    label3->setFont(small);

    okButton_->setFocus();
    centreOnScreen(this);
    playThemeSound(core, folder);
}

void AboutWindow::onWebsiteClicked()
{
    openDocument(kProductWebsite);
}

void AboutWindow::onEmailClicked()
{
    openDocument(std::string("mailto:") + kSupportEMail);
}

void AboutWindow::paintEvent(QPaintEvent*)
{
    const TwipLayout t(primaryScreenScale());
    const int w = width();
    QPainter painter(this);
    const int bandBottom = t.designPixelsY(100);
    painter.fillRect(0, 0, w, bandBottom + 1, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bandBottom + 1, w, bandBottom + 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, bandBottom + 2, w, bandBottom + 2);
}

AboutWindow* showAboutWindow(Core& core, QWidget* owner, const std::string& folder)
{
    if (AboutWindow* about = findOpenWindow<AboutWindow>(owner)) {
        about->show();
        about->raise();
        about->activateWindow();
        return about;
    }
    auto* about = new AboutWindow(core, owner, folder);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    about->raise();
    about->activateWindow();
    return about;
}
