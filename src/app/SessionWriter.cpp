#include "app/SessionWriter.h"

#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <utility>

struct SessionWriter::Shared {
    std::shared_ptr<SessionStore> store;
    std::mutex mutex;      // guards what follows, up to `files`
    UiQueue* ui = nullptr; // null once the writer is gone
    Failed failed;
    struct Write {
        SessionWriter::Bytes playlist;
        std::string marks;
        uint64_t number = 0;
    };
    std::optional<Write> waiting;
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

void SessionWriter::writeLater(Bytes playlist, std::string marks)
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->waiting = Shared::Write{std::move(playlist), std::move(marks), ++shared_->asked};
        if (std::exchange(shared_->working, true))
            return; // the worker takes it after the write it is doing
    }
    std::thread([shared = shared_] {
        for (;;) {
            Shared::Write write;
            {
                const std::lock_guard lock(shared->mutex);
                if (!shared->waiting) {
                    shared->working = false;
                    return;
                }
                write = std::move(*std::exchange(shared->waiting, std::nullopt));
            }
            std::string reason;
            try {
                const std::string playlist = write.playlist();
                reason = shared->write(playlist, write.marks, write.number);
            } catch (const std::bad_alloc&) {
                // The files on disk stay as they were.
                reason = "there is not enough memory";
            } catch (const std::exception& e) {
                reason = e.what();
            }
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
