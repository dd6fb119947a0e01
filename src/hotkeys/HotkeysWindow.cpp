/*
 * Builds the hotkeys window: an on/off check box and, for each command, a modifier list and a
 * letter list in a grid with a gap before Next. The constructor makes the widgets and then calls
 * load(), which fills them from the settings. A close calls unload(), which writes everything back
 * and calls registerHotkeys so the combinations take effect. Values the lists cannot show are held
 * in keptModifier_ and keptKey_ and written back as they were. Widget row i always pairs with
 * kHotkeyRows[i].
 */
#include "hotkeys/HotkeysWindow.h"

#include "hotkeys/HotkeyNotice.h"

#include "core/SettingValues.h"
#include "hotkeys/HotkeyTable.h"
#include "hotkeys/Hotkeys.h"

#include "platform/Artwork.h"
#include "platform/CentreWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

struct RowNames {
    const char* caption;
    const char* role; // names the row's controls: "<role>Label", "<role>ModifierList", ...
};

// Must stay in kHotkeyRows' order, since load and unload index both arrays with the same i.
constexpr std::array<RowNames, 5> kRows{{
    {"Play:", "play"},
    {"Stop:", "stop"},
    {"Pause:", "pause"},
    {"Next:", "next"},
    {"Previous:", "previous"},
}};

// Next and Previous stand a little apart from the first three rows.
constexpr size_t kFirstRowAfterGap = 3;

// The modifier list's entries, in the list's order, and their flags.
constexpr std::array<std::pair<const char*, int32_t>, 3> kModifiers{{
    {"Control", kModControl},
    {"Alt", kModAlt},
    {"Shift", kModShift},
}};

// A key cap, drawn when the icon theme has no keyboard.
QPixmap keyCapPixmap()
{
    // Drawn at 16 by 16, the same size the keyboard picture is asked for.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 80), 1));
    p.setBrush(QColor(235, 235, 240));
    // The half-pixel offsets put the one-pixel outline on pixel centres, so antialiasing keeps it
    // sharp.
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 80));
    // Four 2x2 keys at x 3, 6, 9 and 12, then a wider bar below them.
    for (int x = 0; x < 4; ++x)
        p.drawRect(3 + 3 * x, 5, 2, 2);
    p.drawRect(5, 9, 6, 2);
    return pixmap;
}

} // namespace

HotkeysWindow::HotkeysWindow(Core& core, Hotkeys& hotkeys, ShowHelpFunction showHelp,
                             QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      core_(core), hotkeys_(hotkeys), showHelp_(std::move(showHelp))
{
    // The window is deleted after a close, once closeEvent has stored its values.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("HotkeysWindow");
    setWindowTitle("Hotkeys");
    setWindowIcon(artworkIcon(QStringLiteral("editor"), QStringLiteral("tamboro")));

    auto* keyboardPicture = new QLabel(this);
    keyboardPicture->setObjectName("keyboardPicture");
    // The theme's keyboard icon is used when the theme has one, and the drawn key cap otherwise.
    keyboardPicture->setPixmap(
        QIcon::fromTheme("input-keyboard", QIcon(keyCapPixmap())).pixmap(16, 16));

    useHotkeysCheck_ = new QCheckBox("&Use hotkeys?", this);
    useHotkeysCheck_->setObjectName("useHotkeysCheck");
    // Greyed comes only from a stored value; the user's clicks tick and clear.
    connect(useHotkeysCheck_, &QCheckBox::clicked, this,
            [this] { useHotkeysCheck_->setTristate(false); });

    auto* useRow = new QHBoxLayout;
    useRow->addWidget(keyboardPicture);
    useRow->addWidget(useHotkeysCheck_);
    useRow->addStretch();

    auto* rows = new QGridLayout;
    for (size_t i = 0; i < kRows.size(); ++i) {
        const QString role = QString::fromLatin1(kRows[i].role);
        auto* caption = new QLabel(kRows[i].caption, this);
        caption->setObjectName(role + "Label");
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        modifierLists_[i] = new QComboBox(this);
        modifierLists_[i]->setObjectName(role + "ModifierList");
        // Filled in kModifiers' order, so a list index equals a kModifiers index; chooseModifier
        // relies on this.
        for (const auto& [text, flag] : kModifiers)
            modifierLists_[i]->addItem(text);
        // Empty until load() chooses an entry; a flag no entry matches leaves it empty.
        modifierLists_[i]->setCurrentIndex(-1);

        keyLists_[i] = new QComboBox(this);
        keyLists_[i]->setObjectName(role + "KeyList");
        // Letters 'A' to 'Z' at indices 0 to 25, so chooseKey can use key - 'A' as the index.
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            keyLists_[i]->addItem(QString(QChar(letter)));
        keyLists_[i]->setCurrentIndex(-1);
        keyLists_[i]->setMaxVisibleItems(26);

        // The gap is a row of its own, as high as half a line of text.
        const int gridRow = static_cast<int>(i < kFirstRowAfterGap ? i : i + 1);
        // For i 3 and 4 the grid rows are 4 and 5, leaving grid row 3 empty as the gap.
        rows->addWidget(caption, gridRow, 0);
        rows->addWidget(modifierLists_[i], gridRow, 1);
        rows->addWidget(keyLists_[i], gridRow, 2);
    }
    // Gives the empty grid row 3 its height.
    rows->setRowMinimumHeight(static_cast<int>(kFirstRowAfterGap), fontMetrics().height() / 2);

    auto* helpButton = new QPushButton("&Help", this);
    helpButton->setObjectName("helpButton");
    // Pressing Enter must not open help.
    helpButton->setAutoDefault(false);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        // An empty showHelp_ makes the button do nothing.
        if (showHelp_)
            showHelp_(kHelpTopic);
    });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(helpButton);
    buttonRow->addStretch();

    // The same text the user is told once, through tellHotkeysUnavailableOnce.
    unavailableNotice_ = new QLabel(QString::fromUtf8(kHotkeysUnavailableText), this);
    unavailableNotice_->setObjectName("unavailableNotice");
    unavailableNotice_->setWordWrap(true);
    // Selectable, so the command it names can be copied.
    unavailableNotice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as about forty characters, so the window keeps its shape.
    unavailableNotice_->setFixedWidth(fontMetrics().averageCharWidth() * 40);
    // Hidden until showUnavailableNotice(true) is called.
    unavailableNotice_->hide();

    auto* layout = new QVBoxLayout(this);
    // Holds the window at the layout's size, so the user cannot resize it; it grows or shrinks
    // when the notice is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(unavailableNotice_);
    layout->addLayout(useRow);
    layout->addLayout(rows);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(buttonRow);

    load();
    // Centred last, once every widget is in the layout and filled.
    centreOnScreen(this);
}

void HotkeysWindow::showUnavailableNotice(bool shown)
{
    unavailableNotice_->setVisible(shown);
}

void HotkeysWindow::load()
{
    armHandler(core_.errors, [&] {
        // Example: a stored 2 is neither 0 nor 1, so the check box shows greyed.
        const double enabled = readNumber(core_.settings, setting::kHotkeysEnabled);
        // Any number but 0 and 1 leaves the hotkeys off without being a plain "off": greyed.
        useHotkeysCheck_->setCheckState(enabled == 1   ? Qt::Checked
                                        : enabled == 0 ? Qt::Unchecked
                                                       : Qt::PartiallyChecked);
        for (int i = 0; i < int(kHotkeyRows.size()); ++i) {
            const HotkeyRow& row = kHotkeyRows[size_t(i)];
            // Values the lists cannot show go to the kept arrays rather than being lost.
            chooseModifier(i, readWhole(core_.settings, row.mod));
            chooseKey(i, readWhole(core_.settings, row.key));
        }
    });
}

void HotkeysWindow::unload()
{
    armHandler(core_.errors, [&] {
        // Maps the check state back to a number: Checked gives 1, Unchecked 0 and greyed 2. A
        // stored 5, shown greyed, is therefore written back as 2.
        int32_t enabled = 1;
        if (useHotkeysCheck_->checkState() == Qt::Unchecked)
            enabled = 0;
        else if (useHotkeysCheck_->checkState() == Qt::PartiallyChecked)
            enabled = 2;
        writeWhole(core_.settings, setting::kHotkeysEnabled, enabled);
        for (int i = 0; i < int(kHotkeyRows.size()); ++i) {
            const HotkeyRow& row = kHotkeyRows[size_t(i)];
            writeWhole(core_.settings, row.mod, chosenModifier(i));
            writeWhole(core_.settings, row.key, chosenKey(i));
        }
    });
    // Called after the writes, so registerHotkeys reads the values just stored.
    hotkeys_.registerHotkeys();
}

int32_t HotkeysWindow::chosenModifier(int row) const
{
    if (!rowValid(row))
        return 0;
    const size_t i = size_t(row);
    // Empty when nothing is chosen, so no name matches and the kept value, or 0, is used.
    const QString text = modifierLists_[i]->currentText();
    for (const auto& [name, flag] : kModifiers)
        if (text == QLatin1String(name))
            return flag;
    // Example: a stored 3 matched no entry, so the list stayed empty and 3 comes back. Once the
    // user picks "Alt", the name matches first and gives 1.
    return keptModifier_[i].value_or(0);
}

int32_t HotkeysWindow::chosenKey(int row) const
{
    if (!rowValid(row))
        return 0;
    const size_t i = size_t(row);
    const QString text = keyLists_[i]->currentText();
    if (!text.isEmpty())
        return text.at(0).unicode();
    return keptKey_[i].value_or(0);
}

void HotkeysWindow::chooseModifier(int row, int32_t modifier)
{
    if (!rowValid(row))
        return;
    const size_t i = size_t(row);
    // The index of the matching flag is the list index, because the list was filled in this order.
    for (size_t entry = 0; entry < kModifiers.size(); ++entry) {
        if (kModifiers[entry].second == modifier) {
            modifierLists_[i]->setCurrentIndex(static_cast<int>(entry));
            // Cleared, so an earlier unshowable value cannot come back through chosenModifier.
            keptModifier_[i].reset();
            return;
        }
    }
    // The list keeps whatever it showed; load() runs only in the constructor, where it is still
    // empty.
    keptModifier_[i] = modifier;
}

void HotkeysWindow::chooseKey(int row, int32_t key)
{
    if (!rowValid(row))
        return;
    const size_t i = size_t(row);
    if (key >= 'A' && key <= 'Z') {
        // Example: 70 gives index 5, "F".
        keyLists_[i]->setCurrentIndex(key - 'A');
        keptKey_[i].reset();
    } else {
        keyLists_[i]->setCurrentIndex(-1);
        // Example: 112 empties the list and is kept, so chosenKey gives 112 until a letter is
        // chosen.
        keptKey_[i] = key;
    }
}

void HotkeysWindow::closeEvent(QCloseEvent* event)
{
    // Stores and registers before the close is accepted and the window is deleted.
    unload();
    event->accept();
}
