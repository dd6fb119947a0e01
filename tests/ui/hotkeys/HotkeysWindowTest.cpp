/*
 * Tests the hotkeys window against fake settings and a fake hotkey backend. Each test makes the
 * window through open(), drives its controls or its row methods, and ends it through close().
 * close() first clears the recorded writes and backend calls, so only what the close itself does
 * is checked. The window is expected to read the settings once when it is made. On close it writes
 * eleven values, Enabled and then Mod and Key for each row in section order, and unregisters the
 * hotkeys, registering them again only when they are enabled. Store failures must reach the fake
 * error list instead of escaping.
 */
#include "hotkeys/HotkeysWindow.h"
#include "hotkeys/HotkeyNotice.h"

#include "hotkeys/Hotkeys.h"
#include "platform/Artwork.h"
#include "support/DesignSize.h"
#include "support/FakeHotkeyBackend.h"
#include "support/Fakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using Calls = std::vector<std::string>;

// Section names in row order; kSections[i] belongs to the row named by kRoles[i], and the expected
// writes follow this order.
const char* const kSections[] = {"Hotkeys\\Play", "Hotkeys\\Stop", "Hotkeys\\Pause",
                                 "Hotkeys\\Next", "Hotkeys\\Previous"};
// The rows' controls are named "<role>Label", "<role>ModifierList" and "<role>KeyList".
const char* const kRoles[] = {"play", "stop", "pause", "next", "previous"};

// Settings that also keep the order of the writes.
class OrderedSettings : public FakeSettings
{
  public:
    // Each write is recorded before it reaches the base class, so the order is kept; close()
    // empties it, leaving only the writes made by the close.
    Calls writes; // "<section>/<name>=<value>"
    // Either flag makes the matching call throw, which stands for a store that cannot be read or
    // written.
    bool failReads = false, failWrites = false;

    std::string readSetting(const std::string& section, const std::string& name,
                            const std::string& def) override
    {
        // Throws before the base read, so a failing read returns nothing.
        if (failReads)
            throw TamboroError(kInternalError, "store unreadable");
        return FakeSettings::readSetting(section, name, def);
    }
    void writeSetting(const std::string& section, const std::string& name,
                      const std::string& value) override
    {
        // Throws before recording, so a failed write shows neither in writes nor in values.
        if (failWrites)
            throw TamboroError(kInternalError, "store read-only");
        writes.push_back(section + "/" + name + "=" + value);
        FakeSettings::writeSetting(section, name, value);
    }
};

// Members are built in declaration order, and each one takes references to those above it: core
// uses fake's parts and settings, and hotkeys uses core and backend.
class HotkeysWindowTest : public testing::Test
{
  protected:
    FakeCore fake;
    OrderedSettings settings;
    Core core{fake.playlist, fake.status, fake.random,    settings,        fake.engine,
              fake.notifier, fake.errors, fake.transport, fake.streamNames};
    FakeHotkeyBackend backend;
    Hotkeys hotkeys{core, backend};
    Calls helpTopics;
    // A QPointer goes null once the window deletes itself on close; TearDown then deletes whatever
    // is left, and deleting null does nothing.
    QPointer<HotkeysWindow> form;

    void TearDown() override { delete form.data(); }

    void store(const std::string& section, const std::string& name, const std::string& value)
    {
        // Goes straight into the fake's map, so a value stored this way is not counted in writes.
        settings.values[{section, name}] = value;
    }
    std::string stored(const std::string& section, const std::string& name)
    {
        auto it = settings.values.find({section, name});
        return it == settings.values.end() ? "<none>" : it->second;
    }

    HotkeysWindow& open()
    {
        // Every help topic the window asks for is recorded for HelpAsksForTheWindowsTopic.
        form = new HotkeysWindow(core, hotkeys, [this](std::string t) { helpTopics.push_back(t); });
        return *form;
    }
    // Closes the window as its close box does; gives the writes and the backend calls it made.
    void close()
    {
        settings.writes.clear();
        backend.calls.clear();
        ASSERT_TRUE(form);
        form->close();
        // The window must delete itself with a deferred delete; sending the posted DeferredDelete
        // events runs that deletion now, so the QPointer can be checked right away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()) << "the window must go when it closes";
    }

    template <class T> T* child(const char* name) { return form->findChild<T*>(name); }
    template <class T> T* rowChild(int i, const char* control)
    {
        // For example, row 1 with "KeyList" looks for "stopKeyList"; the buffer from qPrintable
        // lives until the end of the full expression, which covers the findChild call.
        return child<T>(qPrintable(QString::fromLatin1(kRoles[i]) + QLatin1String(control)));
    }
    QComboBox* modifier(int i) { return rowChild<QComboBox>(i, "ModifierList"); }
    QComboBox* key(int i) { return rowChild<QComboBox>(i, "KeyList"); }
    QCheckBox* useHotkeys() { return child<QCheckBox>("useHotkeysCheck"); }
};

TEST_F(HotkeysWindowTest, WithNothingStoredShowsTheDefaults)
{
    open();
    EXPECT_EQ(form->windowTitle(), "Hotkeys");
    EXPECT_EQ(useHotkeys()->text(), "&Use hotkeys?");
    EXPECT_EQ(useHotkeys()->checkState(), Qt::Checked);
    EXPECT_EQ(child<QPushButton>("helpButton")->text(), "&Help");
    const char* labels[] = {"Play:", "Stop:", "Pause:", "Next:", "Previous:"};
    const char* letters[] = {"P", "S", "A", "N", "R"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* label = rowChild<QLabel>(i, "Label");
        EXPECT_EQ(label->text(), labels[i]);
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        EXPECT_EQ(modifier(i)->currentText(), "Alt");
        EXPECT_EQ(key(i)->currentText(), letters[i]);
        EXPECT_FALSE(modifier(i)->isEditable());
        EXPECT_FALSE(key(i)->isEditable());
    }
    QStringList modifiers, keys;
    for (int e = 0; e < modifier(0)->count(); ++e)
        modifiers << modifier(0)->itemText(e);
    for (int e = 0; e < key(0)->count(); ++e)
        keys << key(0)->itemText(e);
    EXPECT_EQ(modifiers, (QStringList{"Control", "Alt", "Shift"}));
    // The key list holds the 26 capital letters in alphabetical order.
    EXPECT_EQ(keys.join(""), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_TRUE(fake.errors.errors.empty());
}

// Mod=1 is Alt, and each Key is the code of the row's default letter, for example 80 for P. The
// backend calls are read as Unreg:<row> and Reg:<row>:<modifier>:<key>, rows numbered from 1, with
// every row unregistered before any is registered.
TEST_F(HotkeysWindowTest, ClosingWritesElevenValuesInOrderAndRegistersAnew)
{
    hotkeys.registerHotkeys();
    open();
    close();
    Calls expected{"Hotkeys/Enabled=1"};
    const char* keys[] = {"80", "83", "65", "78", "82"};
    for (int i = 0; i < 5; ++i) {
        expected.push_back(std::string(kSections[i]) + "/Mod=1");
        expected.push_back(std::string(kSections[i]) + "/Key=" + keys[i]);
    }
    EXPECT_EQ(settings.writes, expected);
    EXPECT_EQ(backend.calls,
              (Calls{"Unreg:1", "Unreg:2", "Unreg:3", "Unreg:4", "Unreg:5", "Reg:1:1:80",
                     "Reg:2:1:83", "Reg:3:1:65", "Reg:4:1:78", "Reg:5:1:82"}));
    EXPECT_TRUE(hotkeys.hotkeysRegistered());
}

// Stored values, damaged ones among them: the window always opens, shows what it can, and a
// close keeps what it could not show.
TEST_F(HotkeysWindowTest, StoredValuesShownAndWrittenBack)
{
    // A stored value, what the window must show for it, and what a close must write back.
    struct Case {
        const char* name;
        const char* stored; // in "Hotkeys" for Enabled, else in the Pause row
        const char* shown;  // list text, or the check state as "on", "off", "grey"
        const char* written;
    };
    // Enabled 0, 1 and 2 map to unchecked, checked and grey; other numbers turn grey and are
    // written as 2, while words and empty turn on. Mod 1, 2 and 4 show Alt, Control and Shift;
    // other whole numbers show blank and are kept. Key 65 to 90 shows A to Z; other whole numbers
    // show blank and are kept; 66.4 becomes B (66); a word or a number too large falls back to A
    // (65).
    const Case cases[] = {
        {"Enabled", "1", "on", "1"},
        {"Enabled", "0", "off", "0"},
        {"Enabled", "2", "grey", "2"},
        {"Enabled", "1.5", "grey", "2"},
        {"Enabled", "-1", "grey", "2"},
        {"Enabled", "7", "grey", "2"},
        {"Enabled", "yes", "on", "1"},
        {"Enabled", "", "on", "1"},
        {"Mod", "2", "Control", "2"},
        {"Mod", "4", "Shift", "4"},
        {"Mod", "1", "Alt", "1"},
        {"Mod", "3", "", "3"},
        {"Mod", "8", "", "8"},
        {"Mod", "0", "", "0"},
        {"Mod", "Alt", "Alt", "1"},
        {"Mod", "1.5", "Control", "2"},
        {"Key", "90", "Z", "90"},
        {"Key", "65", "A", "65"},
        {"Key", "112", "", "112"},
        {"Key", "64", "", "64"},
        {"Key", "91", "", "91"},
        {"Key", "-5", "", "-5"},
        {"Key", "66.4", "B", "66"},
        {"Key", "B", "A", "65"},
        {"Key", "99999999999", "A", "65"},
    };
    // Each case starts from an empty store and a fresh window; row 2 is Pause.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        settings.values.clear();
        const bool enabled = std::string(c.name) == "Enabled";
        const std::string section = enabled ? "Hotkeys" : "Hotkeys\\Pause";
        store(section, c.name, c.stored);
        open();
        if (enabled) {
            const Qt::CheckState state = useHotkeys()->checkState();
            EXPECT_EQ(state == Qt::Checked     ? "on"
                      : state == Qt::Unchecked ? "off"
                                               : "grey",
                      std::string(c.shown));
        } else {
            QComboBox* list = std::string(c.name) == "Mod" ? modifier(2) : key(2);
            EXPECT_EQ(list->currentText().toStdString(), c.shown);
        }
        close();
        EXPECT_EQ(stored(section, c.name), c.written);
        // All eleven values are written even when a stored value was damaged.
        EXPECT_EQ(settings.writes.size(), 11u);
        EXPECT_TRUE(fake.errors.errors.empty());
    }
}

TEST_F(HotkeysWindowTest, AChoiceReplacesAValueTheListCouldNotShow)
{
    store("Hotkeys\\Next", "Key", "112");
    store("Hotkeys\\Next", "Mod", "3");
    open();
    key(3)->setCurrentIndex(key(3)->findText("F"));
    modifier(3)->setCurrentIndex(modifier(3)->findText("Shift"));
    close();
    EXPECT_EQ(stored("Hotkeys\\Next", "Key"), "70");
    EXPECT_EQ(stored("Hotkeys\\Next", "Mod"), "4");
    // Nothing was registered before, so the close makes no Unreg calls and index 3 is the Next
    // row's registration: row 4, Shift (4), F (70).
    EXPECT_EQ(backend.calls[3], "Reg:4:4:70");
}

TEST_F(HotkeysWindowTest, ClearingUseHotkeysStoresZeroAndRegistersNothing)
{
    store("Hotkeys\\Play", "Key", "90");
    hotkeys.registerHotkeys();
    open();
    // Clicking the box's centre toggles it the way a user would.
    QTest::mouseClick(useHotkeys(), Qt::LeftButton, {}, useHotkeys()->rect().center());
    EXPECT_EQ(useHotkeys()->checkState(), Qt::Unchecked);
    close();
    EXPECT_EQ(stored("Hotkeys", "Enabled"), "0");
    // Turning hotkeys off writes Enabled=0 but keeps the rows' stored values; only the five Unreg
    // calls follow.
    EXPECT_EQ(stored("Hotkeys\\Play", "Key"), "90"); // the rows keep their values
    EXPECT_EQ(backend.calls, (Calls{"Unreg:1", "Unreg:2", "Unreg:3", "Unreg:4", "Unreg:5"}));
    EXPECT_FALSE(hotkeys.hotkeysRegistered());
}

// A stored 2 opens greyed, but the user's clicks only go between checked and unchecked; the grey
// state does not come back.
TEST_F(HotkeysWindowTest, AGreyedBoxTicksAndClearsUnderTheUsersClicks)
{
    store("Hotkeys", "Enabled", "2");
    open();
    QCheckBox* box = useHotkeys();
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    Qt::CheckState seen[3];
    for (Qt::CheckState& s : seen) {
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        s = box->checkState();
    }
    EXPECT_EQ(seen[0], Qt::Checked);
    EXPECT_EQ(seen[1], Qt::Unchecked);
    EXPECT_EQ(seen[2], Qt::Checked);
}

// Values stored after the window is made do not show, even after it is shown, hidden and shown
// again.
TEST_F(HotkeysWindowTest, SettingsAreReadOnceWhenTheWindowIsMade)
{
    open();
    store("Hotkeys\\Play", "Key", "90");
    store("Hotkeys", "Enabled", "0");
    form->show();
    form->hide();
    form->show();
    EXPECT_EQ(key(0)->currentText(), "P");
    EXPECT_EQ(useHotkeys()->checkState(), Qt::Checked);
}

TEST_F(HotkeysWindowTest, TheMethodsOfTheRows)
{
    open();
    struct Case {
        const char* what;
        int row;
        int32_t modifier, key;
        int32_t chosenModifier, chosenKey;
    };
    // Rows -1 and 5 lie outside the five rows and report 0 for both values. A modifier the list
    // lacks (5) leaves Shift chosen, while a key the list lacks (64) is still reported as chosen.
    const Case cases[] = {
        {"letters", 1, 2, 90, 2, 90},          {"shift", 1, 4, 65, 4, 65},
        {"unshowable", 1, 5, 64, 4, 64}, // the modifier list keeps Shift
        {"back to a letter", 1, 1, 66, 1, 66}, {"below the rows", -1, 2, 70, 0, 0},
        {"above the rows", 5, 2, 70, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->chooseModifier(c.row, c.modifier);
        form->chooseKey(c.row, c.key);
        EXPECT_EQ(form->chosenModifier(c.row), c.chosenModifier);
        EXPECT_EQ(form->chosenKey(c.row), c.chosenKey);
    }
    // The last row 1 case chose 66, which the list shows as B.
    EXPECT_EQ(key(1)->currentText(), "B");
    EXPECT_EQ(form->chosenKey(0), 'P'); // the other rows untouched
}

TEST_F(HotkeysWindowTest, CarriesTheProgramsIcon)
{
    open();
    // The same picture as the other windows of the program, not the desktop's blank one.
    const QIcon program = artworkIcon(QStringLiteral("editor"), QStringLiteral("tamboro"));
    ASSERT_FALSE(program.isNull());
    ASSERT_FALSE(form->windowIcon().isNull());
    // The window icon must match the program's artwork pixel for pixel at each of the three sizes.
    for (int size : {16, 32, 48})
        EXPECT_EQ(form->windowIcon().pixmap(size).toImage(), program.pixmap(size).toImage())
            << size;
}

TEST_F(HotkeysWindowTest, HelpAsksForTheWindowsTopic)
{
    open();
    QTest::mouseClick(child<QPushButton>("helpButton"), Qt::LeftButton);
    EXPECT_EQ(helpTopics, Calls{"/using/windows/hotkeys window.html"});
}

TEST_F(HotkeysWindowTest, ControlsStandInsideTheWindowWithoutOverlapping)
{
    open();
    EXPECT_TRUE(hasAboutDesignSize(*form, QSize(4005, 3495)));
    QList<QWidget*> controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The notice of a desktop without global hotkeys stays hidden elsewhere.
    controls.removeIf([](const QWidget* w) { return w->isHidden(); });
    // Eighteen visible direct children: five rows of three controls plus three others.
    ASSERT_EQ(controls.size(), 1 + 1 + 5 * 3 + 1);
    for (QWidget* a : controls) {
        EXPECT_TRUE(form->rect().contains(a->geometry())) << a->objectName().toStdString();
        for (QWidget* b : controls) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " / " << b->objectName().toStdString();
            }
        }
    }
    // Next and Previous stand apart from the first three rows.
    EXPECT_GT(key(3)->y() - key(2)->y(), key(2)->y() - key(1)->y());
}

TEST_F(HotkeysWindowTest, WhereNoGlobalHotkeysArePossibleItSaysSoAsTheNoticeDoes)
{
    open();
    auto* notice = child<QLabel>("unavailableNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isHidden());
    form->showUnavailableNotice(true);
    form->show();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QString::fromUtf8(kHotkeysUnavailableText));
    EXPECT_TRUE(notice->text().contains("playerctl -p tamboro play-pause"));
    // Above the rows, inside the window, overlapping none of them.
    EXPECT_TRUE(form->rect().contains(notice->geometry()));
    EXPECT_LT(notice->geometry().bottom(), useHotkeys()->geometry().top());
    // When the variable names a file, the shown window is saved there as an image.
    if (const QByteArray shot = qgetenv("HOTKEYS_WINDOW_SHOT"); !shot.isEmpty())
        form->grab().save(QString::fromLocal8Bit(shot)); // for a look by hand
    form->showUnavailableNotice(false);
    EXPECT_TRUE(notice->isHidden());
}

TEST_F(HotkeysWindowTest, AStoreThatFailsReachesTheErrorWindow)
{
    settings.failReads = true;
    open();
    // A read failure is reported once when the window is made, and the window still opens.
    ASSERT_EQ(fake.errors.errors.size(), 1u);
    EXPECT_EQ(fake.errors.errors[0].description, "store unreadable");

    settings.failReads = false;
    settings.failWrites = true;
    close();
    // The failing writes at close add exactly one more error.
    ASSERT_EQ(fake.errors.errors.size(), 2u);
    EXPECT_EQ(fake.errors.errors[1].description, "store read-only");
}

} // namespace
