#pragma once
#include "core/Core.h"

#include <QTimer>

#include <cstdint>
#include <optional>

// Bus commands that arrive faster than they can act are merged: the steps of Next and Previous
// add up to one switch, and of several volumes the last wins. They act once the calls waiting
// now have been taken, so a burst of thousands costs a few switches and the bus keeps
// answering meanwhile.
class CommandBurst
{
  public:
    explicit CommandBurst(Core& core);

    void step(int32_t direction);
    void setVolume(int32_t level);
    // The volume set and not acted on yet: what a reader of the volume should see.
    std::optional<int32_t> pendingVolume() const { return volume_; }

  private:
    void act();

    Core& core_;
    QTimer timer_;
    int32_t steps_ = 0;
    std::optional<int32_t> volume_;
};
