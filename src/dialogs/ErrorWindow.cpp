/*
 * Builds the application-modal unexpected-error window and carries out what happens when it
 * closes. The constructor lays out a header band, an explanation, a read-only three-line report
 * from buildErrorReport, a support note, and a restart check box, ticked by default, beside the Ok
 * button. Every way of closing reaches done, which runs once: it starts the program again when the
 * box is ticked, then runs the end action. dismiss marks the window as unloaded first, so done
 * then only closes it. The actions come from defaultErrorWindowActions unless a caller supplies
 * others.
 */
#include "dialogs/ErrorWindow.h"

#include "dialogs/DialogParts.h"
#include "dialogs/SupportAddresses.h"
#include "platform/Artwork.h"
#include "platform/CentreWindow.h"
#include "platform/Restart.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Lines of the report the box shows before it scrolls.
constexpr int kReportLinesShown = 3;

} // namespace

ErrorWindowActions defaultErrorWindowActions()
{
    // An empty program is resolved only when done runs, to ownExecutable().
    return {QString(), startProgramDetached, endProgramAtOnce};
}

ErrorWindow::ErrorWindow(const UnexpectedError& error, const SystemInfo& system,
                         ErrorWindowActions actions)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      actions_(std::move(actions))
{
    setObjectName(QStringLiteral("ErrorWindow"));
    setWindowTitle(QStringLiteral("Unexpected Error"));
    // Application modality blocks input to every other window of the program while the report is
    // up.
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(
        QIcon(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("error"), QSize(32, 32))));

    QWidget* band = makeHeaderBand(this);

    auto* picture = new QLabel(band);
    picture->setObjectName(QStringLiteral("errorPicture"));
    picture->setPixmap(artworkPicture(QStringLiteral("dialogs"), QStringLiteral("error"),
                                      QSize(25, 25), devicePixelRatioF()));
    QLabel* headline = makePlainLabel(band, "headlineLabel",
                                      QStringLiteral("Tamboro has caused an unexpected error."));
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    QLabel* consequence = makePlainLabel(
        band, "consequenceLabel",
        QStringLiteral("The program will have to close, all unsaved data will be lost."));

    auto* headlines = new QVBoxLayout;
    headlines->setSpacing(0);
    headlines->addWidget(headline);
    headlines->addWidget(consequence);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->addWidget(picture, 0, Qt::AlignTop);
    bandLayout->addLayout(headlines, 1);

    QLabel* explanation = makePlainLabel(
        this, "explanationLabel",
        QStringLiteral("Tamboro has caused an error that it was not designed to accomodate for. "
                       "The program will have to close and all unsaved data will be lost. The "
                       "program can be automatically restarted if you like. Below is a summary "
                       "of information about the error."));
    explanation->setWordWrap(true);

    auto* report = new QPlainTextEdit(this);
    report->setObjectName(QStringLiteral("reportText"));
    report->setReadOnly(true);
    report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The arrow cursor and the button colours below make the box read as a display rather than an
    // input field.
    report->viewport()->setCursor(Qt::ArrowCursor);
    QPalette face = report->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    face.setColor(QPalette::Text, face.color(QPalette::ButtonText));
    report->setPalette(face);
    // The report's lines end in CR LF; the box shows lines, not the characters between them.
    report->setPlainText(QString::fromLocal8Bit(buildErrorReport(error, system))
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The margin above the first line only: the line after the last one shown starts at the
    // bottom edge, not peeking into the box.
    report->setFixedHeight(kReportLinesShown * report->fontMetrics().lineSpacing() +
                           qRound(report->document()->documentMargin()) + 2 * report->frameWidth());

    QLabel* support = makePlainLabel(
        this, "supportLabel",
        QStringLiteral("You might be able to find information on this error at ") +
            QString::fromLatin1(kSupportWebPage) + QStringLiteral(". If not you can EMail me at ") +
            QString::fromLatin1(kSupportEMail) + QStringLiteral(". Sorry about the bug!"));
    support->setWordWrap(true);

    restartCheck_ = new QCheckBox(QStringLiteral("&Restart Tamboro"), this);
    restartCheck_->setObjectName(QStringLiteral("restartCheck"));
    // Ticked by default, so closing with Ok or Escape restarts the program unless the user unticks
    // it.
    restartCheck_->setChecked(true);

    auto* okButton = new QPushButton(QStringLiteral("&Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(okButton, QDialogButtonBox::AcceptRole);
    // Accept leads to done, where the unload step runs.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The band and the rules meet the window's edges; the rest keeps the style's margins.
    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(explanation);
    bodyLayout->addWidget(report);
    bodyLayout->addWidget(support);

    auto* closing = new QWidget(this);
    auto* closingLayout = new QHBoxLayout(closing);
    closingLayout->addWidget(restartCheck_);
    closingLayout->addStretch();
    closingLayout->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    // Each rule is a new frame, because a widget holds only one place in a layout and the same
    // rule cannot be added twice.
    layout->addWidget(makeRule(this));
    layout->addWidget(body);
    layout->addWidget(makeRule(this));
    layout->addWidget(closing);

    // The Ok button takes focus so that Enter closes the window at once.
    okButton->setFocus();
    centreOnScreen(this);
}

void ErrorWindow::done(int result)
{
    // unloaded_ makes the restart and the end run at most once, and lets dismiss skip them.
    if (!unloaded_) {
        unloaded_ = true;
        // The start action runs before the end, since the end may take the process with it; with a
        // missing start or an unticked box, the window only ends the program.
        if (restartCheck_->isChecked() && actions_.start)
            actions_.start(actions_.program.isEmpty() ? ownExecutable() : actions_.program);
        // In the program this does not return: nothing else runs after the window.
        if (actions_.end)
            actions_.end();
    }
    QDialog::done(result);
}

void ErrorWindow::dismiss()
{
    // Set so that any later call to done skips the unload step. QDialog::done is called directly
    // here, so the override's actions do not run either.
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);
}
