#include "hotkeys/HotkeysWindow.h"

#include "core/SettingValues.h"
#include "hotkeys/HotkeyTable.h"
#include "hotkeys/Hotkeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <limits>

namespace {

struct RowLayout {
    const char* caption;
    int listTop; // twips
};

constexpr std::array<RowLayout, 5> kRows{{
    {"Play:", 600},
    {"Stop:", 1020},
    {"Pause:", 1440},
    {"Next:", 1980}, // a wider gap sets Next and Previous apart
    {"Previous:", 2400},
}};

// The modifier list's entries, in the list's order, and their flags.
constexpr std::array<std::pair<const char*, int32_t>, 3> kModifiers{{
    {"Control", kModControl},
    {"Alt", kModAlt},
    {"Shift", kModShift},
}};

// A text as a signed 32-bit integer, rounded half to even; nothing for no number or one out
// of range.
std::optional<int32_t> ToInt32(const std::string& text)
{
    const std::optional<double> number = ParseNumber(text);
    if (!number)
        return std::nullopt;
    const double rounded = std::nearbyint(*number);
    if (rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

// A key cap, drawn when the icon theme has no keyboard.
QPixmap KeyCapPixmap()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 80), 1));
    p.setBrush(QColor(235, 235, 240));
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 80));
    for (int x = 0; x < 4; ++x)
        p.drawRect(3 + 3 * x, 5, 2, 2);
    p.drawRect(5, 9, 6, 2);
    return pixmap;
}

} // namespace

HotkeysWindow::HotkeysWindow(Core& core, Hotkeys& hotkeys, ShowHelpFunction showHelp,
                       QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      core_(core), hotkeys_(hotkeys), showHelp_(std::move(showHelp))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("HotkeysWindow");
    setWindowTitle("Hotkeys");
    QFont font("Tahoma");
    font.setPointSizeF(8.25);
    setFont(font);
    setFixedSize(Px(4005), Px(3495));

    Images = new QLabel(this);
    Images->setObjectName("Images");
    Images->setGeometry(Px(120), Px(120), Px(240), Px(240));
    Images->setAlignment(Qt::AlignCenter);
    Images->setPixmap(QIcon::fromTheme("input-keyboard", QIcon(KeyCapPixmap())).pixmap(16, 16));

    chkUseHotkeys = new QCheckBox("&Use hotkeys?", this);
    chkUseHotkeys->setObjectName("chkUseHotkeys");
    chkUseHotkeys->setGeometry(Px(480), Px(120), Px(1455), Px(255));
    // Greyed comes only from a stored value; the user's clicks tick and clear.
    connect(chkUseHotkeys, &QCheckBox::clicked, this, [this] { chkUseHotkeys->setTristate(false); });

    for (size_t i = 0; i < kRows.size(); ++i) {
        const int top = kRows[i].listTop;
        Label[i] = new QLabel(kRows[i].caption, this);
        Label[i]->setObjectName(QString("Label%1").arg(i));
        Label[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        Label[i]->setGeometry(Px(240), Px(top + 60), Px(735), Px(255));

        cmbModifier[i] = new QComboBox(this);
        cmbModifier[i]->setObjectName(QString("cmbModifier%1").arg(i));
        cmbModifier[i]->setGeometry(Px(1200), Px(top), Px(1335), Px(315));
        for (const auto& [text, flag] : kModifiers)
            cmbModifier[i]->addItem(text);
        cmbModifier[i]->setCurrentIndex(-1);

        cmbKey[i] = new QComboBox(this);
        cmbKey[i]->setObjectName(QString("cmbKey%1").arg(i));
        cmbKey[i]->setGeometry(Px(2760), Px(top), Px(855), Px(315));
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            cmbKey[i]->addItem(QString(QChar(letter)));
        cmbKey[i]->setCurrentIndex(-1);
        cmbKey[i]->setMaxVisibleItems(26);
    }

    cmdHelp = new QPushButton("&Help", this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setGeometry(Px(120), Px(3000), Px(1515), Px(375));
    cmdHelp->setAutoDefault(false);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (showHelp_)
            showHelp_(kHelpTopic);
    });

    Load();
}

int HotkeysWindow::Px(int twips) const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

void HotkeysWindow::Load()
{
    ArmHandler(core_.errors, [&] {
        const double enabled = ReadNumberSetting(core_.settings, "Hotkeys", "Enabled", "1");
        // Any number but 0 and 1 leaves the hotkeys off without being a plain "off": greyed.
        chkUseHotkeys->setCheckState(enabled == 1   ? Qt::Checked
                                     : enabled == 0 ? Qt::Unchecked
                                                    : Qt::PartiallyChecked);
        for (int16_t i = 0; i < static_cast<int16_t>(kHotkeyRows.size()); ++i) {
            const HotkeyRow& row = kHotkeyRows[static_cast<size_t>(i)];
            SetModifier(i, std::to_string(
                               ReadHotkeyNumber(core_.settings, row.section, "Mod", DefaultMod())));
            SetKey(i, std::to_string(
                          ReadHotkeyNumber(core_.settings, row.section, "Key", DefaultKey(row))));
        }
    });
}

void HotkeysWindow::Unload()
{
    ArmHandler(core_.errors, [&] {
        const char* enabled = "1";
        if (chkUseHotkeys->checkState() == Qt::Unchecked)
            enabled = "0";
        else if (chkUseHotkeys->checkState() == Qt::PartiallyChecked)
            enabled = "2";
        core_.settings.WriteSetting("Hotkeys", "Enabled", enabled);
        for (int16_t i = 0; i < static_cast<int16_t>(kHotkeyRows.size()); ++i) {
            const char* section = kHotkeyRows[static_cast<size_t>(i)].section;
            core_.settings.WriteSetting(section, "Mod", std::to_string(GetModifier(i)));
            core_.settings.WriteSetting(section, "Key", std::to_string(GetKey(i)));
        }
    });
    hotkeys_.RegisterHotkeys();
}

int32_t HotkeysWindow::GetModifier(int16_t Index) const
{
    if (!RowIndexValid(Index))
        return 0;
    const size_t i = static_cast<size_t>(Index);
    const QString text = cmbModifier[i]->currentText();
    for (const auto& [name, flag] : kModifiers)
        if (text == QLatin1String(name))
            return flag;
    return keptModifier_[i].value_or(0);
}

int32_t HotkeysWindow::GetKey(int16_t Index) const
{
    if (!RowIndexValid(Index))
        return 0;
    const size_t i = static_cast<size_t>(Index);
    const QString text = cmbKey[i]->currentText();
    if (!text.isEmpty())
        return text.at(0).unicode();
    return keptKey_[i].value_or(0);
}

void HotkeysWindow::SetModifier(int16_t Index, const std::string& Modifier)
{
    const std::optional<int32_t> flag = ToInt32(Modifier);
    if (!RowIndexValid(Index) || !flag)
        return;
    const size_t i = static_cast<size_t>(Index);
    for (size_t entry = 0; entry < kModifiers.size(); ++entry) {
        if (kModifiers[entry].second == *flag) {
            cmbModifier[i]->setCurrentIndex(static_cast<int>(entry));
            keptModifier_[i].reset();
            return;
        }
    }
    keptModifier_[i] = *flag;
}

void HotkeysWindow::SetKey(int16_t Index, const std::string& Key)
{
    const std::optional<int32_t> key = ToInt32(Key);
    if (!RowIndexValid(Index) || !key)
        return;
    const size_t i = static_cast<size_t>(Index);
    if (*key >= 'A' && *key <= 'Z') {
        cmbKey[i]->setCurrentIndex(*key - 'A');
        keptKey_[i].reset();
    } else {
        cmbKey[i]->setCurrentIndex(-1);
        keptKey_[i] = *key;
    }
}

void HotkeysWindow::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}

void HotkeysWindow::showEvent(QShowEvent* event)
{
    if (!centred_) {
        centred_ = true;
        if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            move(s->geometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}
