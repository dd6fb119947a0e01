#pragma once
#include "core/ScreenGeometry.h"

#include <chrono>
#include <cstdint>

// The rise and sink of the notification: its height in pixels, moved one step at a time,
// with its bottom-right corner held on the work area's bottom-right corner. Its size is the
// design's at 96 DPI, scaled to the screen.
class PopupMotion
{
  public:
    static constexpr int32_t kWidth = 261;
    static constexpr int32_t kFullHeight = 127;
    static constexpr int32_t kBorder = 3; // the raised frame around the face
    static constexpr int32_t kStartHeight = 5;
    // Just under half a pixel, whatever the scale: the top edge moves by one pixel every
    // second or third step, and never by two.
    static constexpr double kStep = 7.0 / 15.0;

    // Takes the work area read for this message and starts at 5 pixels high.
    void start(const WorkArea& area, const ScreenScale& scale);

    void grow() { ++steps_; }
    void shrink() { --steps_; }
    // The rise stops once the height reaches the full height; it tests after each step.
    bool risen() const { return height() >= fullHeight(); }
    // The sink goes on while some of the face (the inner height) is left.
    bool sunk() const { return innerHeight() <= 0; }

    // Where positionWindow puts the window: left = right - width, top = bottom - height.
    PixelRect placement() const;
    int32_t innerHeight() const;
    int32_t border() const;

    // Steps from the start height to the full height; paces the animation.
    int32_t stepsToRise() const;
    // When a step of a rise or a sink is due, counted from the motion's start: the steps of a
    // rise are spread evenly over `motionTime`, and a sink moves at the same pace. Step 0 is
    // due at once.
    std::chrono::nanoseconds stepDue(int32_t step, std::chrono::nanoseconds motionTime) const;

    // The height before it is rounded to whole pixels, and the full height it rises to.
    double height() const { return kStartHeight + steps_ * kStep; }
    double fullHeight() const { return kFullHeight * scale_.y; }

  private:
    WorkArea area_;
    ScreenScale scale_;
    // Steps up from the start height; each height is counted from the start, so no rounding
    // adds up over a rise and a sink.
    int32_t steps_ = 0;
};
