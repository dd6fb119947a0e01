/*
 * Walks every child of a window and reports, one line each, what does not fit. cutTexts checks
 * each child that would show with the window and is not a window of its own in two ways. It
 * reports a widget whose geometry reaches past its parent's rectangle. For labels, buttons and
 * combo boxes it compares the size their text or picture needs with the room the widget's style
 * gives. All findings go through check, which names the widget with nameOf and writes both sizes
 * with sizeText.
 */
#include "support/CutTexts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

namespace
{

// Falls back to the class name when no object name was set, so every finding still names its
// widget.
QString nameOf(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Either side too small is a finding: needed 120x20 in a room of 100x30 reports, though the height
// fits.
void check(QStringList& found, const QWidget& widget, const QString& what, QSize needed, QSize room)
{
    if (needed.width() > room.width() || needed.height() > room.height())
        found << QStringLiteral("%1: %2 needs %3, has %4")
                     .arg(nameOf(widget), what, sizeText(needed), sizeText(room));
}

// Where a label draws: inside its frame, less its margin and indent.
QRect labelRoom(const QLabel& label)
{
    // The margin is taken from all four sides: a 100x20 contents rect with margin 2 leaves 96x16.
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                               -label.margin());
    // The indent is taken only from the sides the alignment names; a centred label (no Left,
    // Right, Top or Bottom flag) keeps its whole width and height.
    if (label.indent() > 0) {
        const Qt::Alignment align = label.alignment();
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + label.indent());
        if (align & Qt::AlignRight)
            room.setRight(room.right() - label.indent());
        if (align & Qt::AlignTop)
            room.setTop(room.top() + label.indent());
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - label.indent());
    }
    return room;
}

QSize labelTextSize(const QLabel& label, const QRect& room)
{
    // AutoText counts as rich only when Qt's own guess says so, the same test the label applies
    // when it draws.
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (rich) {
        QTextDocument document;
        // No document margin and the label's font, so the measured size is that of the text alone.
        document.setDocumentMargin(0);
        document.setDefaultFont(label.font());
        document.setHtml(label.text());
        // With wrapping, the width is held to the room and the height grows with the lines;
        // without it, the text lays out on its natural width.
        if (label.wordWrap())
            document.setTextWidth(room.width());
        return QSize(int(std::ceil(document.idealWidth())),
                     int(std::ceil(document.size().height())));
    }
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    // The mnemonic flag only with a buddy, so an "&" counts as a drawn character otherwise.
    if (label.buddy())
        flags |= Qt::TextShowMnemonic;
    // A word too long for a wrapped line comes back wider than the room.
    return label.fontMetrics().boundingRect(room, flags, label.text()).size();
}

void checkLabel(QStringList& found, const QLabel& label)
{
    const QRect room = labelRoom(label);
    // A scaled picture stretches to whatever room there is, so only an unscaled one can be cut.
    if (!label.pixmap().isNull() && !label.hasScaledContents())
        check(found, label, QStringLiteral("its picture"),
              label.pixmap().deviceIndependentSize().toSize(), room.size());
    if (!label.text().isEmpty())
        check(found, label, QLatin1Char('"') + label.text() + QLatin1Char('"'),
              labelTextSize(label, room), room.size());
}

void checkButton(QStringList& found, const QAbstractButton& button)
{
    // A button without text, such as one showing only an icon, is not checked.
    if (button.text().isEmpty())
        return;
    QStyleOptionButton option;
    // initFrom copies the button's state, font and geometry, so the style measures the room this
    // button really has.
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // Check boxes and radio buttons have their own contents rect beside the indicator; anything
    // else is measured as a push button.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        // The push button's features go into the option, since the style computes its contents
        // rect from the option it is given.
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    }
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    // Measured with the mnemonic shown, so the "&" itself takes no width.
    QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    if (!button.icon().isNull())
        needed = QSize(needed.width() + button.iconSize().width() + 4,
                       std::max(needed.height(), button.iconSize().height()));
    check(found, button, QLatin1Char('"') + button.text() + QLatin1Char('"'), needed, room.size());
}

void checkList(QStringList& found, const QComboBox& list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    // Editable and framed as the list is, so the edit field's rect matches what the list draws.
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    const QRect room = list.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &list);
    QString widest;
    QSize needed;
    // Keeps the widest item; with equal widths the first one stays, and its height stands for all.
    for (int i = 0; i < list.count(); ++i) {
        const QSize size = list.fontMetrics().size(Qt::TextSingleLine, list.itemText(i));
        if (size.width() > needed.width()) {
            widest = list.itemText(i);
            needed = size;
        }
    }
    // An empty list, or one whose items are all empty, reports nothing.
    if (!widest.isEmpty())
        check(found, list, QLatin1Char('"') + widest + QLatin1Char('"'), needed, room.size());
}

} // namespace

QStringList cutTexts(const QWidget& window)
{
    QStringList found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Windows of their own keep their own geometry, and a hidden widget cuts nothing;
        // isVisibleTo holds even when the window itself is not yet shown.
        if (widget->isWindow() || !widget->isVisibleTo(&window))
            continue;
        // geometry is in the parent's coordinates, the same ones as parent->rect(), so a widget at
        // 10,10 of 100x20 inside a 105x40 parent is reported.
        if (const QWidget* parent = widget->parentWidget();
            parent && !parent->rect().contains(widget->geometry()))
            found << QStringLiteral("%1: stands at %2,%3 %4, past %5's %6")
                         .arg(nameOf(*widget))
                         .arg(widget->x())
                         .arg(widget->y())
                         .arg(sizeText(widget->size()), nameOf(*parent), sizeText(parent->size()));
        // Labels are tried first, then buttons, then lists; each widget gets at most one content
        // check.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(found, *label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(found, *button);
        else if (const auto* list = qobject_cast<const QComboBox*>(widget))
            checkList(found, *list);
    }
    return found;
}
