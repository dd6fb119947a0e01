/*
 * Sets up the process's GStreamer registry once. The two rank changes must follow gst_init,
 * because they act on the registry it fills. A higher rank puts mpg123 ahead of other decoders. A
 * rank of none keeps each picture-only factory out of autoplugging. loadCommonPlugins only loads
 * plugins early and changes no rank.
 */
#include "playback/DecoderChoice.h"

#include "playback/GstHandles.h"

#include <mutex>

void setUpGStreamer()
{
    // call_once makes concurrent first callers wait until the set-up has finished, so neither
    // thread sees a half-ranked registry.
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        preferLeanDecoders();
        leaveOutPictures();
    });
}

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

void leaveOutPictures()
{
    GList* pictures = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_PARSER |
            GST_ELEMENT_FACTORY_TYPE_SINK | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO |
            GST_ELEMENT_FACTORY_TYPE_MEDIA_IMAGE,
        GST_RANK_MARGINAL);
    for (GList* item = pictures; item; item = item->next) {
        auto* factory = GST_ELEMENT_FACTORY(item->data);
        // An element of sound and pictures alike (an audio decoder that also names video) stays.
        if (!gst_element_factory_list_is_type(factory, GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO))
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
    }
    gst_plugin_feature_list_free(pictures);
}
