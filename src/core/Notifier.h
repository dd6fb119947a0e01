#pragma once
#include <string>

// The slide-up notification: how the program tells its user of a problem.
class Notifier
{
  public:
    virtual ~Notifier() = default;
    virtual void notify(const std::string& message) = 0;
};
