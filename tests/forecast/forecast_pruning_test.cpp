/*
 * Tests DropOldestPastDays, which removes past date elements from forecast text, oldest first,
 * until the text fits a target size. It also tests that a merge prunes a file grown past
 * kPruneAboveSize down to about kPruneToSize. The first test builds its history by merging one
 * week per day. The second copies today's date block backwards in time to build an oversized file.
 * HasDate reads the results back through the parser.
 */
#include "forecast/forecast_pruning.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "common/time_math.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_layout.h"
#include "forecast/forecast_outline.h"
#include "forecast/forecast_writer.h"
#include "forecast/xml_shape_check.h"
#include "tests/forecast/forecast_test_support.h"
#include "tests/support/temp_env.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// A text that fails to parse, or lacks provider P or the city, reports every date as absent.
bool HasDate(const std::string& text, const std::string& city, int day) {
    TiXmlDocument doc;
    if (ParseForecastText(text, &doc) != ForecastLoad::Loaded) return false;
    const TiXmlElement* c = doc.RootElement()->FirstChildElement("P");
    c = c ? c->FirstChildElement(city) : nullptr;
    return c && c->FirstChildElement(DateElementName(Date(2026, 3, day)));
}

TEST(ForecastPruning, DropsTheOldestPastDatesOfEveryCity) {
    testsupport::TempEnv env;
    const std::string path = ForecastFilePath();
    // The merge for day d carries tag d, so the newest week, days 10 to 16, carries tag 10.
    for (int d = 1; d <= 10; ++d)
        for (const char* city : {"A", "B"})
            ASSERT_TRUE(MergeForecastWeek(path, "P", city, TaggedWeek(d), Date(2026, 3, d)));
    const std::string full = readFile(path);  // dates 1.3 .. 16.3 in both cities
    // Days 1 to 9 are past; the afternoon hour shows that a partly elapsed today still counts as
    // today.
    const SystemTime today = Date(2026, 3, 10, 15, 30);

    std::string text = full;
    // One byte under the full size forces a removal. Day 1 goes from both cities while day 2
    // stays, so a date is removed from every city at once.
    ASSERT_TRUE(DropOldestPastDays(text, today, full.size() - 1));
    EXPECT_LT(text.size(), full.size());
    for (const char* city : {"A", "B"}) {
        EXPECT_FALSE(HasDate(text, city, 1)) << city;
        EXPECT_TRUE(HasDate(text, city, 2)) << city;
    }
    // However small the target, today and later stay.
    text = full;
    // A target of 0 cannot be met, yet the call succeeds, the past days 1 to 9 go, and the text
    // still passes the outline scan.
    ASSERT_TRUE(DropOldestPastDays(text, today, 0));
    EXPECT_TRUE(ScanForecastOutline(text).has_value());
    for (const char* city : {"A", "B"})
        for (int day = 1; day <= 16; ++day) EXPECT_EQ(HasDate(text, city, day), day >= 10) << day;
    // The call works on the string in memory; the file on disk keeps its full week.
    EXPECT_EQ(WeekTagInFile(path, "P", "A", Date(2026, 3, 10)), 10);

    text = full;
    // A target equal to the current size removes nothing and leaves the text byte-identical.
    ASSERT_TRUE(DropOldestPastDays(text, today, full.size()));
    EXPECT_EQ(text, full);
}

// A history that grew honestly never reaches the size at which a file is refused as hostile.
TEST(ForecastPruning, AMergeKeepsALongHistoryBelowTheBound) {
    testsupport::TempEnv env;
    const std::string path = ForecastFilePath();
    const SystemTime today = Date(2026, 3, 6, 9, 0);
    ASSERT_TRUE(MergeForecastWeek(path, "P", "C", TaggedWeek(1), today));
    std::string text = readFile(path);
    // Copies of today's date element for every earlier day back to well past the bound.
    const size_t begin = text.find("<day_6.3.2026");
    const std::string close = "</day_6.3.2026>";
    const size_t end = text.find(close) + close.size();
    // Separator appended after each copy so that copies sit on separate lines.
    const std::string indent = "\n            ";
    const std::string block = text.substr(begin, end - begin);
    std::vector<std::string> days;  // newest first
    size_t size = 0;
    SystemTime date = today;
    // Goes back one day at a time until the copies exceed the prune bound by 1 MiB.
    while (size < kPruneAboveSize + (1u << 20)) {
        AddDays(date, -1);
        std::string copy = block;
        // Drops the four-character prefix, for example leaving "5.3.2026".
        const std::string name = DateElementName(date).substr(4);
        for (size_t at; (at = copy.find("6.3.2026")) != std::string::npos;)
            copy.replace(at, 8, name);
        // Counts each copy together with its separator, so the reserve below fits the final
        // history.
        size += copy.size() + indent.size();
        days.push_back(copy + indent);
    }
    const SystemTime oldest = date;
    std::string history;
    history.reserve(size);
    // Reversed so that dates rise through the file toward today, as the writer lays them out.
    for (auto day = days.rbegin(); day != days.rend(); ++day) history += *day;
    text.insert(begin, history);
    writeFile(path, text);
    ASSERT_GT(text.size(), kPruneAboveSize);

    ASSERT_TRUE(MergeForecastWeek(path, "P", "C", TaggedWeek(2), today));
    const std::string after = readFile(path);
    // Pruning removes whole days, so the size lands within 64 KiB of the target rather than on it.
    EXPECT_LE(after.size(), kPruneToSize + (64u << 10));
    EXPECT_GT(after.size(), kPruneToSize - (64u << 10));
    EXPECT_TRUE(XmlShapeIsSafe(after));
    EXPECT_EQ(after.find(DateElementName(oldest)), std::string::npos);
    SystemTime yesterday = today;
    AddDays(yesterday, -1);
    // The leading "<" and the trailing space match only an opening tag with exactly this name, not
    // a longer name sharing its prefix.
    EXPECT_NE(after.find("<" + DateElementName(yesterday) + " "), std::string::npos);
    // The merge that pruned the file also wrote the new week.
    EXPECT_EQ(WeekTagInFile(path, "P", "C", today), 2);
}

}  // namespace
