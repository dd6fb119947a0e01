#include "desktop/CommandBurst.h"

#include "desktop/BusCommands.h"

#include <limits>
#include <utility>

namespace
{

// Long enough for the calls that came together to be taken first, too short to be noticed.
constexpr int kMergeMs = 5;

} // namespace

CommandBurst::CommandBurst(Core& core) : core_(core)
{
    timer_.setSingleShot(true);
    timer_.setInterval(kMergeMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { act(); });
}

void CommandBurst::step(int32_t direction)
{
    // Far more steps than any playlist has entries cannot be told apart from their remainder.
    if ((direction > 0 && steps_ < std::numeric_limits<int32_t>::max()) ||
        (direction < 0 && steps_ > std::numeric_limits<int32_t>::min()))
        steps_ += direction > 0 ? 1 : -1;
    if (!timer_.isActive())
        timer_.start();
}

void CommandBurst::setVolume(int32_t level)
{
    volume_ = level;
    if (!timer_.isActive())
        timer_.start();
}

void CommandBurst::act()
{
    if (const auto level = std::exchange(volume_, std::nullopt))
        armHandler(core_.errors, [&] { core_.engine.setVolume(*level); });
    if (const int32_t steps = std::exchange(steps_, 0); steps != 0)
        armHandler(core_.errors, [&] { busSkip(core_, steps); });
}
