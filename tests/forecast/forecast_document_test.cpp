/*
 * Tests three things: the shape check that screens XML text before parsing, how the loader sorts
 * files into loaded, empty, missing and broken, and how writers treat unusable files.
 * XmlShapeIsSafe is probed with generated texts at and just past its nesting, attribute and node
 * limits. LoadForecastDocument is run over one path rewritten with each bad case. Merges and
 * MoveBrokenForecastFile then show that a broken file is renamed aside under a time-stamped name,
 * while an empty one is simply replaced.
 */
#include "forecast/forecast_document.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>

#include "forecast/forecast_writer.h"
#include "forecast/xml_shape_check.h"
#include "tests/forecast/forecast_test_support.h"
#include "tests/support/temp_env.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testsupport::readFile;
using testsupport::writeFile;

// The smallest complete file: declaration, root, two element levels, and one day element holding
// one period.
const std::string kGood =
    "<?xml version=\"1.0\" encoding=\"Windows-1251\"?><forecast><P><C>"
    "<day_6.3.2026 sunriseHour=\"7\"><dot0 tempM=\"5\"/></day_6.3.2026></C></P></forecast>";

// Element depth equals depth, counting the root: Nested(3) gives the root with two nested "a"
// elements.
std::string Nested(int depth) {
    std::string text = "<forecast>";
    for (int i = 1; i < depth; ++i) text += "<a>";
    for (int i = 1; i < depth; ++i) text += "</a>";
    return text + "</forecast>";
}

TEST(XmlShapeCheck, RefusesWhatCouldHideOrDeepenNesting) {
    EXPECT_TRUE(XmlShapeIsSafe(kGood));
    EXPECT_TRUE(XmlShapeIsSafe(Nested(kMaxForecastDepth)));
    // The limit is inclusive: kMaxForecastDepth passes and one level more fails.
    EXPECT_FALSE(XmlShapeIsSafe(Nested(kMaxForecastDepth + 1)));
    EXPECT_FALSE(XmlShapeIsSafe(Nested(100000)));
    // Self-closed and commented elements do not count.
    std::string flat = "<forecast>";
    for (int i = 0; i < 100; ++i) flat += "<a x=\"1\"/><!-- <b><b><b> -->";
    EXPECT_TRUE(XmlShapeIsSafe(flat + "</forecast>"));
    // The s suffix keeps the embedded NUL, which a plain literal would cut off.
    EXPECT_FALSE(XmlShapeIsSafe("<forecast>\0</forecast>"s));
    // These texts put markup-like text inside an attribute value, inside a declaration, or quotes
    // inside an attribute name, and each must be refused.
    EXPECT_FALSE(XmlShapeIsSafe("<a x=\"/>\"><b/></a>"));
    EXPECT_FALSE(XmlShapeIsSafe("<a><?xml v=\"</a></a>\"?><b/></a>"));
    EXPECT_FALSE(XmlShapeIsSafe("<a x'y'=\"1\">"));
}

std::string Repeated(std::string_view unit, size_t times) {
    std::string text;
    text.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i) text += unit;
    return text;
}

// Each of these nests one level deeper for the parser: a name byte that the parser takes as a
// letter, and character references that the parser reads up to a later ";", swallowing an end
// tag on the way.
const char* const kParserNestingLevels[] = {"<\x7F>", "<a>&#x</a>x41;", "<a>&#</a>#65;"};

TEST(XmlShapeCheck, CountsNestingAsTheParserDoes) {
    for (const char* level : kParserNestingLevels)
        EXPECT_FALSE(XmlShapeIsSafe(Repeated(level, kMaxForecastDepth + 1))) << level;
    EXPECT_TRUE(XmlShapeIsSafe("<a b=\"&#x41;&#65;&amp;\">&#x10FFFF;&#9;&lt;</a>"));
}

TEST(XmlShapeCheck, BoundsAttributesAndNodes) {
    std::string tag = "<a";
    for (int i = 0; i < kMaxForecastAttributes; ++i) tag += " b" + std::to_string(i) + "=\"1\"";
    // Exactly kMaxForecastAttributes attributes on one tag pass and one more fails; the same bound
    // covers a declaration's pseudo-attributes.
    EXPECT_TRUE(XmlShapeIsSafe(tag + "/>"));
    EXPECT_FALSE(XmlShapeIsSafe(tag + " c=\"1\"/>"));
    EXPECT_FALSE(XmlShapeIsSafe("<?xml" + Repeated(" a=1", kMaxForecastAttributes + 1) + "?>"));

    // The root plus kMaxForecastNodes - 1 children is exactly kMaxForecastNodes nodes and passes.
    // One node more fails, and comments count here even though they never count for depth.
    EXPECT_TRUE(XmlShapeIsSafe("<r>" + Repeated("<a/>", kMaxForecastNodes - 1) + "</r>"));
    EXPECT_FALSE(XmlShapeIsSafe("<r>" + Repeated("<a/>", kMaxForecastNodes) + "</r>"));
    EXPECT_FALSE(XmlShapeIsSafe("<r>" + Repeated("<!---->", kMaxForecastNodes) + "</r>"));
}

struct BadFile {
    const char* what;
    std::string bytes;
    ForecastLoad expected;
};

TEST(ForecastDocument, ClassifiesBadFilesWithoutParsingThemBlindly) {
    testsupport::TempEnv env;
    const std::string path = (env.appData() / "forecast.xml").string();
    // Zero bytes, white space only and a bare byte-order mark are empty. A declaration or comment
    // without a root, a truncated text and a text too deep are broken. A lone 0xEF after a
    // complete document still loads, but after a truncated one it does not.
    const BadFile cases[] = {
        {"good", kGood, ForecastLoad::Loaded},
        {"byte-order mark and good", "\xEF\xBB\xBF" + kGood, ForecastLoad::Loaded},
        {"empty", "", ForecastLoad::Empty},
        {"white space", " \r\n\t", ForecastLoad::Empty},
        {"byte-order mark only", "\xEF\xBB\xBF", ForecastLoad::Empty},
        {"truncated", kGood.substr(0, kGood.size() / 2), ForecastLoad::Broken},
        {"0xEF at the end", kGood + "\xEF", ForecastLoad::Loaded},
        {"0xEF at the end of a truncated file", kGood.substr(0, 70) + "\xEF", ForecastLoad::Broken},
        {"NUL in the declaration", "<?xml ver\0sion=\"1.0\"?><forecast/>"s, ForecastLoad::Broken},
        {"declaration only", "<?xml version=\"1.0\"?>", ForecastLoad::Broken},
        {"comment only", "<!-- nothing -->", ForecastLoad::Broken},
        {"deeply nested", Nested(1000000), ForecastLoad::Broken},
        {"garbage", "\x01\x02 not xml at all", ForecastLoad::Broken},
    };
    for (const BadFile& c : cases) {
        writeFile(path, c.bytes);
        TiXmlDocument doc;
        EXPECT_EQ(LoadForecastDocument(path, &doc), c.expected) << c.what;
    }
    fs::remove(path);
    TiXmlDocument doc;
    EXPECT_EQ(LoadForecastDocument(path, &doc), ForecastLoad::Missing);
    // A directory at the file's path counts as broken, not missing.
    fs::create_directory(path);
    EXPECT_EQ(LoadForecastDocument(path, &doc), ForecastLoad::Broken);
}

TEST(ForecastDocument, OversizedFileIsNotRead) {
    testsupport::TempEnv env;
    const std::string path = (env.appData() / "forecast.xml").string();
    writeFile(path, kGood);
    // resize_file pads the file to one byte over the limit, so its size alone makes it broken.
    fs::resize_file(path, kMaxForecastFileSize + 1);
    TiXmlDocument doc;
    EXPECT_EQ(LoadForecastDocument(path, &doc), ForecastLoad::Broken);
}

TEST(ForecastDocument, InitialContentIsExact) {
    testsupport::TempEnv env;
    const std::string path = ForecastFilePath();
    EXPECT_EQ(path, (env.appData() / "forecast.xml").string());
    ASSERT_TRUE(CreateForecastFile(path));
    // No line breaks and no trailing newline are written.
    EXPECT_EQ(readFile(path),
              "<?xml version=\"1.0\" encoding=\"Windows-1251\"?><forecast></forecast>");
}

// A writer never overwrites a file it cannot read: the broken file is kept beside the new one.
TEST(ForecastDocument, BrokenFileIsKeptAsideBeforeWriting) {
    testsupport::TempEnv env;
    const fs::path path = env.appData() / "forecast.xml";
    const std::string broken[] = {kGood.substr(0, 60), Nested(200000), "<?xml\0?><forecast/>"s,
                                  "<forecast>" + Repeated(kParserNestingLevels[0], 200000),
                                  "<forecast>" + Repeated(kParserNestingLevels[1], 100000)};
    // Each round passes a later minute, so each kept copy gets its own time-stamped name; a new
    // file holding the merged week replaces the broken one.
    for (size_t i = 0; i < std::size(broken); ++i) {
        writeFile(path, broken[i]);
        ASSERT_TRUE(MergeForecastWeek(path.string(), "GisMeteo", "Paris", TaggedWeek(4),
                                      Date(2026, 3, 6, 10, 20 + static_cast<int>(i))));
        EXPECT_EQ(WeekTagInFile(path.string(), "GisMeteo", "Paris", Date(2026, 3, 6)), 4);
    }
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(env.appData()))
        if (entry.path().filename().string().starts_with("forecast.xml.broken-"))
            kept.push_back(readFile(entry.path()));
    // Both lists are sorted because directory iteration order is unspecified.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected(std::begin(broken), std::end(broken));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_TRUE(fs::exists(env.appData() / "forecast.xml.broken-20260306-102000"));
}

TEST(ForecastDocument, SameSecondBrokenFilesGetDistinctNames) {
    testsupport::TempEnv env;
    const fs::path path = env.appData() / "forecast.xml";
    for (int i = 0; i < 3; ++i) {
        writeFile(path, "<broken" + std::to_string(i));
        // All three moves share one second, so the second and third copies get "-2" and "-3" after
        // the time stamp.
        ASSERT_TRUE(MoveBrokenForecastFile(path.string(), Date(2026, 1, 2, 3, 4)));
    }
    EXPECT_EQ(readFile(env.appData() / "forecast.xml.broken-20260102-030400"), "<broken0");
    EXPECT_EQ(readFile(env.appData() / "forecast.xml.broken-20260102-030400-2"), "<broken1");
    EXPECT_EQ(readFile(env.appData() / "forecast.xml.broken-20260102-030400-3"), "<broken2");
}

TEST(ForecastDocument, EmptyFileIsReplacedWithoutKeepingIt) {
    testsupport::TempEnv env;
    const fs::path path = env.appData() / "forecast.xml";
    // A file holding only a byte-order mark loads as empty, so the merge replaces it without
    // keeping a copy; only the lock file is left out of the count.
    writeFile(path, "\xEF\xBB\xBF");
    ASSERT_TRUE(
        MergeForecastWeek(path.string(), "MeteoNova", "Oslo", TaggedWeek(2), Date(2026, 3, 6)));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(env.appData()))
        files += entry.path().filename() != "forecast.xml.lock";
    EXPECT_EQ(files, 1);
}

}  // namespace
