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

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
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
ClickLabel* MakeLink(QWidget* parent, const char* name, const QString& text, const QRect& place,
                     int rightMargin)
{
    auto* link = new ClickLabel(text, parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setTextFormat(Qt::PlainText);
    StyleAsLink(link);
    link->setGeometry(place);
    link->resize(std::min(std::max(place.width(), link->sizeHint().width()),
                          rightMargin - place.x()),
                 std::max(place.height(), link->sizeHint().height()));
    return link;
}


} // namespace

AboutWindow::AboutWindow(Core& core, QWidget* owner, const std::string& programFolder)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About Tamboro"));
    setModal(false);

    QFont font = QApplication::font();
    font.setPointSizeF(kFontPoints);
    setFont(font);

    const TwipLayout t(PrimaryScreenScale());
    setFixedSize(t.X(5235), t.Y(2775));
    const int rightMargin = width() - t.X(60);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(t.Rect(60, 60, 720, 720));
    image->setPixmap(ArtworkPicture(QStringLiteral("dialogs"), QStringLiteral("tamboro"), image->size(), devicePixelRatioF()));
    setWindowIcon(QIcon(ArtworkPicture(QStringLiteral("dialogs"), QStringLiteral("tamboro"), QSize(32, 32))));

    // Everything in the header stands on the band, in the colours of a document's page.
    QPalette band = palette();
    band.setColor(QPalette::Window, band.color(QPalette::Base));
    band.setColor(QPalette::WindowText, band.color(QPalette::Text));

    QLabel* label0 = MakeLabel(this, "Label(0)", QString::fromLatin1(kProductName),
                               t.Rect(1020, 60, 4155, 375));
    QFont title = font;
    title.setPointSizeF(kTitlePoints);
    title.setBold(true);
    label0->setFont(title);
    QLabel* label1 = MakeLabel(this, "Label(1)", QString::fromLatin1(kProductVersion),
                               t.Rect(1020, 420, 4155, 255));
    QFont bold = font;
    bold.setBold(true);
    label1->setFont(bold);
    QLabel* label2 = MakeLabel(this, "Label(2)", QString::fromUtf8(kOwnershipNotice),
                               t.Rect(1020, 660, 4155, 255));

    lblWebsite = MakeLink(this, "lblWebsite", QString::fromLatin1(kProductWebsite),
                          t.Rect(1020, 960, 2130, 195), rightMargin);
    lblWebsite->onClick = [this] { lblWebsite_Click(); };
    lblEMail = MakeLink(this, "lblEMail", QString::fromLatin1(kSupportEMail),
                        t.Rect(1020, 1200, 1650, 195), rightMargin);
    lblEMail->onClick = [this] { lblEMail_Click(); };

    for (QLabel* label : {label0, label1, label2, static_cast<QLabel*>(lblWebsite),
                          static_cast<QLabel*>(lblEMail)}) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, band.color(QPalette::Window));
        if (label != lblWebsite && label != lblEMail)
            p.setColor(QPalette::WindowText, band.color(QPalette::WindowText));
        label->setPalette(p);
        label->setAutoFillBackground(true);
    }

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(t.Rect(3600, 1680, 1515, 375));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::close);

    QLabel* label3 = MakeLabel(this, "Label(3)", QString::fromLatin1(kAboutSmallPrint),
                               t.Rect(60, 2160, 5115, 555));
    label3->setWordWrap(true);
    QFont small = font;
    small.setPointSizeF(kSmallPrintPoints);
    label3->setFont(small);

    cmdOk->setFocus();
    CentreOnScreen(this);
    PlayThemeSound(core, programFolder);
}

void AboutWindow::lblWebsite_Click()
{
    OpenDocument(kProductWebsite);
}

void AboutWindow::lblEMail_Click()
{
    OpenDocument(std::string("mailto:") + kSupportEMail);
}

void AboutWindow::paintEvent(QPaintEvent*)
{
    const TwipLayout t(PrimaryScreenScale());
    const int w = width();
    QPainter painter(this);
    const int bandBottom = t.DesignPixelsY(100);
    painter.fillRect(0, 0, w, bandBottom + 1, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bandBottom + 1, w, bandBottom + 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, bandBottom + 2, w, bandBottom + 2);
}

AboutWindow* ShowAboutWindow(Core& core, QWidget* owner, const std::string& programFolder)
{
    if (AboutWindow* about = FindOpenWindow<AboutWindow>(owner)) {
        about->show();
        about->raise();
        about->activateWindow();
        return about;
    }
    auto* about = new AboutWindow(core, owner, programFolder);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    about->raise();
    about->activateWindow();
    return about;
}
