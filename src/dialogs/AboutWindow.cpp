/*
 * Builds the non-modal About window and opens it from the tray. The constructor lays out a header
 * band with the program picture, name, version, ownership notice and two click labels, then a
 * rule, then a body with the Ok button and the small print. The links hand the website and a
 * mailto: address to openDocument. showAboutWindow brings forward an open window of the same
 * owner, or builds a new one that deletes itself on close, so the theme sound plays only when a
 * window is built.
 */
#include "dialogs/AboutWindow.h"

#include "dialogs/ClickLabel.h"
#include "dialogs/DialogParts.h"
#include "dialogs/HelpLauncher.h"
#include "dialogs/OpenWindow.h"
#include "dialogs/ProductTexts.h"
#include "dialogs/SupportAddresses.h"
#include "dialogs/ThemeSound.h"
#include "platform/Artwork.h"
#include "platform/CentreWindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The user's font made larger or smaller by a factor, whether it is given in points or pixels.
QFont scaledFont(QFont font, double factor)
{
    // pointSizeF() is -1 for a font sized in pixels, so the pixel size is scaled instead: 10 pt at
    // 1.9 gives 19 pt, and 13 px at 0.82 gives 10.66, rounded to 11 px.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

QFont boldFont(QFont font)
{
    font.setBold(true);
    return font;
}

ClickLabel* makeLink(QWidget* parent, const char* name, const QString& text)
{
    auto* link = new ClickLabel(text, parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setTextFormat(Qt::PlainText);
    styleAsLink(link);
    return link;
}

} // namespace

AboutWindow::AboutWindow(Core& core, QWidget* owner, const std::string& folder,
                         const std::string& documents)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About Tamboro"));
    setModal(false);
    setWindowIcon(
        QIcon(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("tamboro"), QSize(32, 32))));

    QWidget* band = makeHeaderBand(this);

    auto* picture = new QLabel(band);
    picture->setObjectName(QStringLiteral("programPicture"));
    picture->setPixmap(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("tamboro"),
                                      QSize(48, 48), devicePixelRatioF()));

    QLabel* name = makePlainLabel(band, "nameLabel", QString::fromLatin1(kProductName));
    name->setFont(boldFont(scaledFont(font(), kTitleScale)));
    QLabel* version = makePlainLabel(band, "versionLabel",
                                     QStringLiteral("Version %1").arg(QLatin1String(kVersion)));
    version->setFont(boldFont(font()));
    QLabel* ownership = makePlainLabel(band, "ownershipLabel", QString::fromUtf8(kOwnershipNotice));
    ClickLabel* websiteLink = makeLink(band, "websiteLink", QString::fromLatin1(kProductWebsite));
    // The handlers capture this; the labels are children of the band and so are destroyed with the
    // window, never calling into a deleted one.
    websiteLink->onClick = [this] { onWebsiteClicked(); };
    ClickLabel* emailLink = makeLink(band, "emailLink", QString::fromLatin1(kSupportEMail));
    emailLink->onClick = [this] { onEmailClicked(); };

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addWidget(ownership);
    // Half a line of the dialog's font separates the ownership text from the links: a font 16 px
    // high leaves an 8 px gap.
    texts->addSpacing(fontMetrics().height() / 2);
    // The links keep the width of their text, so the hand shows over the text alone.
    texts->addWidget(websiteLink, 0, Qt::AlignLeft);
    texts->addWidget(emailLink, 0, Qt::AlignLeft);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->addWidget(picture, 0, Qt::AlignTop);
    bandLayout->addLayout(texts, 1);

    QFrame* rule = makeRule(this);

    auto* okButton = new QPushButton(QStringLiteral("&Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(okButton, QDialogButtonBox::AcceptRole);
    // Ok closes rather than accepts, so it ends the window as the close box does; a window from
    // showAboutWindow is deleted with it.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::close);

    // In the small print, %1 takes the documents folder and %2 the program folder, each turned
    // from a local 8-bit file name into text.
    QLabel* smallPrint =
        makePlainLabel(this, "smallPrintLabel",
                       QString::fromLatin1(kAboutSmallPrint)
                           .arg(QFile::decodeName(QByteArray::fromStdString(documents)),
                                QFile::decodeName(QByteArray::fromStdString(folder))));
    smallPrint->setWordWrap(true);
    smallPrint->setFont(scaledFont(font(), kSmallPrintScale));

    // The band and the rule meet the window's edges; the rest keeps the style's margins.
    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(buttons);
    bodyLayout->addWidget(smallPrint);

    auto* layout = new QVBoxLayout(this);
    // The fixed-size constraint sets the window to its layout's size hint, so the user cannot
    // resize it and it grows only with its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(rule);
    layout->addWidget(body);

    // With focus on the default button, Enter or Space closes the window at once.
    okButton->setFocus();
    centreOnScreen(this);
    // The sound comes last, once the window is built, and only here, so a window shown again by
    // showAboutWindow stays quiet.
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
