/*
 * Builds the shared pieces of the About and error windows; each piece is created as a child of the
 * given parent, which owns it.
 */
#include "dialogs/DialogParts.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>

QLabel* makePlainLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* makeHeaderBand(QWidget* parent)
{
    auto* band = new QWidget(parent);
    band->setObjectName(QStringLiteral("band"));
    QPalette page = band->palette();
    // The band takes the input-field colours, and autofill makes it paint them instead of the
    // window's own background.
    page.setColor(QPalette::Window, page.color(QPalette::Base));
    page.setColor(QPalette::WindowText, page.color(QPalette::Text));
    band->setPalette(page);
    band->setAutoFillBackground(true);
    return band;
}

QFrame* makeRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}
