#include "app/SessionWriter.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

struct SessionWriter::Shared {
    std::shared_ptr<SessionStore> store;
    std::mutex mutex;      // guards what follows, up to `files`
    UiQueue* ui = nullptr; // null once the writer is gone
    Failed failed;
    struct Bytes {
        std::string playlist, marks;
        uint64_t number = 0;
    };
    std::optional<Bytes> waiting;
    bool working = false;
    uint64_t asked = 0; // the number of the newest write asked for
    // Held while the files are replaced; the newest bytes on disk carry this number.
    std::mutex files;
    uint64_t onDisk = 0;

    // Writes unless newer bytes are on disk already.
    std::string write(std::string_view playlist, std::string_view marks, uint64_t number)
    {
        const std::lock_guard lock(files);
        if (number <= onDisk)
            return {};
        onDisk = number;
        return store->write(playlist, marks);
    }
};

SessionWriter::SessionWriter(std::shared_ptr<SessionStore> store, UiQueue& ui, Failed failed)
    : shared_(std::make_shared<Shared>())
{
    shared_->store = std::move(store);
    shared_->ui = &ui;
    shared_->failed = std::move(failed);
}

SessionWriter::~SessionWriter()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->ui = nullptr;
}

void SessionWriter::writeLater(std::string playlist, std::string marks)
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->waiting = Shared::Bytes{std::move(playlist), std::move(marks), ++shared_->asked};
        if (std::exchange(shared_->working, true))
            return; // the worker takes it after the write it is doing
    }
    std::thread([shared = shared_] {
        for (;;) {
            Shared::Bytes bytes;
            {
                const std::lock_guard lock(shared->mutex);
                if (!shared->waiting) {
                    shared->working = false;
                    return;
                }
                bytes = std::move(*std::exchange(shared->waiting, std::nullopt));
            }
            const std::string reason = shared->write(bytes.playlist, bytes.marks, bytes.number);
            const std::lock_guard lock(shared->mutex);
            if (!reason.empty() && shared->ui)
                shared->ui->post([shared, reason] {
                    // On the UI thread, where the writer also ends: it cannot go meanwhile.
                    bool alive = false;
                    {
                        const std::lock_guard again(shared->mutex);
                        alive = shared->ui != nullptr;
                    }
                    if (alive)
                        shared->failed(reason);
                });
        }
    }).detach();
}

std::string SessionWriter::writeNow(std::string_view playlist, std::string_view marks)
{
    uint64_t number = 0;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->waiting.reset();
        number = ++shared_->asked;
    }
    return shared_->write(playlist, marks, number);
}
