#include "playback/StreamSource.h"

#include "core/Version.h"
#include "playback/GstHandles.h"

#include <cstring>

namespace
{

// A server that accepts and never answers, or stops sending, fails after this long.
constexpr guint kTimeoutSeconds = 10;

bool hasProperty(GstElement* element, const char* name)
{
    return g_object_class_find_property(G_OBJECT_GET_CLASS(element), name) != nullptr;
}

// The HTTP source also names the Shoutcast schemes (icy, icyx), which it reads as http.
bool readsHttp(GstElement* element)
{
    const gchar* const* protocols = gst_uri_handler_get_protocols(GST_URI_HANDLER(element));
    for (; protocols && *protocols; ++protocols)
        if (g_ascii_strcasecmp(*protocols, "http") == 0 ||
            g_ascii_strcasecmp(*protocols, "https") == 0)
            return true;
    return false;
}

} // namespace

std::string streamFailureReason(const GError* error, const char* debug)
{
    // The HTTP source puts the server's status in its debug text: "Not Found (404), URL: ...".
    if (debug) {
        const std::string text = debug;
        const size_t url = text.find("), URL: ");
        if (url != std::string::npos) {
            const size_t line = text.rfind('\n', url);
            return text.substr(line == std::string::npos ? 0 : line + 1,
                               url + 1 - (line == std::string::npos ? 0 : line + 1));
        }
    }
    // A connection refused, a name that does not resolve and a timeout all end the source's
    // loop with a plain flow error.
    if (!error || error->domain == GST_STREAM_ERROR ||
        (debug && std::strstr(debug, "streaming stopped")))
        return "the server cannot be reached";
    return error->message ? error->message : "unknown error";
}

void StreamSource::attach(GstElement* playbin)
{
    g_signal_connect(playbin, "source-setup", G_CALLBACK(&StreamSource::onSourceSetup), this);
    g_signal_connect(playbin, "deep-element-added", G_CALLBACK(&StreamSource::onElementAdded),
                     this);
}

void StreamSource::onSourceSetup(GstElement*, GstElement* source, gpointer)
{
    if (hasProperty(source, "user-agent")) {
        const std::string agent = std::string("Tamboro/") + kVersion;
        g_object_set(source, "user-agent", agent.c_str(), nullptr);
    }
    if (hasProperty(source, "timeout"))
        g_object_set(source, "timeout", kTimeoutSeconds, nullptr);
    // Drops are tried again by the engine, where they are counted and told.
    if (hasProperty(source, "retries"))
        g_object_set(source, "retries", 0, nullptr);
}

// Runs on whichever thread adds the element, before it starts: a source of another scheme
// is kept from starting at all, and its refusal fails the stream.
void StreamSource::onElementAdded(GstBin* playbin, GstBin*, GstElement* element, gpointer self)
{
    if (!static_cast<StreamSource*>(self)->streaming() || !GST_IS_URI_HANDLER(element) ||
        gst_uri_handler_get_uri_type(GST_URI_HANDLER(element)) != GST_URI_SRC || readsHttp(element))
        return;
    gst_element_set_locked_state(element, TRUE);
    // Straight onto the pipeline's bus: an adaptive demuxer keeps its sources' errors to
    // itself and would wait for the refused source for good.
    GError* error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_OPEN_READ,
                                        "a stream may only lead to http or https addresses");
    GstBusPtr bus(gst_element_get_bus(GST_ELEMENT(playbin)));
    gst_bus_post(bus.get(), gst_message_new_error(GST_OBJECT(playbin), error, nullptr));
    g_error_free(error);
}
