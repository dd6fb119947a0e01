// The screens and fonts a window must show its texts whole at, and the check that it does.
// A finer screen stands in as its scale over 96 DPI with the user's font scaled by the same
// factor, which is what a higher logical DPI does to a font given in points.
#pragma once
#include "core/ScreenGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

struct FitCase {
    const char* name;
    int dpi;
    double fontFactor; // over the user's font at this DPI
};
inline void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const FitCase kFitCases[] = {
    {"Dpi96", 96, 1.0},     {"Dpi120", 120, 1.0},          {"Dpi192", 192, 1.0},
    {"LargeFont", 96, 1.5}, {"LargeFontDpi120", 120, 1.5},
};

inline ScreenScale scaleOf(const FitCase& c)
{
    return {c.dpi / 96.0, c.dpi / 96.0};
}

// The application's font as the case has it, while this lives.
class CaseFont
{
  public:
    explicit CaseFont(const FitCase& c) : saved_(QApplication::font())
    {
        QFont font = saved_;
        const double factor = c.fontFactor * c.dpi / 96.0;
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * factor);
        else
            font.setPixelSize(qRound(font.pixelSize() * factor));
        QApplication::setFont(font);
    }
    ~CaseFont() { QApplication::setFont(saved_); }
    CaseFont(const CaseFont&) = delete;
    CaseFont& operator=(const CaseFont&) = delete;

  private:
    QFont saved_;
};

// Every label's and check box's text is as wide and as high as it needs inside its widget, and
// every widget lies inside the window.
inline void expectTextsFit(const QWidget& window)
{
    const QRect inside = window.rect();
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&window))
            continue;
        const QRect place(child->mapTo(&window, QPoint(0, 0)), child->size());
        EXPECT_TRUE(inside.contains(place)) << child->objectName().toStdString();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width())
            << label->text().toStdString();
        EXPECT_LE(metrics.height(), room.height()) << label->text().toStdString();
    }
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
        EXPECT_LE(box->sizeHint().height(), box->height()) << box->text().toStdString();
    }
}
