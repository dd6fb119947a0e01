#pragma once
#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

// A laid-out window with the system font on the 96 DPI offscreen screen keeps about the size
// it was drawn at in twips (15 to the pixel): within 30% each way, as the user's font is
// wider or narrower than the one it was drawn for. Its layout fixes that size.
inline testing::AssertionResult hasAboutDesignSize(const QWidget& window, QSize twips)
{
    const QSize design(int(std::lround(twips.width() / 15.0)),
                       int(std::lround(twips.height() / 15.0)));
    const QSize size = window.size();
    const auto near = [](int actual, int designed) {
        return std::abs(actual - designed) <= designed * 3 / 10;
    };
    if (!window.layout() || window.layout()->sizeConstraint() != QLayout::SetFixedSize)
        return testing::AssertionFailure() << "its layout does not fix its size";
    if (window.minimumSize() != size || window.maximumSize() != size)
        return testing::AssertionFailure() << "it can be resized";
    if (!near(size.width(), design.width()) || !near(size.height(), design.height()))
        return testing::AssertionFailure()
               << size.width() << "x" << size.height() << " is far from the design's "
               << design.width() << "x" << design.height();
    return testing::AssertionSuccess() << size.width() << "x" << size.height();
}
