// The gallery's item list as the content server sends it: what becomes an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/gallery_list.h"

namespace {

// Keeps only the file names, so cases can be compared as plain lists.
std::vector<std::string> Files(const std::string& text) {
    std::vector<std::string> files;
    for (const GalleryItem& item : ParseGalleryList(text)) files.push_back(item.file);
    return files;
}

TEST(GalleryList, LinesBecomeItemsWhenTheirNamesArePlainFileNames) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> files;
    };
    // Each case pairs list text with the file names that must survive, in order.
    const Case cases[] = {
        {"three lines, the last without line feed",
         "a.jpg\nb.jpg\nc.jpg",
         {"a.jpg", "b.jpg", "c.jpg"}},
        {"trailing line feed adds nothing", "a.jpg\nb.jpg\n", {"a.jpg", "b.jpg"}},
        {"CR LF line ends", "a.jpg\r\nb.jpg\r\n", {"a.jpg", "b.jpg"}},
        {"blank lines are skipped", "a.jpg\n\n \r\n\t\nb.jpg", {"a.jpg", "b.jpg"}},
        {"the name ends at a tab for panoramas too", "a.jpg\tA harbour at dawn\n", {"a.jpg"}},
        {"paths and dot names are refused",
         "../x.jpg\n..\n.\n.hidden.jpg\nsub/x.jpg\nsub\\x.jpg\n/etc/passwd\nok.jpg",
         {"ok.jpg"}},
        {"control characters in a name are refused",
         std::string("a\x01.jpg\nb\x7f.jpg\nc.jpg"),
         {"c.jpg"}},
        {"a tab with nothing before it is no name", "\tdescription only\nd.jpg", {"d.jpg"}},
        {"names keep spaces and other bytes",
         "Harbour Dawn.jpg\n\xC3\xB6l.jpg",
         {"Harbour Dawn.jpg", "\xC3\xB6l.jpg"}},
        {"empty text", "", {}},
    };
    // The case's description is printed on failure so the failing case can be told apart.
    for (const Case& c : cases) EXPECT_EQ(Files(c.text), c.files) << c.what;
}

TEST(GalleryList, SkinLinesCarryTheirDescriptionAndNameTheSkin) {
    const std::vector<GalleryItem> items =
        ParseGalleryList("Aqua.zip\tBlue and calm\r\nPlain.zip\nDusk.v2.zip\tTwo\ttabs\x02!\n");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].file, "Aqua.zip");
    EXPECT_EQ(items[0].description, "Blue and calm");
    EXPECT_EQ(SkinNameOf(items[0].file), "Aqua");
    EXPECT_EQ(items[1].description, "");
    EXPECT_EQ(SkinNameOf(items[2].file), "Dusk");
    EXPECT_EQ(items[2].description, "Twotabs!");  // control characters dropped
}

TEST(GalleryList, TilesAndNamesAreCapped) {
    std::string many;
    for (int i = 0; i < 250; ++i) many += "p" + std::to_string(i) + ".jpg\n";
    const std::vector<GalleryItem> items = ParseGalleryList(many);
    // The first items are kept: from 250 lines the last kept is p199, so the cap is 200.
    ASSERT_EQ(items.size(), kGalleryMaxItems);
    EXPECT_EQ(items.back().file, "p199.jpg");

    // A name of exactly kGalleryMaxNameBytes is kept, and one a byte longer is dropped rather than
    // cut. Parsing then goes on with the next line.
    const std::string longest = std::string(kGalleryMaxNameBytes - 4, 'n') + ".jpg";
    EXPECT_EQ(Files(longest + "\n" + "x" + longest + "\nshort.jpg"),
              (std::vector<std::string>{longest, "short.jpg"}));
}

}  // namespace
