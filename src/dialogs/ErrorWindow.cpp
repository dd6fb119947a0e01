#include "dialogs/ErrorWindow.h"

#include "platform/Restart.h"
#include "platform/ScreenMetrics.h"
#include "dialogs/SupportAddresses.h"
#include "platform/TwipLayout.h"
#include "platform/Artwork.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr double kFontPoints = 8.25;
// The header lines run to the right margin: the fonts here are wider than the narrow face
// the window was drawn for, and the lines must not be cut.
constexpr int kBandLabelWidth = 5295;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(place);
    return label;
}

} // namespace

ErrorWindowActions defaultErrorWindowActions()
{
    return {QString(), startProgramDetached, endProgramAtOnce};
}

ErrorWindow::ErrorWindow(const UnexpectedError& error, const SystemInfo& system,
                   ErrorWindowActions actions)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      actions_(std::move(actions))
{
    setObjectName(QStringLiteral("ErrorWindow"));
    setWindowTitle(QStringLiteral("Unexpected Error"));
    setWindowModality(Qt::ApplicationModal);

    QFont font = QApplication::font();
    font.setPointSizeF(kFontPoints);
    setFont(font);

    const TwipLayout t(primaryScreenScale());
    setFixedSize(t.x(5895), t.y(3555));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(t.rect(60, 60, 375, 375));
    image->setPixmap(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("error"), image->size(), devicePixelRatioF()));
    setWindowIcon(QIcon(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("error"), QSize(32, 32))));

    // The two header lines stand on the band, in the colours of a document's page.
    QPalette band = palette();
    band.setColor(QPalette::Window, band.color(QPalette::Base));
    band.setColor(QPalette::WindowText, band.color(QPalette::Text));

    QLabel* label0 = makeLabel(this, "Label(0)",
                               QStringLiteral("Tamboro has caused an unexpected error."),
                               t.rect(540, 60, kBandLabelWidth, 195));
    QFont bold = font;
    bold.setBold(true);
    label0->setFont(bold);
    QLabel* label1 = makeLabel(
        this, "Label(1)",
        QStringLiteral("The program will have to close, all unsaved data will be lost."),
        t.rect(540, 240, kBandLabelWidth, 195));
    for (QLabel* label : {label0, label1}) {
        label->setWordWrap(false);
        label->setPalette(band);
        label->setAutoFillBackground(true);
    }

    makeLabel(this, "Label(2)",
              QStringLiteral(
                  "Tamboro has caused an error that it was not designed to accomodate for. "
                  "The program will have to close and all unsaved data will be lost. The "
                  "program can be automatically restarted if you like. Below is a summary of "
                  "information about the error."),
              t.rect(120, 660, 5655, 795));

    infoText_ = new QPlainTextEdit(this);
    infoText_->setObjectName(QStringLiteral("infoText"));
    infoText_->setGeometry(t.rect(180, 1500, 5535, 675));
    infoText_->setReadOnly(true);
    infoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    infoText_->viewport()->setCursor(Qt::ArrowCursor);
    QPalette face = infoText_->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    face.setColor(QPalette::Text, face.color(QPalette::ButtonText));
    infoText_->setPalette(face);
    // The report's lines end in CR LF; the box shows lines, not the characters between them.
    infoText_->setPlainText(
        QString::fromLocal8Bit(buildErrorReport(error, system)).replace(QStringLiteral("\r\n"),
                                                                         QStringLiteral("\n")));

    makeLabel(this, "Label(3)",
              QStringLiteral("You might be able to find information on this error at ") +
                  QString::fromLatin1(kSupportWebPage) +
                  QStringLiteral(". If not you can EMail me at ") +
                  QString::fromLatin1(kSupportEMail) + QStringLiteral(". Sorry about the bug!"),
              t.rect(120, 2220, 5655, 615));

    restartCheck_ = new QCheckBox(QStringLiteral("&Restart Tamboro"), this);
    restartCheck_->setObjectName(QStringLiteral("restartCheck"));
    restartCheck_->setGeometry(t.rect(180, 3180, 1515, 255));
    restartCheck_->setChecked(true);
    // Wide enough for its caption in whatever font; the button is far to the right.
    restartCheck_->resize(std::max(restartCheck_->width(), restartCheck_->sizeHint().width()),
                       restartCheck_->height());

    okButton_ = new QPushButton(QStringLiteral("&Ok"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(t.rect(4260, 3120, 1515, 375));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    okButton_->setFocus();
}

void ErrorWindow::done(int result)
{
    if (!unloaded_) {
        unloaded_ = true;
        if (restartCheck_->isChecked() && actions_.start)
            actions_.start(actions_.program.isEmpty() ? ownExecutable() : actions_.program);
        // In the program this does not return: nothing else runs after the window.
        if (actions_.end)
            actions_.end();
    }
    QDialog::done(result);
}

void ErrorWindow::paintEvent(QPaintEvent*)
{
    const TwipLayout t(primaryScreenScale());
    const int w = width();
    QPainter painter(this);
    const int bandBottom = t.designPixelsY(36);
    painter.fillRect(0, 0, w, bandBottom + 1, palette().color(QPalette::Base));
    auto etch = [&](int y) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, y, w, y);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, y + 1, w, y + 1);
    };
    etch(bandBottom + 1);
    etch(t.designPixelsY(200));
}
