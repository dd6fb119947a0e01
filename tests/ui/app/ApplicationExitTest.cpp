// The program's own exit, on a run that never showed the editor: most runs never do, and the
// exit must neither make the window for them nor lose what the settings file holds of it.
#include "app/IniSettingsStore.h"
#include "app/TamboroApplication.h"
#include "editor/PlaylistEditor.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>

namespace
{

// Every widget made receives events (its children's arrival at the least); an application-wide
// filter sees them all.
class EditorWatch final : public QObject
{
  public:
    EditorWatch() { qApp->installEventFilter(this); }
    ~EditorWatch() override { qApp->removeEventFilter(this); }
    bool made = false;

  protected:
    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (qobject_cast<PlaylistEditor*>(watched))
            made = true;
        return false;
    }
};

TEST(ApplicationExit, WithoutShowingTheEditorMakesNoEditorAndKeepsItsGeometry)
{
    TempDir home;
    qputenv("XDG_STATE_HOME", (home / "state").string().c_str());
    const auto file = home.write("Tamboro.ini", "[Global]\nSplash=0\n"
                                                "[Window]\nWindow Left=-300\nWindow Top=120.5\n"
                                                "Window Width=6000\nWindow Height=4500.25\n"
                                                "[Options]\nVolume=-700\nBalance=250\n");
    EditorWatch watch;
    {
        TamboroApplication app(file);
        app.start({});
        app.quit();
    }
    EXPECT_FALSE(watch.made);

    FakeNotifier notifier;
    IniSettingsStore stored(file, notifier);
    const std::pair<const char*, const char*> expected[] = {{"Window Left", "-300"},
                                                            {"Window Top", "120.5"},
                                                            {"Window Width", "6000"},
                                                            {"Window Height", "4500.25"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(stored.readSetting("Window", name, "(none)"), value) << name;
    // Saved at the exit, as the editor would have.
    EXPECT_EQ(stored.readSetting("Options", "Volume", "(none)"), "-700");
    EXPECT_EQ(stored.readSetting("Options", "Balance", "(none)"), "250");
}

// The other side: once shown, the editor saves its own place and size at the exit.
TEST(ApplicationExit, AShownEditorSavesItsOwnGeometry)
{
    TempDir home;
    qputenv("XDG_STATE_HOME", (home / "state").string().c_str());
    const auto file = home.write("Tamboro.ini", "[Global]\nSplash=0\n[Window]\n[Options]\n");
    EditorWatch watch;
    {
        TamboroApplication app(file);
        app.start({});
        app.showEditor();
        EXPECT_TRUE(watch.made);
        app.quit();
    }
    FakeNotifier notifier;
    IniSettingsStore stored(file, notifier);
    EXPECT_NE(stored.readSetting("Window", "Window Left", "(none)"), "(none)");
    EXPECT_NE(stored.readSetting("Window", "Window Width", "(none)"), "(none)");
}

} // namespace
