/*
 * Checks the unexpected-error window and the sink that shows it modally. Each window gets
 * ErrorWindowActions: a program path plus a start callback and an end callback, run when the
 * window closes. Recorder swaps in callbacks that only record their steps, so closing never ends
 * the test process. With the restart box ticked every tested way of closing runs start and then
 * end; cleared, only end. Two tests use the real actions: one starts a shell script that records
 * its argument count, the other runs a helper executable and checks that its process stops inside
 * the close.
 */
#include "dialogs/ErrorWindow.h"
#include "dialogs/ErrorWindowSink.h"
#include "support/DesignSize.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// The report shows the number in hex and the description in lower case: 53 appears as 35, as -1
// appears as FFFFFFFF in the sink test.
const UnexpectedError kFailure{"Tamboro", 53, "File Not Found", 2};
// The three numbers appear in the report as "(6.1, 0)": the first two joined by a dot, the third
// after a comma.
const SystemInfo kSystem{"Debian GNU/Linux 12 (bookworm)", 6, 1, 0, "Germany", "German"};

// Records the close's steps instead of ending the test's process.
struct Recorder {
    std::vector<std::string> steps;
    // A fixed default path makes the expected start step known; an empty QString is passed to test
    // the fallback to the running executable.
    ErrorWindowActions actions(const QString& program = QStringLiteral("/opt/tamboro/tamboro"))
    {
        return {program, [this](const QString& p) { steps.push_back("start " + p.toStdString()); },
                [this] { steps.push_back("end"); }};
    }
};

template <class T> T* child(QWidget& window, const char* name)
{
    // As in the about test, a missing child is recorded as a failure and null is still returned.
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(ErrorWindowTest, ShowsItsTextsAndTheReport)
{
    Recorder recorder;
    ErrorWindow window(kFailure, kSystem, recorder.actions());
    EXPECT_EQ(window.windowTitle(), "Unexpected Error");
    EXPECT_EQ(child<QLabel>(window, "headlineLabel")->text(),
              "Tamboro has caused an unexpected error.");
    EXPECT_TRUE(child<QLabel>(window, "headlineLabel")->font().bold());
    EXPECT_EQ(child<QLabel>(window, "consequenceLabel")->text(),
              "The program will have to close, all unsaved data will be lost.");
    EXPECT_EQ(child<QLabel>(window, "explanationLabel")->text(),
              "Tamboro has caused an error that it was not designed to accomodate for. The "
              "program will have to close and all unsaved data will be lost. The program can "
              "be automatically restarted if you like. Below is a summary of information about "
              "the error.");
    EXPECT_EQ(child<QLabel>(window, "supportLabel")->text(),
              "You might be able to find information on this error at "
              "https://tamboro.quorvane.example/support. If not you can EMail me at "
              "support@quorvane.example. Sorry about the bug!");
    // The report is four lines: the failure with its number, the system name and version, the
    // location, and the language, joined by newlines with none at the end.
    EXPECT_EQ(child<QPlainTextEdit>(window, "reportText")->toPlainText(),
              "Tamboro caused error 35 (file not found). Last DLL error was 2.\n"
              "Running Debian GNU/Linux 12 (bookworm) (6.1, 0)\n"
              "Location: Germany\n"
              "Language: German");
    EXPECT_TRUE(child<QPlainTextEdit>(window, "reportText")->isReadOnly());
    EXPECT_EQ(child<QCheckBox>(window, "restartCheck")->text(), "&Restart Tamboro");
    EXPECT_TRUE(child<QCheckBox>(window, "restartCheck")->isChecked());
    EXPECT_EQ(child<QPushButton>(window, "okButton")->text(), "&Ok");
    // Application modal and without a parent, so it blocks every window and does not depend on any
    // window still existing.
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_TRUE(hasAboutDesignSize(window, QSize(5895, 3555)));
    EXPECT_FALSE(window.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Building the window alone runs neither callback.
    EXPECT_TRUE(recorder.steps.empty());
}

// Every way of closing the window runs the same unload step.
struct CloseCase {
    const char* name;
    bool restart;
    // Each case closes the window its own way; steps is the exact sequence the Recorder must hold
    // afterwards.
    void (*close)(ErrorWindow&);
    std::vector<std::string> steps;
};
// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ErrorWindowCloseTest : public testing::TestWithParam<CloseCase>
{
};

TEST_P(ErrorWindowCloseTest, RestartsWhenTickedAndThenEnds)
{
    Recorder recorder;
    ErrorWindow window(kFailure, kSystem, recorder.actions());
    // Set before the window is shown, so each case alone decides whether a restart comes before
    // the end.
    child<QCheckBox>(window, "restartCheck")->setChecked(GetParam().restart);
    window.show();
    GetParam().close(window);
    EXPECT_EQ(recorder.steps, GetParam().steps);
    EXPECT_FALSE(window.isVisible());
}

// The start step always comes before the end step.
const std::vector<std::string> kRestartAndEnd{"start /opt/tamboro/tamboro", "end"};

// The last argument names each instance after CloseCase::name, so names must stay unique and valid
// as test names.
INSTANTIATE_TEST_SUITE_P(
    Closes, ErrorWindowCloseTest,
    testing::Values(
        CloseCase{"OkTicked", true,
                  [](ErrorWindow& w) {
                      QTest::mouseClick(w.findChild<QPushButton*>("okButton"), Qt::LeftButton);
                  },
                  kRestartAndEnd},
        CloseCase{"OkCleared",
                  false,
                  [](ErrorWindow& w) {
                      QTest::mouseClick(w.findChild<QPushButton*>("okButton"), Qt::LeftButton);
                  },
                  {"end"}},
        CloseCase{"CloseBoxTicked", true, [](ErrorWindow& w) { w.close(); }, kRestartAndEnd},
        CloseCase{"CloseBoxCleared", false, [](ErrorWindow& w) { w.close(); }, {"end"}},
        CloseCase{"EscapeTicked", true, [](ErrorWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); },
                  kRestartAndEnd},
        CloseCase{"EnterTicked", true, [](ErrorWindow& w) { QTest::keyClick(&w, Qt::Key_Return); },
                  kRestartAndEnd}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST(ErrorWindowTest, WithoutAProgramItRestartsItsOwnExecutable)
{
    Recorder recorder;
    // An empty program makes the window start QCoreApplication::applicationFilePath() instead.
    ErrorWindow window(kFailure, kSystem, recorder.actions(QString()));
    // accept() runs the close steps directly, without the window ever being shown.
    window.accept();
    ASSERT_EQ(recorder.steps.size(), 2u);
    EXPECT_EQ(recorder.steps[0], "start " + QCoreApplication::applicationFilePath().toStdString());
}

// The real start, with a stand-in for the program that leaves a marker with its arguments.
TEST(ErrorWindowTest, RestartStartsTheProgramWithNoArguments)
{
    TempDir dir;
    const auto marker = dir / "started";
    // The script writes its argument count ($#) to the marker, so "0\n" proves it was started with
    // no arguments.
    const auto program =
        dir.write("tamboro", "#!/bin/sh\necho \"$#\" > '" + marker.string() + "'\n");
    // Owner read, write and execute only, which is enough for the script to be run.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    bool ended = false;
    // The real start callback is kept; only the end is replaced, so the test process survives the
    // close.
    ErrorWindowActions actions = defaultErrorWindowActions();
    actions.program = QString::fromStdString(program.string());
    actions.end = [&] { ended = true; };
    ErrorWindow window(kFailure, kSystem, actions);
    window.accept();
    EXPECT_TRUE(ended);

    // The file appears before its line is written: wait for the whole line.
    const auto written = [&] {
        if (!std::filesystem::exists(marker))
            return false;
        const std::string text = TempDir::read(marker);
        return !text.empty() && text.back() == '\n';
    };
    // The start runs in another process, so the marker is awaited for up to 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor(written, 20000));
    ASSERT_TRUE(std::filesystem::exists(marker)) << "the program was not started";
    EXPECT_EQ(TempDir::read(marker), "0\n");
}

TEST(ErrorWindowSinkTest, ShowsTheFailureModallyAndEndsWhenClosed)
{
    Recorder recorder;
    ErrorWindowSink sink(recorder.actions());
    QString shownReport;
    // Queued before showUnexpectedError blocks: the timer fires inside the modal window's own
    // event loop, where the window is the active modal widget and can be closed.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        shownReport = modal->findChild<QPlainTextEdit*>("reportText")->toPlainText();
        modal->findChild<QCheckBox*>("restartCheck")->setChecked(false);
        QTest::mouseClick(modal->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    // Returns only once the window is closed by the timer's click.
    sink.showUnexpectedError({"GStreamer", -1, "Internal Data Stream Error", 0});
    EXPECT_TRUE(shownReport.startsWith(
        "GStreamer caused error FFFFFFFF (internal data stream error). Last DLL error was 0.\n"
        "Running "))
        << shownReport.toStdString();
    // The box was cleared, so only the end step runs.
    EXPECT_EQ(recorder.steps, std::vector<std::string>{"end"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The real end: the process stops inside the window's close, and nothing after it runs.
TEST(ErrorWindowTest, TheRealEndStopsTheProcessAtOnce)
{
    // The helper lies beside the test binary and is told "end-now"; exit code 1 and the missing
    // "after the window" output show the process stopped during the close.
    const QString demo = QCoreApplication::applicationDirPath() + "/notification_error_demo";
    ASSERT_TRUE(QFileInfo::exists(demo)) << demo.toStdString();
    QProcess process;
    process.start(demo, {QStringLiteral("end-now")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_FALSE(process.readAllStandardOutput().contains("after the window"));
}

} // namespace
