#include "playback/DecoderChoice.h"

#include <gst/gst.h>

void preferLeanDecoders()
{
    GstPluginFeature* feature = gst_registry_lookup_feature(gst_registry_get(), "mpg123audiodec");
    if (!feature)
        return;
    // Above every decoder Debian ranks marginal, libav's included.
    gst_plugin_feature_set_rank(feature, GST_RANK_PRIMARY);
    gst_object_unref(feature);
}
