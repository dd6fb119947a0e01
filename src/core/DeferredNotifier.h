#pragma once
#include "core/Notifier.h"

#include <functional>
#include <memory>

// Stands in for the notification until its first message: most runs tell the user nothing,
// and the window, its pictures and its bold font are made only for one that does.
class DeferredNotifier final : public Notifier
{
  public:
    using Make = std::function<std::unique_ptr<Notifier>()>;
    explicit DeferredNotifier(Make make);

    void notify(const std::string& message) override;

  private:
    Make make_;
    std::unique_ptr<Notifier> made_;
};
