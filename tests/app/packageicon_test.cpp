#include <gtest/gtest.h>

#include <QImage>

namespace {

int PixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// The package's 16-pixel icon, as the build renders it: its letters' lines
// lie on whole pixels, so they show in their own colour, not smeared into
// the bubble's blue over two pixels each.
TEST(PackageIcon, SixteenPixelsShowTheLettersInTheirOwnColours)
{
    const QImage icon(QStringLiteral(PARLENDO_ICON_16));
    ASSERT_EQ(icon.size(), QSize(16, 16));
    const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32);
    EXPECT_GE(PixelsOf(pixels, qRgba(0xFF, 0xFF, 0xFF, 0xFF)), 12) << "the white A";
    EXPECT_GE(PixelsOf(pixels, qRgba(0xFF, 0xD2, 0x3C, 0xFF)), 16) << "the yellow Omega";
}

} // namespace
