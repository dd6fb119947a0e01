/*
 * Checks the artwork lookups: an icon must be drawn at the asked size and device pixel ratio with
 * real content, its disabled form must differ from its normal one, and a name without a picture
 * must give a null icon and a fully transparent picture.
 */
#include "platform/Artwork.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{

// Counts every pixel whose alpha is above zero, however faint.
int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

struct IconSize {
    int size;
    qreal ratio;
};

class ArtworkIconTest : public testing::TestWithParam<IconSize>
{
};

TEST_P(ArtworkIconTest, IsDrawnAtTheSizeAskedFor)
{
    const auto [size, ratio] = GetParam();
    const QIcon icon = artworkIcon(QStringLiteral("editor"), QStringLiteral("tamboro"));
    ASSERT_FALSE(icon.isNull());

    const QPixmap picture = icon.pixmap(QSize(size, size), ratio);
    EXPECT_EQ(picture.size(), QSize(size, size) * ratio);
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), ratio);
    // The bar stays at size*size/4 even when the ratio enlarges the image: at 16 and ratio 2 the
    // image is 32 by 32, 1024 pixels, and more than 64 of them must be opaque.
    EXPECT_GT(opaquePixels(picture.toImage()), size * size / 4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArtworkIconTest,
                         testing::Values(IconSize{16, 1.0}, IconSize{48, 1.0}, IconSize{16, 2.0}));

TEST(ArtworkTest, DisabledIconsAreDrawnDifferently)
{
    const QIcon icon = artworkIcon(QStringLiteral("editor"), QStringLiteral("play"));
    EXPECT_NE(icon.pixmap(16, 16, QIcon::Normal).toImage(),
              icon.pixmap(16, 16, QIcon::Disabled).toImage());
}

TEST(ArtworkTest, AMissingPictureGivesANullIconAndATransparentPicture)
{
    EXPECT_TRUE(artworkIcon(QStringLiteral("editor"), QStringLiteral("no-such")).isNull());
    EXPECT_EQ(opaquePixels(
                  artworkPicture(QStringLiteral("editor"), QStringLiteral("no-such"), QSize(16, 16))
                      .toImage()),
              0);
}

} // namespace
