/*
 * Forwards every registration to the backend in use and records it in bound_, so that switchTo can
 * replay every binding on a new backend. Each adopted backend's presses are routed to pressed().
 */
#include "hotkeys/SwitchingHotkeyBackend.h"

SwitchingHotkeyBackend::SwitchingHotkeyBackend(std::unique_ptr<HotkeyBackend> first)
    : current_(std::move(first))
{
    adopt(*current_);
}

void SwitchingHotkeyBackend::adopt(HotkeyBackend& backend)
{
    backend.setCallback([this](int32_t id) { pressed(id); });
}

void SwitchingHotkeyBackend::registerHotKey(int32_t id, int32_t modifiers, int32_t keyCode)
{
    // Registering an id again replaces its recorded combination.
    bound_[id] = {modifiers, keyCode};
    current_->registerHotKey(id, modifiers, keyCode);
}

void SwitchingHotkeyBackend::unregisterHotKey(int32_t id)
{
    bound_.erase(id);
    current_->unregisterHotKey(id);
}

std::unique_ptr<HotkeyBackend> SwitchingHotkeyBackend::switchTo(std::unique_ptr<HotkeyBackend> next)
{
    for (const auto& [id, keys] : bound_)
        current_->unregisterHotKey(id);
    // Cleared before the old backend is handed back, so its presses stop reaching this object.
    current_->setCallback(nullptr);
    std::unique_ptr<HotkeyBackend> previous = std::exchange(current_, std::move(next));
    adopt(*current_);
    for (const auto& [id, keys] : bound_)
        current_->registerHotKey(id, keys.first, keys.second);
    return previous;
}
