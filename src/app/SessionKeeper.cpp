#include "app/SessionKeeper.h"

#include <mutex>
#include <thread>
#include <utility>

struct SessionKeeper::Shared {
    std::mutex mutex;
    UiQueue* ui = nullptr;           // null once the keeper is gone
    SessionKeeper* keeper = nullptr; // read only on the UI thread
};

SessionKeeper::SessionKeeper(Core& core, UiQueue& ui, std::string folder,
                             std::chrono::milliseconds interval, std::chrono::milliseconds delay,
                             int32_t bigSession)
    : core_(core), files_(std::make_shared<SessionFiles>(std::move(folder))),
      session_(core_, *files_),
      writer_(files_, ui, [this](const std::string& reason) { session_.tellSaveFailure(reason); }),
      bigSession_(bigSession), shared_(std::make_shared<Shared>())
{
    shared_->ui = &ui;
    shared_->keeper = this;
    timer_.setInterval(interval);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (core_.status.state() == PlayState::Playing)
            save();
    });
    timer_.start();

    soon_.setSingleShot(true);
    soon_.setInterval(delay);
    QObject::connect(&soon_, &QTimer::timeout, [this] { save(); });
    const Playlist& playlist = core_.playlist;
    const auto changed = [this](int32_t, int32_t) { saveSoon(); };
    changes_.push_back(playlist.replaced.connect([this] { saveSoon(); }));
    for (const auto* signal :
         {&playlist.inserted, &playlist.removed, &playlist.swapped, &playlist.currentChanged})
        rangeChanges_.push_back(signal->connect(changed));
    // A loaded playlist is written as soon as it is whole, once.
    if (core_.loader)
        changes_.push_back(core_.loader->finished.connect([this] {
            if (soon_.isActive()) {
                soon_.stop();
                save();
            }
        }));
}

void SessionKeeper::saveSoon()
{
    if (!soon_.isActive())
        soon_.start();
}

SessionKeeper::~SessionKeeper()
{
    // A worker still reading keeps only the shared state and the files alive; what it finds is
    // dropped.
    const std::lock_guard lock(shared_->mutex);
    shared_->ui = nullptr;
    shared_->keeper = nullptr;
}

void SessionKeeper::restore()
{
    if (restoring_)
        return;
    restoring_ = true;
    std::thread([shared = shared_, files = files_] {
        KeptSession kept = readKeptSession(*files);
        const std::lock_guard lock(shared->mutex);
        if (!shared->ui)
            return;
        shared->ui->post([shared, kept = std::move(kept)]() mutable {
            if (shared->keeper)
                shared->keeper->finishRestore(std::move(kept));
        });
    }).detach();
}

void SessionKeeper::finishRestore(KeptSession kept)
{
    if (core_.playlist.count() == 0) {
        session_.finishRestore(std::move(kept));
        // What was just read needs no writing back: a big session would cost a stall for
        // nothing.
        soon_.stop();
    } else {
        saveSoon(); // the playlist the user got meanwhile was not written while restoring
    }
    restoring_ = false;
    for (const auto& task : std::exchange(afterRestore_, {}))
        task();
}

void SessionKeeper::save()
{
    if (restoring_)
        return;
    // Part of a playlist still loading would be written for nothing; the files keep the last
    // whole one meanwhile, and the load's end writes it.
    if (core_.loader && core_.loader->loading()) {
        soon_.start();
        return;
    }
    if (core_.playlist.count() >= bigSession_) {
        Session::Later later = session_.later();
        writer_.writeLater(std::move(later.playlist), std::move(later.marks));
        return;
    }
    const Session::Bytes bytes = session_.bytes();
    if (const std::string reason = writer_.writeNow(bytes.playlist, bytes.marks); !reason.empty())
        session_.tellSaveFailure(reason);
}

void SessionKeeper::saveNow()
{
    if (restoring_)
        return;
    const Session::Bytes bytes = session_.bytes();
    if (const std::string reason = writer_.writeNow(bytes.playlist, bytes.marks); !reason.empty())
        session_.tellSaveFailure(reason);
}

void SessionKeeper::afterRestore(std::function<void()> task)
{
    if (restoring_)
        afterRestore_.push_back(std::move(task));
    else
        task();
}
