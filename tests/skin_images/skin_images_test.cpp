// Every image the program asks the default skin for exists, decodes, and has the shape the
// drawing code relies on: alpha where it is blended or nine-grid stretched, even sizes so the
// half-size load is exact, panoramas three screens wide, and a frame bitmap whose colour key
// never bleeds into its outline.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <string>
#include <vector>

#include "graphics/image_cache.h"

namespace {

const std::string kSkin = std::string(NIMBRELLE_SOURCE_DIR) + "/Skin/";

// Names exactly as the program requests them (extension added by the cache's rule).
const std::vector<std::string> kSkinImageNames = {
    // frame caption buttons
    "caption_btn_close", "caption_btn_pin", "caption_btn_pin_on", "caption_btn_pin_on_hover",
    // sky
    "sun", "moon", "lens_flare_0", "lens_flare_1", "lens_flare_2", "lens_flare_3", "lens_flare_4",
    "lens_flare_5", "Clouds\\clouds_light", "Clouds\\clouds_strong", "Clouds\\clouds_dull",
    "Precipitation\\raindrop_0.png", "Precipitation\\raindrop_1.png",
    "Precipitation\\raindrop_2.png", "Precipitation\\rainstripe.png",
    "Precipitation\\snowflake_0.png", "Precipitation\\snowflake_1.png",
    "Precipitation\\snowflake_2.png",
    // panels and controls
    "bkgnd_panel", "bkgnd_panel_light", "bkgnd_bar", "bkgnd_thumb", "gradient", "dark", "light",
    "arrow_left", "arrow_right", "arrow_up", "arrow_down", "progress_bar", "progress_bar_filled",
    "progress_bar_datablock",
    // icons
    "icon_watertemp", "icon_sunriseset", "icon_moonphase", "icon_humidity", "icon_windrose",
    "icon_barometer", "icon_uv", "icon_settings", "icon_report", "icon_update", "icon_locations",
    "icon_exit", "icon_x", "icon_www", "icon_device", "icon_sandclock", "icon_nodata",
    "icon_program", "checkbox_checked", "checkbox_unchecked",
    // report thumbnails
    "Thumbs\\thumb_sun", "Thumbs\\thumb_clouds_light", "Thumbs\\thumb_clouds_strong",
    "Thumbs\\thumb_clouds_dull", "Thumbs\\thumb_rain_light", "Thumbs\\thumb_rain_strong",
    "Thumbs\\thumb_snow_light", "Thumbs\\thumb_snow_strong", "Thumbs\\thumb_lightning",
    "Thumbs\\thumb_snowstorm"};

const std::vector<std::string> kPanoramas = {
    "Panoramas\\Panorama 0.jpg", "Panoramas\\Panorama 1.jpg", "Panoramas\\Panorama 2.jpg",
    "Panoramas\\Panorama 3.jpg", "Panoramas\\Panorama 4.jpg", "Panoramas\\Panorama 5.jpg"};

constexpr int kSceneW = 240, kSceneH = 400;

std::string FilePath(const std::string& name) {
    std::string path = CImageCache::ImagePath(kSkin, name);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

QImage Decode(const std::string& name) {
    return QImage(QString::fromStdString(FilePath(name)));
}

// JPEG decoding comes from a Qt plug-in, which wants an application object.
class SkinImages : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_skin_images";
            static char* argv[] = {arg0, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }
};

TEST_F(SkinImages, EveryPngDecodesWithAlphaAndEvenSize) {
    for (const std::string& name : kSkinImageNames) {
        SCOPED_TRACE(name);
        QImage img = Decode(name);
        ASSERT_FALSE(img.isNull()) << FilePath(name);
        EXPECT_TRUE(img.hasAlphaChannel());
        EXPECT_EQ(img.width() % 2, 0);
        EXPECT_EQ(img.height() % 2, 0);
    }
}

TEST_F(SkinImages, EveryNameLoadsThroughTheCacheAtHalfSize) {
    CImageCache cache;
    cache.SetDefaultSkinFolder(kSkin);
    cache.SetCurrentSkinFolder(kSkin);
    for (const std::string& name : kSkinImageNames) {
        SCOPED_TRACE(name);
        QImage img = Decode(name);
        CSurface* s = cache.GetImage(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Width(), img.width() / 2);
        EXPECT_EQ(s->Height(), img.height() / 2);
        EXPECT_TRUE(s->HasAlpha());
    }
    for (const std::string& name : kPanoramas) {
        SCOPED_TRACE(name);
        CSurface* s = cache.GetImage(name, 3 * kSceneW, kSceneH);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Width(), 3 * kSceneW);
        EXPECT_EQ(s->Height(), kSceneH);
        EXPECT_FALSE(s->HasAlpha());
    }
}

TEST_F(SkinImages, PanoramasAreThreeScreensAtTwiceTheSize) {
    for (const std::string& name : kPanoramas) {
        SCOPED_TRACE(name);
        QImage img = Decode(name);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), 2 * 3 * kSceneW);
        EXPECT_EQ(img.height(), 2 * kSceneH);
        EXPECT_FALSE(img.hasAlphaChannel());
    }
}

TEST_F(SkinImages, CloudBandsOutlastTheirWrap) {
    // A band narrower than 1.6 x the scene width would wrap before reaching the right edge.
    for (const char* name :
         {"Clouds\\clouds_light", "Clouds\\clouds_strong", "Clouds\\clouds_dull"}) {
        SCOPED_TRACE(name);
        QImage img = Decode(name);
        EXPECT_GT(img.width() / 2, 1.6 * kSceneW);
        // Both ends are clear, so no hard edge ever crosses the screen.
        QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            EXPECT_EQ(qAlpha(argb.pixel(0, y)), 0);
            EXPECT_EQ(qAlpha(argb.pixel(argb.width() - 1, y)), 0);
        }
    }
}

TEST_F(SkinImages, DeviceFrameKeysOnlyOutsideItsOutline) {
    QImage frame(QString::fromStdString(kSkin + "DeviceSkin.bmp"));
    ASSERT_FALSE(frame.isNull());
    frame = frame.convertToFormat(QImage::Format_RGB32);
    // Loaded at its file size: the display 240 x 400 at 6,25 sits inside it.
    ASSERT_GE(frame.width(), 6 + kSceneW + 1);
    ASSERT_GE(frame.height(), 25 + kSceneH + 1);
    const QRgb key = qRgb(0, 255, 0);
    EXPECT_EQ(frame.pixel(0, 0), key);
    EXPECT_EQ(frame.pixel(frame.width() - 1, frame.height() - 1), key);
    int keyed = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            if (p == key) {
                ++keyed;
                continue;
            }
            // No blend of the key into a frame pixel: nothing greenish survives.
            EXPECT_LT(qGreen(p) - std::max(qRed(p), qBlue(p)), 40) << x << "," << y;
        }
    }
    EXPECT_GT(keyed, 0);
    // The display area and a ring around it belong to the frame.
    for (int y = 24; y <= 25 + kSceneH; ++y)
        for (int x = 5; x <= 6 + kSceneW; ++x) ASSERT_NE(frame.pixel(x, y), key) << x << "," << y;
}

TEST_F(SkinImages, CaptionButtonsFitTheTitleBar) {
    QImage frame(QString::fromStdString(kSkin + "DeviceSkin.bmp"));
    ASSERT_FALSE(frame.isNull());
    struct Button {
        const char* name;
        int x, y;
    };
    for (Button b :
         {Button{"caption_btn_close", 205, 4}, Button{"caption_btn_pin", 164, 4},
          Button{"caption_btn_pin_on", 164, 4}, Button{"caption_btn_pin_on_hover", 164, 4}}) {
        SCOPED_TRACE(b.name);
        QImage img = Decode(b.name);
        ASSERT_FALSE(img.isNull());
        EXPECT_LE(b.x + img.width() / 2, frame.width() - 6);
        EXPECT_LE(b.y + img.height() / 2, 25);
    }
    // The two buttons do not overlap.
    EXPECT_LE(164 + Decode("caption_btn_pin").width() / 2, 205);
}

}  // namespace
