#pragma once
// Owning handles for GStreamer objects, so every reference is dropped exactly once. GLib's own
// memory (errors, texts) has its handles in core/GlibHandles.h.
#include "core/GlibHandles.h"

#include <gst/gst.h>

#include <memory>

// gst_message_unref is inline in GStreamer's headers, so it has a deleter of its own.
struct GstMessageUnref {
    void operator()(GstMessage* message) const { gst_message_unref(message); }
};

template <class T> using GstObjectPtr = GlibPtr<T, gst_object_unref>;
// Plain GObjects that are not GstObjects (the discoverer and its answers).
template <class T> using GObjectPtr = GlibPtr<T, g_object_unref>;

using GstElementPtr = GstObjectPtr<GstElement>;
using GstBusPtr = GstObjectPtr<GstBus>;
using GstPadPtr = GstObjectPtr<GstPad>;
using GstMessagePtr = std::unique_ptr<GstMessage, GstMessageUnref>;
