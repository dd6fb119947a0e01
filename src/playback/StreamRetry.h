#pragma once
#include <optional>

// When a stream that dropped is opened again: three tries over about ten seconds, after
// which the drop is told. A stream that played a good while since it was last opened
// starts a fresh round, so a blink every few minutes is never told. Plain bookkeeping: the
// engine does the waiting and the opening.
class StreamRetry
{
  public:
    // A stream chosen anew: a fresh round.
    void reset() { tries_ = 0; }
    // The stream dropped, or a try failed, after `playedSeconds` of sound since it was last
    // opened: how many milliseconds to wait before the next try, or none: give up.
    std::optional<int> afterDrop(double playedSeconds);
    // A drop is being tried again: a failure to reach the stream is one more try, not a
    // stream that cannot be reached.
    bool underWay() const { return tries_ > 0; }

  private:
    int tries_ = 0;
};
