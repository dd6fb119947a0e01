#pragma once
// Owning handles for what GLib hands over, each freed once with the call GLib names for it.
#include <glib.h>

#include <memory>

// The deleter of every handle below: `Free` is the GLib call that frees the pointer.
template <auto Free> struct GlibFree {
    template <class T> void operator()(T* pointer) const { Free(pointer); }
};

template <class T, auto Free> using GlibPtr = std::unique_ptr<T, GlibFree<Free>>;

using GCharsPtr = GlibPtr<gchar, g_free>;     // text GLib allocated
using GStrvPtr = GlibPtr<gchar*, g_strfreev>; // a NULL-terminated array of such texts
using GErrorPtr = GlibPtr<GError, g_error_free>;
using GKeyFilePtr = GlibPtr<GKeyFile, g_key_file_free>;

// Lends a call an out parameter (GError**, gchar**) that starts as NULL, as GLib wants it; the
// handle takes what the call set when the full expression ends, freeing what it held before:
//     GErrorPtr error;
//     g_file_get_contents(path, outPtr(bytes), &length, outPtr(error));
template <class Ptr> class OutPtr
{
  public:
    explicit OutPtr(Ptr& owner) : owner_(owner) {}
    ~OutPtr() { owner_.reset(raw_); }
    OutPtr(const OutPtr&) = delete;
    OutPtr& operator=(const OutPtr&) = delete;

    operator typename Ptr::pointer *() { return &raw_; }

  private:
    Ptr& owner_;
    typename Ptr::pointer raw_ = nullptr;
};

template <class Ptr> OutPtr<Ptr> outPtr(Ptr& owner)
{
    return OutPtr<Ptr>(owner);
}
