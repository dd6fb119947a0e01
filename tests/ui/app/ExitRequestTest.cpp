// The orderly exit with modal windows open: each modal window is closed and its exec()
// returns before the exit steps unload the windows it stood on.
#include "app/ExitRequest.h"

#include "dialogs/ErrorWindowSink.h"
#include "playlist/QtFileDialogs.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kPatience = 20000;  // ms; an upper bound only, never an expected time
constexpr int kPollInterval = 10; // ms

// Runs `act` once `shown` is true, from whatever event loop runs then.
void when(std::function<bool()> shown, std::function<void()> act, int waited = 0)
{
    QTimer::singleShot(kPollInterval, [shown, act, waited] {
        if (shown())
            act();
        else if (waited < kPatience)
            when(shown, act, waited + kPollInterval);
        else
            ADD_FAILURE() << "the window was not shown";
    });
}

template <class T> bool modalIs()
{
    return qobject_cast<T*>(QApplication::activeModalWidget()) != nullptr;
}

// The program in small: a main window the dialogs stand on, the main event loop, and exit
// steps that delete the window and end the loop, as the real ones do.
struct ExitTest : testing::Test {
    std::vector<std::string> order;
    std::unique_ptr<QWidget> mainWindow = std::make_unique<QWidget>();
    QEventLoop mainLoop;
    std::unique_ptr<ExitRequest> exitRequest = makeExitRequest();

    std::unique_ptr<ExitRequest> makeExitRequest()
    {
        return std::make_unique<ExitRequest>([this] {
            order.push_back("exit steps");
            mainWindow.reset();
            mainLoop.quit();
        });
    }

    // Runs `modal` from the main event loop (it runs its own loop inside), asks for the exit
    // once `shown`, from inside the modal window's loop (where a signal's notifier, a hotkey
    // or a tray menu's queued Click lands), and runs the main loop until the exit steps end it.
    void exitWhileOpen(std::function<void()> modal, std::function<bool()> shown, int requests = 1)
    {
        exitRequest->setStartupOver();
        QTimer::singleShot(0, [&] {
            modal();
            order.push_back("exec returned");
        });
        when(shown, [&, requests] {
            for (int i = 0; i < requests; ++i)
                exitRequest->request();
        });
        QTimer::singleShot(kPatience, &mainLoop, &QEventLoop::quit);
        mainLoop.exec();
    }
};

TEST_F(ExitTest, WithoutAModalWindowTheStepsRunAtOnce)
{
    exitRequest->setStartupOver();
    exitRequest->request();
    exitRequest->request();
    EXPECT_EQ(order, std::vector<std::string>{"exit steps"}) << "once, however often asked";
}

TEST_F(ExitTest, FileDialogsAndThePromptCloseBeforeTheStepsRun)
{
    TempDir folder;
    QtFileDialogs dialogs(mainWindow.get());
    std::string chosen = "<not returned>";
    const struct {
        const char* what;
        std::function<void()> modal;
        std::function<bool()> shown;
        int requests;
    } cases[] = {
        {"Add File",
         [&] { chosen = dialogs.showOpenDialog(DialogKind::MediaFiles, "Select Audio File"); },
         modalIs<QFileDialog>, 1},
        {"Save", [&] { chosen = dialogs.showSaveDialog(DialogKind::Playlists, "Select Playlist"); },
         modalIs<QFileDialog>, 1},
        // A name that does not exist yet: the prompt asks over the save dialog, two modal
        // loops deep. Twice asked, as by SIGTERM and Ctrl+C together.
        {"the save prompt",
         [&] {
             when(modalIs<QFileDialog>, [&] {
                 auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                 dialog->selectFile(QString::fromStdString((folder / "new.m3u").string()));
                 QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
             });
             chosen = dialogs.showSaveDialog(DialogKind::Playlists, "Select Playlist");
         },
         modalIs<QMessageBox>, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        order.clear();
        chosen = "<not returned>";
        mainWindow = std::make_unique<QWidget>();
        dialogs.setParent(mainWindow.get());
        exitRequest = makeExitRequest();
        exitWhileOpen(c.modal, c.shown, c.requests);
        EXPECT_EQ(order, (std::vector<std::string>{"exec returned", "exit steps"}));
        EXPECT_EQ(chosen, "") << "closed as by Cancel: nothing chosen";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "new.m3u"));
}

TEST_F(ExitTest, TheErrorWindowClosesWithoutRestartingOrEnding)
{
    std::vector<std::string> actions;
    ErrorWindowSink sink(ErrorWindowActions{QStringLiteral("tamboro"),
                                            [&](const QString&) { actions.push_back("restart"); },
                                            [&] { actions.push_back("end"); }});
    UnexpectedError error;
    error.number = 5;
    error.description = "Invalid procedure call";
    exitWhileOpen([&] { sink.showUnexpectedError(error); }, modalIs<ErrorWindow>);
    EXPECT_EQ(order, (std::vector<std::string>{"exec returned", "exit steps"}));
    EXPECT_TRUE(actions.empty()) << "a logout is no reason to start the program again";
}

TEST_F(ExitTest, DuringStartUpTheStepsWaitForTheMainLoop)
{
    // A failed start shows the error window before the main loop runs; an exit asked for
    // there closes it, and the steps run once start-up is over and the main loop runs.
    ErrorWindowSink sink(ErrorWindowActions{QStringLiteral("tamboro"), nullptr, nullptr});
    when(modalIs<ErrorWindow>, [&] { exitRequest->request(); });
    sink.showUnexpectedError(UnexpectedError{});
    order.push_back("exec returned");
    EXPECT_EQ(order, std::vector<std::string>{"exec returned"});
    exitRequest->setStartupOver();
    QTimer::singleShot(kPatience, &mainLoop, &QEventLoop::quit);
    mainLoop.exec();
    EXPECT_EQ(order, (std::vector<std::string>{"exec returned", "exit steps"}));
}

} // namespace
