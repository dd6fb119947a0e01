/*
 * Passes the file that follows the current one to playbin from a streaming thread. attach connects
 * playbin's about-to-finish signal to take. take reads, under the mutex, either a pending
 * switch-in-place file or the named next file, then sets playbin's uri to it. The UI-thread calls
 * change the same fields under that lock: setNext, switchTo, drop, hold and close. takes_ counts
 * the named takes and takesSeen_ counts those the UI thread has acknowledged; setNext is ignored
 * while the two differ.
 */
#include "playback/NextFileHandOff.h"

#include "playback/GstHandles.h"

#include <filesystem>
#include <utility>

NextFileHandOff::NextFileHandOff(Taken taken) : taken_(std::move(taken)) {}

void NextFileHandOff::attach(GstElement* playbin)
{
    g_signal_connect(playbin, "about-to-finish", G_CALLBACK(&NextFileHandOff::onAboutToFinish),
                     this);
}

void NextFileHandOff::onAboutToFinish(GstElement* playbin, gpointer self)
{
    static_cast<NextFileHandOff*>(self)->take(playbin);
}

// Runs on the streaming thread that drained the current file.
void NextFileHandOff::take(GstElement* playbin)
{
    // Set before the lock and before any early return, so drained() reports the drain even when
    // nothing is handed over.
    drained_ = true;
    std::string next;
    bool named = false;
    {
        std::lock_guard guard(lock_);
        if (closing_ || holding_)
            return;
        // A switch in place wins over the named file; it is neither counted in takes_ nor reported
        // through taken_, so a later setNext is still accepted.
        if (!switchTo_.empty()) {
            next = std::exchange(switchTo_, {});
        } else {
            next = std::exchange(next_, {});
            // A file that vanished since it was named is left out: the current one ends as
            // any other, and the advance after it tells the user.
            std::error_code error;
            if (next.empty() || !std::filesystem::is_regular_file(next, error))
                return;
            ++takes_;
            named = true;
        }
    }
    GCharsPtr uri(gst_filename_to_uri(next.c_str(), nullptr));
    if (!uri)
        return;
    // The lock is already released here, so the callback and the property set never hold up the UI
    // thread's calls.
    if (named)
        taken_(next);
    g_object_set(playbin, "uri", uri.get(), nullptr);
}

void NextFileHandOff::setNext(const std::string& path)
{
    std::lock_guard guard(lock_);
    // For example, after one take takes_ is 1 and takesSeen_ is 0, so a name given now is dropped
    // until takeSeen makes the counts equal.
    if (takes_ == takesSeen_)
        next_ = path;
}

void NextFileHandOff::takeSeen()
{
    std::lock_guard guard(lock_);
    ++takesSeen_;
}

void NextFileHandOff::takesSettled()
{
    std::lock_guard guard(lock_);
    takesSeen_ = takes_;
}

bool NextFileHandOff::switchTo(const std::string& path)
{
    // A path with no URI form is refused here, so the caller can fall back instead of take
    // silently skipping it later.
    if (!GCharsPtr(gst_filename_to_uri(path.c_str(), nullptr)))
        return false;
    std::lock_guard guard(lock_);
    switchTo_ = path;
    return true;
}

void NextFileHandOff::cancelSwitch()
{
    std::lock_guard guard(lock_);
    switchTo_.clear();
}

void NextFileHandOff::drop()
{
    std::lock_guard guard(lock_);
    next_.clear();
    switchTo_.clear();
    // Clearing holding_ lets takes happen again after a hold.
    holding_ = false;
}

void NextFileHandOff::hold()
{
    std::lock_guard guard(lock_);
    holding_ = true;
}

void NextFileHandOff::close()
{
    std::lock_guard guard(lock_);
    closing_ = true;
}
