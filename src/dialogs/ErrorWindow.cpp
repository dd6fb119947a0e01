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

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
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

ErrorWindowActions DefaultErrorWindowActions()
{
    return {QString(), StartProgramDetached, EndProgramAtOnce};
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

    const TwipLayout t(PrimaryScreenScale());
    setFixedSize(t.X(5895), t.Y(3555));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(t.Rect(60, 60, 375, 375));
    image->setPixmap(ArtworkPicture(QStringLiteral("dialogs"), QStringLiteral("error"), image->size(), devicePixelRatioF()));
    setWindowIcon(QIcon(ArtworkPicture(QStringLiteral("dialogs"), QStringLiteral("error"), QSize(32, 32))));

    // The two header lines stand on the band, in the colours of a document's page.
    QPalette band = palette();
    band.setColor(QPalette::Window, band.color(QPalette::Base));
    band.setColor(QPalette::WindowText, band.color(QPalette::Text));

    QLabel* label0 = MakeLabel(this, "Label(0)",
                               QStringLiteral("Tamboro has caused an unexpected error."),
                               t.Rect(540, 60, kBandLabelWidth, 195));
    QFont bold = font;
    bold.setBold(true);
    label0->setFont(bold);
    QLabel* label1 = MakeLabel(
        this, "Label(1)",
        QStringLiteral("The program will have to close, all unsaved data will be lost."),
        t.Rect(540, 240, kBandLabelWidth, 195));
    for (QLabel* label : {label0, label1}) {
        label->setWordWrap(false);
        label->setPalette(band);
        label->setAutoFillBackground(true);
    }

    MakeLabel(this, "Label(2)",
              QStringLiteral(
                  "Tamboro has caused an error that it was not designed to accomodate for. "
                  "The program will have to close and all unsaved data will be lost. The "
                  "program can be automatically restarted if you like. Below is a summary of "
                  "information about the error."),
              t.Rect(120, 660, 5655, 795));

    txtInfo = new QPlainTextEdit(this);
    txtInfo->setObjectName(QStringLiteral("txtInfo"));
    txtInfo->setGeometry(t.Rect(180, 1500, 5535, 675));
    txtInfo->setReadOnly(true);
    txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInfo->viewport()->setCursor(Qt::ArrowCursor);
    QPalette face = txtInfo->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    face.setColor(QPalette::Text, face.color(QPalette::ButtonText));
    txtInfo->setPalette(face);
    // The report's lines end in CR LF; the box shows lines, not the characters between them.
    txtInfo->setPlainText(
        QString::fromLocal8Bit(BuildErrorReport(error, system)).replace(QStringLiteral("\r\n"),
                                                                         QStringLiteral("\n")));

    MakeLabel(this, "Label(3)",
              QStringLiteral("You might be able to find information on this error at ") +
                  QString::fromLatin1(kSupportWebPage) +
                  QStringLiteral(". If not you can EMail me at ") +
                  QString::fromLatin1(kSupportEMail) + QStringLiteral(". Sorry about the bug!"),
              t.Rect(120, 2220, 5655, 615));

    chkRestart = new QCheckBox(QStringLiteral("&Restart Tamboro"), this);
    chkRestart->setObjectName(QStringLiteral("chkRestart"));
    chkRestart->setGeometry(t.Rect(180, 3180, 1515, 255));
    chkRestart->setChecked(true);
    // Wide enough for its caption in whatever font; the button is far to the right.
    chkRestart->resize(std::max(chkRestart->width(), chkRestart->sizeHint().width()),
                       chkRestart->height());

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(t.Rect(4260, 3120, 1515, 375));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    cmdOk->setFocus();
}

void ErrorWindow::done(int result)
{
    if (!unloaded_) {
        unloaded_ = true;
        if (chkRestart->isChecked() && actions_.start)
            actions_.start(actions_.program.isEmpty() ? OwnExecutable() : actions_.program);
        // In the program this does not return: nothing else runs after the window.
        if (actions_.end)
            actions_.end();
    }
    QDialog::done(result);
}

void ErrorWindow::paintEvent(QPaintEvent*)
{
    const TwipLayout t(PrimaryScreenScale());
    const int w = width();
    QPainter painter(this);
    const int bandBottom = t.DesignPixelsY(36);
    painter.fillRect(0, 0, w, bandBottom + 1, palette().color(QPalette::Base));
    auto etch = [&](int y) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, y, w, y);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, y + 1, w, y + 1);
    };
    etch(bandBottom + 1);
    etch(t.DesignPixelsY(200));
}
