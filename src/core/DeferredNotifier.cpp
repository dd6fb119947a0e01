/*
 * Makes the real notifier at the first message, then hands every message to it.
 */
#include "core/DeferredNotifier.h"

#include <utility>

DeferredNotifier::DeferredNotifier(Make make) : make_(std::move(make)) {}

void DeferredNotifier::notify(const std::string& message)
{
    if (!made_)
        made_ = make_();
    made_->notify(message);
}
