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
std::optional<int32_t> toInt32(const std::string& text)
{
    const std::optional<double> number = parseNumber(text);
    if (!number)
        return std::nullopt;
    const double rounded = std::nearbyint(*number);
    if (rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

// A key cap, drawn when the icon theme has no keyboard.
QPixmap keyCapPixmap()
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
    setFixedSize(px(4005), px(3495));

    Images_ = new QLabel(this);
    Images_->setObjectName("Images");
    Images_->setGeometry(px(120), px(120), px(240), px(240));
    Images_->setAlignment(Qt::AlignCenter);
    Images_->setPixmap(QIcon::fromTheme("input-keyboard", QIcon(keyCapPixmap())).pixmap(16, 16));

    useHotkeysCheck_ = new QCheckBox("&Use hotkeys?", this);
    useHotkeysCheck_->setObjectName("useHotkeysCheck");
    useHotkeysCheck_->setGeometry(px(480), px(120), px(1455), px(255));
    // Greyed comes only from a stored value; the user's clicks tick and clear.
    connect(useHotkeysCheck_, &QCheckBox::clicked, this, [this] { useHotkeysCheck_->setTristate(false); });

    for (size_t i = 0; i < kRows.size(); ++i) {
        const int top = kRows[i].listTop;
        Label_[i] = new QLabel(kRows[i].caption, this);
        Label_[i]->setObjectName(QString("Label%1").arg(i));
        Label_[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        Label_[i]->setGeometry(px(240), px(top + 60), px(735), px(255));

        cmbModifier_[i] = new QComboBox(this);
        cmbModifier_[i]->setObjectName(QString("cmbModifier%1").arg(i));
        cmbModifier_[i]->setGeometry(px(1200), px(top), px(1335), px(315));
        for (const auto& [text, flag] : kModifiers)
            cmbModifier_[i]->addItem(text);
        cmbModifier_[i]->setCurrentIndex(-1);

        cmbKey_[i] = new QComboBox(this);
        cmbKey_[i]->setObjectName(QString("cmbKey%1").arg(i));
        cmbKey_[i]->setGeometry(px(2760), px(top), px(855), px(315));
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            cmbKey_[i]->addItem(QString(QChar(letter)));
        cmbKey_[i]->setCurrentIndex(-1);
        cmbKey_[i]->setMaxVisibleItems(26);
    }

    helpButton_ = new QPushButton("&Help", this);
    helpButton_->setObjectName("helpButton");
    helpButton_->setGeometry(px(120), px(3000), px(1515), px(375));
    helpButton_->setAutoDefault(false);
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (showHelp_)
            showHelp_(kHelpTopic);
    });

    load();
}

int HotkeysWindow::px(int twips) const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

void HotkeysWindow::load()
{
    armHandler(core_.errors, [&] {
        const double enabled = readNumberSetting(core_.settings, "Hotkeys", "Enabled", "1");
        // Any number but 0 and 1 leaves the hotkeys off without being a plain "off": greyed.
        useHotkeysCheck_->setCheckState(enabled == 1   ? Qt::Checked
                                     : enabled == 0 ? Qt::Unchecked
                                                    : Qt::PartiallyChecked);
        for (int16_t i = 0; i < static_cast<int16_t>(kHotkeyRows.size()); ++i) {
            const HotkeyRow& row = kHotkeyRows[static_cast<size_t>(i)];
            setModifier(i, std::to_string(
                               readHotkeyNumber(core_.settings, row.section, "Mod", defaultMod())));
            setKey(i, std::to_string(
                          readHotkeyNumber(core_.settings, row.section, "Key", defaultKey(row))));
        }
    });
}

void HotkeysWindow::unload()
{
    armHandler(core_.errors, [&] {
        const char* enabled = "1";
        if (useHotkeysCheck_->checkState() == Qt::Unchecked)
            enabled = "0";
        else if (useHotkeysCheck_->checkState() == Qt::PartiallyChecked)
            enabled = "2";
        core_.settings.writeSetting("Hotkeys", "Enabled", enabled);
        for (int16_t i = 0; i < static_cast<int16_t>(kHotkeyRows.size()); ++i) {
            const char* section = kHotkeyRows[static_cast<size_t>(i)].section;
            core_.settings.writeSetting(section, "Mod", std::to_string(getModifier(i)));
            core_.settings.writeSetting(section, "Key", std::to_string(getKey(i)));
        }
    });
    hotkeys_.registerHotkeys();
}

int32_t HotkeysWindow::getModifier(int16_t index) const
{
    if (!rowIndexValid(index))
        return 0;
    const size_t i = static_cast<size_t>(index);
    const QString text = cmbModifier_[i]->currentText();
    for (const auto& [name, flag] : kModifiers)
        if (text == QLatin1String(name))
            return flag;
    return keptModifier_[i].value_or(0);
}

int32_t HotkeysWindow::getKey(int16_t index) const
{
    if (!rowIndexValid(index))
        return 0;
    const size_t i = static_cast<size_t>(index);
    const QString text = cmbKey_[i]->currentText();
    if (!text.isEmpty())
        return text.at(0).unicode();
    return keptKey_[i].value_or(0);
}

void HotkeysWindow::setModifier(int16_t index, const std::string& modifier)
{
    const std::optional<int32_t> flag = toInt32(modifier);
    if (!rowIndexValid(index) || !flag)
        return;
    const size_t i = static_cast<size_t>(index);
    for (size_t entry = 0; entry < kModifiers.size(); ++entry) {
        if (kModifiers[entry].second == *flag) {
            cmbModifier_[i]->setCurrentIndex(static_cast<int>(entry));
            keptModifier_[i].reset();
            return;
        }
    }
    keptModifier_[i] = *flag;
}

void HotkeysWindow::setKey(int16_t index, const std::string& keyText)
{
    const std::optional<int32_t> key = toInt32(keyText);
    if (!rowIndexValid(index) || !key)
        return;
    const size_t i = static_cast<size_t>(index);
    if (*key >= 'A' && *key <= 'Z') {
        cmbKey_[i]->setCurrentIndex(*key - 'A');
        keptKey_[i].reset();
    } else {
        cmbKey_[i]->setCurrentIndex(-1);
        keptKey_[i] = *key;
    }
}

void HotkeysWindow::closeEvent(QCloseEvent* event)
{
    unload();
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
