/*
 * Checks that a fast outline scan of forecast XML text never accepts anything the full parser
 * reads differently. ParsedOutline flattens a parsed tree into element names, and WrittenFile
 * builds a real file through the merge path to serve as a known-good starting point. The random
 * test damages that file and, each time the scan accepts the result, requires the parser to load
 * it with the same names. The second test lists forms the scan refuses and probes its
 * element-count bound. The third merges the same content into a single-quoted file and into a
 * writers'-form file, then compares the printed documents.
 */
#include "forecast/forecast_outline.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <random>
#include <string>
#include <vector>

#include "forecast/forecast_document.h"
#include "forecast/forecast_writer.h"
#include "forecast/xml_shape_check.h"
#include "tests/forecast/forecast_test_support.h"
#include "tests/support/temp_env.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The names of the elements at depths 1..3 in document order, as the parser sees them.
std::vector<std::string> ParsedOutline(const TiXmlElement* e, int depth = 1) {
    // Collects names in pre-order, with the element's own name first and then each child's subtree
    // in turn.
    std::vector<std::string> names = {e->Value()};
    // At depth 3 the element's name is kept but its children are not visited, so only root,
    // provider and city names appear and date elements below cities never do.
    if (depth < 3)
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            const auto sub = ParsedOutline(c, depth + 1);
            names.insert(names.end(), sub.begin(), sub.end());
        }
    return names;
}

// Two providers result, the first holding two cities, so the outline has repeated city names under
// different parents.
std::string WrittenFile() {
    const SystemTime today = Date(2026, 3, 6);
    const std::string path = ForecastFilePath();
    MergeForecastWeek(path, "GisMeteo", "Oslo", TaggedWeek(1), today);
    MergeForecastWeek(path, "GisMeteo", "Bergen", TaggedWeek(2), today);
    MergeForecastWeek(path, "AccuWeather", "Oslo", TaggedWeek(3), today);
    return readFile(path);
}

// Whatever the fast scan accepts, the parser reads with the same outline; the scan may refuse
// more than the parser does, never less.
TEST(ForecastOutline, AcceptsOnlyWhatTheParserReadsAlike) {
    testsupport::TempEnv env;
    const std::string good = WrittenFile();
    ASSERT_TRUE(ScanForecastOutline(good).has_value());
    // A fixed seed makes every round repeatable, so a failing text can be reproduced from the seed
    // alone.
    std::mt19937 random(7);
    // Markup characters, name characters, a newline, a NUL byte and a byte outside ASCII, so edits
    // break tags, quotes, entities and encoding.
    const std::string alphabet = std::string("<>/\"'=& _a1x.-:!?\n", 19) + '\0' + "\xEF";
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        // Between one and three edits per round; even three four-byte erasures leave the text far
        // from empty, so the modulo below never divides by zero.
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    // erase stops at the string's end, so a deletion near the end removes fewer
                    // bytes.
                    text.erase(at, 1 + random() % 4);
                    break;
                default:
                    text.insert(at, 1, alphabet[random() % alphabet.size()]);
                    break;
            }
        }
        const auto spans = ScanForecastOutline(text);
        // A refused text promises nothing; only acceptance has to agree with the parser.
        if (!spans) continue;
        ++accepted;
        TiXmlDocument doc;
        // An accepted text must both load and yield exactly the parser's name sequence.
        ASSERT_EQ(ParseForecastText(text, &doc), ForecastLoad::Loaded) << text;
        std::vector<std::string> scanned;
        for (const ElementSpan& s : *spans) scanned.emplace_back(s.name);
        ASSERT_EQ(scanned, ParsedOutline(doc.RootElement())) << text;
    }
    // With too few acceptances the loop would pass while checking almost nothing.
    EXPECT_GT(accepted, 100);  // the mutations also hit harmless places
}

TEST(ForecastOutline, OtherFormsGoToTheWholeDocument) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>";
    for (const std::string& text :
         {decl + "<forecast><!-- note --></forecast>", decl + "<forecast><P a='1'/></forecast>",
          decl + "<forecast><P a=\"&amp;\"/></forecast>", decl + "<forecast>text</forecast>",
          decl + "<forecast><P a=\"1\" a=\"2\"/></forecast>", decl + "<a/><b/>",
          std::string("<forecast/>"), decl + "<forecast><P></Q></forecast>"}) {
        // Refused in turn: a comment, single quotes, an entity, text content, a duplicate
        // attribute, two root elements, a missing declaration and a mismatched closing tag.
        EXPECT_FALSE(ScanForecastOutline(text).has_value()) << text;
    }
    // The declaration followed by an empty root, or with newlines between tags, is accepted.
    EXPECT_TRUE(ScanForecastOutline(decl + "<forecast/>").has_value());
    EXPECT_TRUE(ScanForecastOutline(decl + "\n<forecast>\n</forecast>\n").has_value());

    // Past the element bound the whole-document check decides (and refuses it).
    std::string many = decl + "<forecast><P><C>";
    // The opening already holds three elements, so the loop brings the total to exactly
    // kMaxForecastNodes; with a bound of 10 it adds seven. The depth-4 elements count toward the
    // bound even though they are not part of the outline.
    for (size_t i = 0; i + 3 < kMaxForecastNodes; ++i) many += "<a/>";
    EXPECT_TRUE(ScanForecastOutline(many + "</C></P></forecast>").has_value());
    EXPECT_FALSE(ScanForecastOutline(many + "<a/></C></P></forecast>").has_value());
}

// A file in another form is merged as a whole document, and ends up with the same content as
// one merged from the writers' form.
TEST(ForecastOutline, BothMergePathsGiveTheSameDocument) {
    testsupport::TempEnv env;
    const std::string path = ForecastFilePath();
    const SystemTime today = Date(2026, 3, 6);
    const std::string body =
        "<forecast><GisMeteo><Oslo><day_5.3.2026 sunriseHour='6'/></Oslo></GisMeteo>"
        "<AccuWeather/></forecast>";
    const std::string decl = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>";
    std::string results[2];
    for (int form = 0; form < 2; ++form) {
        std::string text = decl + body;
        // Only the quoting of one attribute differs between the two forms.
        if (form == 1) text.replace(text.find("'6'"), 3, "\"6\"");  // the writers' form
        // The scan accepts only the writers' form, so form 0 must take the whole-document merge
        // path.
        ASSERT_EQ(ScanForecastOutline(text).has_value(), form == 1);
        writeFile(path, text);
        // The four merges update an existing city, fill an empty provider, add a new provider and
        // add a new city.
        ASSERT_TRUE(MergeForecastWeek(path, "GisMeteo", "Oslo", TaggedWeek(4), today));
        ASSERT_TRUE(MergeForecastWeek(path, "AccuWeather", "Oslo", TaggedWeek(5), today));
        ASSERT_TRUE(MergeForecastWeek(path, "MeteoNova", "Oslo", TaggedWeek(6), today));
        ASSERT_TRUE(MergeForecastWeek(path, "GisMeteo", "Bergen", TaggedWeek(7), today));
        // After merging, both forms are in a form the scan accepts.
        ASSERT_TRUE(ScanForecastOutline(readFile(path)).has_value());
        TiXmlDocument doc;
        ASSERT_EQ(LoadForecastDocument(path, &doc), ForecastLoad::Loaded);
        TiXmlPrinter printer;
        doc.Accept(&printer);
        // Printing the whole document exposes any difference in element order, attributes or
        // values between the two paths.
        results[form] = printer.Str();
    }
    EXPECT_EQ(results[0], results[1]);
    // These check the file left by the writers'-form pass; the equality above extends them to the
    // other pass.
    EXPECT_EQ(WeekTagInFile(path, "AccuWeather", "Oslo", today), 5);
    EXPECT_EQ(WeekTagInFile(path, "MeteoNova", "Oslo", today), 6);
    // The day before today lies outside every merged week, so its original value must survive the
    // merges.
    EXPECT_STREQ(FindInFile(path, "GisMeteo", "Oslo", "day_5.3.2026")->Attribute("sunriseHour"),
                 "6");
}

}  // namespace
