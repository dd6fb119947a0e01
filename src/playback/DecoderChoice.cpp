#include "playback/DecoderChoice.h"

#include "playback/GstHandles.h"

void loadCommonPlugins()
{
    for (const char* name :
         {"typefindfunctions", "autodetect", "pulseaudio", "audioparsers", "id3demux", "mpg123"}) {
        if (GstPlugin* plugin = gst_plugin_load_by_name(name))
            gst_object_unref(plugin);
    }
}

void preferLeanDecoders()
{
    const GstObjectPtr<GstPluginFeature> feature(
        gst_registry_lookup_feature(gst_registry_get(), "mpg123audiodec"));
    if (!feature)
        return;
    // Above every decoder Debian ranks marginal, libav's included.
    gst_plugin_feature_set_rank(feature.get(), GST_RANK_PRIMARY);
}
