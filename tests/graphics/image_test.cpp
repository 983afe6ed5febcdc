/*
 * Tests the image cache and the image loader against PNG and JPEG files that set-up writes into a
 * temporary environment. The moon and cloud images exist only in the default skin folder and the
 * panorama only in the current one, so each lookup shows which folder a name resolved to. Every
 * pixel's colour holds its own coordinates, so resampled values can be checked by arithmetic.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "gfx_fixture.h"
#include "graphics/image_cache.h"
#include "graphics/image_loader.h"
#include "tests/support/temp_env.h"

namespace {

namespace fs = std::filesystem;

// A 200 x 100 image whose pixel (x, y) has blue x, green y and alpha 255 - x.
void WriteTestImage(const fs::path& path, int w, int h, bool alpha, const char* format) {
    fs::create_directories(path.parent_path());
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(0, y & 0xFF, x & 0xFF, alpha ? 255 - (x & 0x7F) : 255));
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
}

class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skin_ = env_.root() / "Skin";
        other_ = env_.root() / "Other";
        WriteTestImage(skin_ / "moon.png", 200, 100, true, "PNG");
        WriteTestImage(skin_ / "Clouds" / "clouds_light.png", 8, 4, true, "PNG");
        WriteTestImage(other_ / "Panoramas" / "Panorama 0.jpg", 64, 32, false, "JPEG");
        cache_.SetDefaultSkinFolder(skin_.string());
        // The current folder is given with a trailing slash and the default folder without one.
        cache_.SetCurrentSkinFolder(other_.string() + "/");
    }
    testsupport::TempEnv env_;
    fs::path skin_, other_;
    CImageCache cache_;
};

TEST_F(ImageTest, PathsAndFolderFallback) {
    // Backslashes become slashes and a name without an extension gets .png. An existing extension
    // is kept, and a folder's trailing slash is not doubled.
    EXPECT_EQ(CImageCache::ImagePath("/s/", "Clouds\\clouds_light"), "/s/Clouds/clouds_light.png");
    EXPECT_EQ(CImageCache::ImagePath("/s", "Panoramas\\Panorama 0.jpg"),
              "/s/Panoramas/Panorama 0.jpg");
    // GetImage halves by default, so the 8-wide file comes back 4 wide.
    CSurface* cloud = cache_.GetImage("Clouds\\clouds_light");  // only in the default folder
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->Width(), 4);
    // An explicit size replaces the halving: the 64 x 32 JPEG is stretched to 96 x 32, and as a
    // JPEG it has no alpha plane.
    CSurface* pano = cache_.GetImage("Panoramas\\Panorama 0.jpg", 96, 32);
    ASSERT_NE(pano, nullptr);
    EXPECT_FALSE(pano->HasAlpha());
    EXPECT_EQ(pano->Width(), 96);
    EXPECT_EQ(cache_.GetImage("missing"), nullptr);
}

TEST_F(ImageTest, HalfSizeByBoxAndExplicitSizeBilinear) {
    CSurface* half = cache_.GetImage("moon");
    ASSERT_NE(half, nullptr);
    ASSERT_TRUE(half->HasAlpha());
    ASSERT_EQ(half->Width(), 100);
    ASSERT_EQ(half->Height(), 50);
    // Pixel (10, 7) averages source columns 20, 21 and rows 14, 15.
    EXPECT_EQ(half->Row(7)[10], uint32_t((14 + 15) * 2 / 4) << 8 | (20 + 21) * 2 / 4);
    // Alpha averages columns 20 and 21 over both rows: 255 - 20 = 235 and 255 - 21 = 234, so (2 *
    // 469) / 4 = 234.
    EXPECT_EQ(half->AlphaRow(7)[10], (2 * (235 + 234)) / 4);
    CSurface bilinear;
    ASSERT_TRUE(LoadImageFile(bilinear, (skin_ / "moon.png").string(), 150, 75, 0x404));
    EXPECT_EQ(bilinear.Width(), 150);
    // The first pixel sits on the source's first; the truncated step leaves the last a hair
    // short of the source's last, which the 15-bit fraction then truncates: (198, 98).
    EXPECT_EQ(bilinear.Row(0)[0], 0u);
    EXPECT_EQ(bilinear.Row(74)[149], uint32_t(98) << 8 | 198);
    CSurface full;
    ASSERT_TRUE(LoadImageFile(full, (skin_ / "moon.png").string(), -1, -1, 0));
    EXPECT_EQ(full.Width(), 200);
    // The top byte is masked off so that only colour is compared: green 3 and blue 5 at (5, 3), at
    // the file's own size.
    EXPECT_EQ(full.Row(3)[5] & 0x00FFFFFF, uint32_t(3) << 8 | 5);
    CSurface doubled;
    ASSERT_TRUE(
        LoadImageFile(doubled, (skin_ / "Clouds" / "clouds_light.png").string(), -1, -1, 0x2));
    EXPECT_EQ(doubled.Width(), 16);
}

TEST_F(ImageTest, CacheIdentityReleaseAndReload) {
    CSurface* a = cache_.GetImage("moon");
    // Asking for the same name again returns the same cached surface.
    EXPECT_EQ(cache_.GetImage("moon"), a);
    CSurface* held = a;
    // Releasing by pointer clears the caller's pointer, and a second release with the null pointer
    // is accepted.
    cache_.ReleaseImage(held);
    EXPECT_EQ(held, nullptr);
    cache_.ReleaseImage(held);  // twice: harmless
    // Releasing by name before rewriting the file makes the next GetImage read the new 40 x 20
    // file without alpha, halved to 20 wide.
    cache_.ReleaseImage("moon");
    WriteTestImage(skin_ / "moon.png", 40, 20, false, "PNG");
    CSurface* b = cache_.GetImage("moon");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Width(), 20);
    EXPECT_FALSE(b->HasAlpha());
    CSurface stranger;
    CSurface* p = &stranger;
    cache_.ReleaseImage(p);  // not in the cache: only the pointer is cleared
    EXPECT_EQ(p, nullptr);
    // Releasing a stranger's pointer leaves the cached moon in place.
    EXPECT_EQ(cache_.GetImage("moon"), b);
    const std::string abs = (other_ / "Panoramas" / "Panorama 0.jpg").string();
    CSurface* file = cache_.GetImageFile(abs, 32, 16);
    ASSERT_NE(file, nullptr);
    // Asking again by the same path without a size returns the surface already cached for that
    // path.
    EXPECT_EQ(cache_.GetImageFile(abs), file);
}

TEST_F(ImageTest, BadAndOversizedFilesFail) {
    testsupport::writeFile(skin_ / "broken.png", "not an image");
    // Bytes that are not an image give null rather than a surface.
    EXPECT_EQ(cache_.GetImage("broken"), nullptr);
    WriteTestImage(skin_ / "huge.png", 20000, 1, false, "PNG");
    CSurface s;
    ASSERT_TRUE(s.Create(2, 2, false));
    // The 20000-wide image is refused, and the failed load keeps the surface's earlier 2 x 2
    // content. An empty path also fails.
    EXPECT_FALSE(LoadImageFile(s, (skin_ / "huge.png").string(), -1, -1, 0));
    EXPECT_EQ(s.Width(), 2);
    EXPECT_FALSE(LoadImageFile(s, "", -1, -1, 0));
}

}  // namespace
