#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A change announced to any number of listeners, in the order they connected. A listener
// stays connected while the Connection it got lives, so a view that goes away can never be
// called. Listeners may connect and disconnect others, or themselves, while being called:
// one connected during an emit hears the next emit, one disconnected is not called again.
// Single-threaded, like everything the core announces.
template <class... Args> class Signal
{
    struct Slot {
        uint64_t id;
        std::function<void(Args...)> call;
    };
    struct Slots {
        std::vector<Slot> list;
        uint64_t nextId = 1;
    };

  public:
    class Connection
    {
      public:
        Connection() = default;
        Connection(Connection&& other) noexcept
            : slots_(std::move(other.slots_)), id_(std::exchange(other.id_, 0))
        {
        }
        Connection& operator=(Connection&& other) noexcept
        {
            if (this != &other) {
                disconnect();
                slots_ = std::move(other.slots_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { disconnect(); }

        void disconnect()
        {
            if (const auto slots = slots_.lock()) {
                std::erase_if(slots->list, [this](const Slot& s) { return s.id == id_; });
            }
            slots_.reset();
            id_ = 0;
        }
        bool connected() const { return id_ != 0 && !slots_.expired(); }

      private:
        friend class Signal;
        Connection(std::weak_ptr<Slots> slots, uint64_t id) : slots_(std::move(slots)), id_(id) {}

        std::weak_ptr<Slots> slots_;
        uint64_t id_ = 0;
    };

    Signal() = default;
    // A signal belongs to its owner: copies would share no listeners, so there are none.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Listening changes nothing the owner holds, so a const owner can be listened to.
    [[nodiscard]] Connection connect(std::function<void(Args...)> call) const
    {
        const uint64_t id = slots_->nextId++;
        slots_->list.push_back(Slot{id, std::move(call)});
        return Connection(slots_, id);
    }

    void emit(Args... args) const
    {
        // Keeps the list alive if a listener destroys the signal's owner meanwhile.
        const std::shared_ptr<Slots> slots = slots_;
        std::vector<uint64_t> ids;
        ids.reserve(slots->list.size());
        for (const Slot& s : slots->list)
            ids.push_back(s.id);
        for (const uint64_t id : ids) {
            const auto it = std::find_if(slots->list.begin(), slots->list.end(),
                                         [id](const Slot& s) { return s.id == id; });
            if (it == slots->list.end())
                continue;
            // A copy: the listener may disconnect itself and so destroy its own slot.
            const auto call = it->call;
            call(args...);
        }
    }

    size_t listenerCount() const { return slots_->list.size(); }

  private:
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};
