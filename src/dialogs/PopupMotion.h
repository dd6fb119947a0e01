#pragma once
#include "core/ScreenGeometry.h"

#include <chrono>
#include <cstdint>

// The rise and sink of the notification: its height in twips, moved one step at a time,
// with its bottom-right corner held on the work area's bottom-right corner.
class PopupMotion
{
  public:
    static constexpr int32_t kWidthTwips = 3915;
    static constexpr int32_t kFullHeightTwips = 1905;
    static constexpr int32_t kBorderTwips = 45; // the raised frame around the face
    static constexpr int32_t kStartPixels = 5;

    // Takes the work area (in pixels) read for this message and starts at 5 pixels high.
    void start(const WorkArea& pixels, const ScreenScale& scale);

    void grow() { heightTwips_ += step_; }
    void shrink() { heightTwips_ -= step_; }
    // The rise stops once the height reaches the full height; it tests after each step.
    bool risen() const { return heightTwips_ >= kFullHeightTwips; }
    // The sink goes on while some of the face (the inner height) is left.
    bool sunk() const { return innerHeightPixels() <= 0; }

    // Where positionWindow puts the window: left = right - width, top = bottom - height.
    PixelRect placement() const;
    int32_t innerHeightPixels() const;
    int32_t borderPixels() const;

    // Steps from the start height to the full height; paces the animation.
    int32_t stepsToRise() const;
    // When a step of a rise or a sink is due, counted from the motion's start: the steps of a
    // rise are spread evenly over `motionTime`, and a sink moves at the same pace. Step 0 is
    // due at once.
    std::chrono::nanoseconds stepDue(int32_t step, std::chrono::nanoseconds motionTime) const;

    const WorkArea& area() const { return area_; } // right and bottom in twips
    int32_t step() const { return step_; }
    int32_t heightTwips() const { return heightTwips_; }

  private:
    WorkArea area_;
    ScreenScale scale_;
    int32_t step_ = 7;
    int32_t heightTwips_ = 0;
};
