/*
 * Tests the Intellicast helpers: URL building, the cloud and precipitation codes, the forecast
 * parser and the search parser. The saved pages under kSite are read in the order
 * IntellicastForecastUrls lists them and joined into one text, the way a transfer delivers them.
 * Each page's starting offset can also be recorded. That text goes to ParseIntellicastForecast
 * with a fixed "today". The forecast tests check which day and period each value lands in, when
 * yesterday's block is skipped, and that cut, empty or odd input leaves values unknown instead of
 * reading past the end. The search tests check which entries ParseIntellicastSearch keeps from
 * saved and cut-short answers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "providers/intellicast/intellicast_pages.h"
#include "providers/intellicast/intellicast_urls.h"
#include "tests/support/temp_env.h"

namespace {

// Folder of saved site pages, each named by its URL path and query, so a request URL maps straight
// onto a file.
const std::filesystem::path kSite =
    std::filesystem::path(NIMBRELLE_SOURCE_DIR) / "tests/standin/sites/intellicast";

// Only year, month and day are set here; the parser tests pass the result as the day the forecast
// is read on.
SystemTime Date(int year, int month, int day) {
    SystemTime date;
    date.year = static_cast<uint16_t>(year);
    date.month = static_cast<uint16_t>(month);
    date.day = static_cast<uint16_t>(day);
    return date;
}

// What a forecast transfer of the saved place delivers: its four pages in request order.
std::string SavedForecastText(std::vector<size_t>* pageStarts = nullptr) {
    // The text grows one page at a time. Each start offset is recorded before its page is
    // appended, so starts[0] is 0 and starts[1] is where the first hourly page begins.
    std::string text;
    for (const std::string& url : IntellicastForecastUrls("http://site", "USMA0046")) {
        std::string path = url.substr(std::string("http://site/").size());
        // Only the first "%20" becomes a space, which covers the single one in the "Next%20Day"
        // URL; that saved file's name holds a real space.
        const size_t blank = path.find("%20");
        if (blank != std::string::npos) path.replace(blank, 3, " ");
        if (pageStarts) pageStarts->push_back(text.size());
        text += testsupport::readFile(kSite / path);
    }
    return text;
}

// The query goes into the file name unencoded, so only plain queries find a saved answer.
std::string SavedSearch(const std::string& query) {
    return testsupport::readFile(kSite / ("Local/Default.aspx?query=" + query));
}

// The four forecast URLs come in a fixed order: extended page, today, tomorrow, next day. Search
// queries are percent-encoded, so a space, UTF-8 bytes, #, &, % and + cannot add or cut URL
// parameters.
TEST(IntellicastUrls, PathsInOrderAndQueriesThatCannotBreakThem) {
    EXPECT_EQ(IntellicastForecastUrls("http://h", "USMA0046"),
              (std::vector<std::string>{
                  "http://h/Local/Forecast.aspx?unit=C&location=USMA0046",
                  "http://h/Local/Hourly.aspx?unit=C&location=USMA0046",
                  "http://h/Local/Hourly.aspx?unit=C&day=Tomorrow&location=USMA0046",
                  "http://h/Local/Hourly.aspx?unit=C&day=Next%20Day&location=USMA0046"}));
    // Each pair is a raw query and its expected encoding; the bytes of ü come out as lowercase hex
    // escapes.
    const std::pair<const char*, const char*> cases[] = {
        {"Boston", "Boston"},
        {"New York", "New%20York"},
        {"Zürich", "Z%c3%bcrich"},
        {"a#b&c%d+e", "a%23b%26c%25d%2be"},
    };
    for (const auto& [query, encoded] : cases)
        EXPECT_EQ(IntellicastSearchUrl("http://h", query),
                  std::string("http://h/Local/Default.aspx?query=") + encoded);
}

TEST(IntellicastValues, CloudAndPrecipitationCodes) {
    // Coverage from 0 to 24 gives 1, 25 to 49 gives 2, 50 to 74 gives 3 and 75 to 100 gives 4.
    // Values outside 0 to 100, as −1 and 101, give 0.
    const std::pair<int, int> clouds[] = {{-1, 0}, {0, 1},  {24, 1}, {25, 2},  {49, 2},
                                          {50, 3}, {74, 3}, {75, 4}, {100, 4}, {101, 0}};
    for (const auto& [coverage, code] : clouds)
        EXPECT_EQ(IntellicastCloudCode(coverage), code) << coverage;

    // A condition text, the second and third percentages from the page, and the code expected for
    // them.
    struct Case {
        const char* condition;
        int p2;
        int p3;
        int code;
    };
    // With "Light Rain", a third percentage of 40 gives 4 but 29 gives 2. A second of 50 with a
    // third of 30 gives 5 even for "Sunny". With zero percentages the text decides: scattered
    // showers give 2, showers, rain with wind and heavy rain give 3, and any other text, empty
    // included, gives 1.
    const Case cases[] = {
        {"Light Rain", 20, 40, 4},  // the third percentage decides first
        {"Sunny", 50, 30, 5},           {"Light Rain", 20, 29, 2},
        {"Scattered Showers", 0, 0, 2}, {"Showers", 0, 0, 3},
        {"Rain/Wind", 0, 0, 3},         {"Heavy Rain", 0, 0, 3},
        {"Partly Cloudy", 90, 0, 1},    {"", 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntellicastPrecipitationCode(c.condition, c.p2, c.p3), c.code) << c.condition;
}

// Parses the four saved pages with their start offsets, reading on 13 December 2026. The first
// extended block is dated the 31st, which is not yesterday, so nothing is skipped.
TEST(IntellicastForecast, SavedPagesOfAPlace) {
    std::vector<size_t> starts;
    const std::string text = SavedForecastText(&starts);
    const ForecastWeek week = ParseIntellicastForecast(text, Date(2026, 12, 13), starts);
    EXPECT_EQ(week.days[0].sunriseHour, 6);
    EXPECT_EQ(week.days[0].sunriseMinute, 40);
    EXPECT_EQ(week.days[0].sunsetHour, 16);
    EXPECT_EQ(week.days[0].sunsetMinute, 10);
    // Day 6 has its own sunrise minute, so sun times are read per day rather than copied from day
    // 0.
    EXPECT_EQ(week.days[6].sunriseMinute, 46);

    // Today's page has no 5 AM row (only tomorrow's page has one): the morning keeps the values
    // of the extended forecast.
    const ForecastPeriod& morning = week.days[0].periods[0];
    // 10 °C, UV 1, 50 % and the rest are the extended forecast's block for today.
    EXPECT_EQ(morning.tempM, 10);
    EXPECT_EQ(morning.uv, 1);
    EXPECT_EQ(morning.humidity, 50);
    EXPECT_EQ(morning.clouds, 1);
    EXPECT_EQ(morning.precipitation, 1);
    EXPECT_EQ(morning.windSpeed, 5);  // 18 km/h
    EXPECT_EQ(morning.windDir, 3);

    // One expected period: the day index 0–6, the period index 0–3, then the fields compared
    // below.
    struct Row {
        int day, period, tempM, uv, humidity, clouds, precipitation, stormRain, windDir, windSpeed;
    };
    // Day 0's later periods come from today's hourly page, day 1 from tomorrow's page and day 2
    // from the next day's page. Wind speeds are in m/s: 9 mph is about 14.5 km/h, which divided by
    // 3.6 rounds to 4.
    const Row rows[] = {
        {0, 1, 9, 3, 61, 3, 1, 0, 14, 4},  // 9 mph
        {0, 2, 7, 1, 70, 4, 4, 0, 15, 9},  // "Light Rain" with a third percentage of 40
        {0, 3, 4, 0, 85, 4, 3, 1, 1, 0},   // T-Storms, calm
        {1, 0, 2, 0, 90, 0, 5, 0, 2, 1},   // 101 % clouds; 55 % and 31 %: snow
        {1, 2, 5, 1, 72, 2, 2, 0, 6, 2},   // Scattered Showers
        {1, 3, 3, 0, 80, 4, 3, 0, 9, 3},   // Rain/Wind
        {2, 0, -1, 0, 88, 1, 1, 0, 4, 0}, {2, 3, 2, 0, 75, 4, 3, 0, 8, 3},  // Showers
    };
    for (const Row& r : rows) {
        const ForecastPeriod& p = week.days[r.day].periods[r.period];
        // Tags any failure inside the loop with the row's day and period.
        SCOPED_TRACE(testing::Message() << "day " << r.day << " period " << r.period);
        EXPECT_EQ(p.tempM, r.tempM);
        EXPECT_EQ(p.uv, r.uv);
        EXPECT_EQ(p.humidity, r.humidity);
        EXPECT_EQ(p.clouds, r.clouds);
        EXPECT_EQ(p.precipitation, r.precipitation);
        EXPECT_EQ(p.stormRain, r.stormRain);
        EXPECT_EQ(p.windDir, r.windDir);
        EXPECT_EQ(p.windSpeed, r.windSpeed);
    }
    // Days without hourly pages keep their extended block in all four periods.
    for (const ForecastPeriod& p : week.days[3].periods) {
        // Day 3 is past the three hourly pages, so every period repeats that day's block from the
        // extended forecast.
        EXPECT_EQ(p.tempM, 13);
        EXPECT_EQ(p.stormRain, 1);  // Thunderstorms
        EXPECT_EQ(p.precipitation, 3);
        EXPECT_EQ(p.clouds, 0);  // 101 %
        EXPECT_EQ(p.windDir, 11);
        EXPECT_EQ(p.windSpeed, 3);
    }
    // Day 5 also comes only from its extended block: a temperature below zero, and 50 km/h, which
    // divided by 3.6 rounds to 14.
    EXPECT_EQ(week.days[5].periods[2].tempM, -3);
    EXPECT_EQ(week.days[5].periods[2].windSpeed, 14);  // 50 km/h
    EXPECT_EQ(week.days[5].periods[2].clouds, 4);      // 75 %
    EXPECT_EQ(week.days[6].periods[0].precipitation, 5);
    EXPECT_EQ(week.days[6].periods[0].clouds, 1);  // 24 %

    // Without the page starts the pages are told apart by their "<!DOCTYPE".
    const ForecastWeek again = ParseIntellicastForecast(text, Date(2026, 12, 13));
    // The same day 1 value as with offsets shows that tomorrow's page still lands on day 1.
    EXPECT_EQ(again.days[1].periods[3].windDir, 9);
    EXPECT_EQ(again.days[6].periods[3].uv, 0);
}

// Reading on 1 January 2027 makes the first block, dated the 31st, yesterday, so every day moves
// up one block.
TEST(IntellicastForecast, YesterdaysFirstBlockIsPassedOver) {
    // The saved page starts on the 31st: on the 1st of the following month that day is past.
    const ForecastWeek week = ParseIntellicastForecast(SavedForecastText(), Date(2027, 1, 1));
    // Day 0 now takes the second block's sunrise and temperature. Day 6 takes a block that was
    // past the week before.
    EXPECT_EQ(week.days[0].sunriseMinute, 41);
    EXPECT_EQ(week.days[0].periods[0].tempM, 11);
    EXPECT_EQ(week.days[6].periods[0].tempM, 16);
    EXPECT_EQ(week.days[6].periods[0].uv, 11);

    // A block heading, the day given as today, and whether the first block should be passed over.
    struct Case {
        const char* heading;
        SystemTime today;
        bool skipped;
    };
    // Only a day number equal to yesterday's day of the month skips: "Mon 12" against the 13th and
    // "7" against the 8th. "Sat 31" against 1 December (yesterday was the 30th), "Sun 11", "Today"
    // and an empty heading do not.
    const Case cases[] = {
        {"Sat 31", Date(2026, 12, 1), false},  // 30 November was yesterday
        {"Mon 12", Date(2026, 12, 13), true},
        {"Sun 11", Date(2026, 12, 13), false},  // not yesterday
        {"Today", Date(2026, 12, 1), false},
        {"7", Date(2026, 12, 8), true},
        {"", Date(2026, 12, 1), false},
    };
    for (const Case& c : cases) {
        // Two minimal extended blocks, each a heading and a high temperature. Whether day 0 reads
        // 1 or 2 shows whether the first block was passed over.
        const std::string text = std::string("<div id=\"extended\"><strong>") + c.heading +
                                 "</strong><br />Sunny</div><span class=\"Hi\">1&deg;</span>" +
                                 "<div id=\"extended\"><strong>Next</strong><br />Sunny</div>" +
                                 "<span class=\"Hi\">2&deg;</span>";
        const ForecastWeek w = ParseIntellicastForecast(text, c.today);
        EXPECT_EQ(w.days[0].periods[0].tempM, c.skipped ? 2 : 1) << c.heading;
        // When the first block is skipped, only one block is left, so day 1 stays unknown.
        EXPECT_EQ(w.days[1].periods[0].tempM, c.skipped ? kUnknownValue : 2) << c.heading;
    }
}

// Covers cut-off text, empty text, a page with no forecast, a missing extended page and numbers
// too large to store.
TEST(IntellicastForecast, BadPagesNeverReadOutOfRange) {
    std::vector<size_t> starts;
    const std::string text = SavedForecastText(&starts);
    // Cut anywhere: whatever arrived is read, nothing beyond.
    for (size_t cut = 0; cut < text.size(); cut += 53)
        ParseIntellicastForecast(std::string_view(text).substr(0, cut), Date(2026, 12, 13));

    // An empty text and a page without forecast markup both leave every value in the week unknown.
    EXPECT_FALSE(WeekHasKnownValue(ParseIntellicastForecast("", Date(2026, 12, 13))));
    EXPECT_FALSE(WeekHasKnownValue(ParseIntellicastForecast(
        "<!DOCTYPE html><p>Please prove you are human</p>", Date(2026, 12, 13))));

    // The extended page failed: the hourly pages still land on their own days.
    std::vector<size_t> missing = starts;
    // Drops the extended page. The other offsets are moved down by starts[1], so the hourly pages
    // keep their positions in the shorter text.
    const std::string hourlyOnly = text.substr(starts[1]);
    // The only offset below starts[1] is the extended page's, which becomes 0 instead of wrapping
    // around as an unsigned value.
    for (size_t& s : missing) s = s < starts[1] ? 0 : s - starts[1];
    const ForecastWeek week = ParseIntellicastForecast(hourlyOnly, Date(2026, 12, 13), missing);
    // Today's page has no morning row, so with no extended block that period stays unknown, while
    // the hourly periods still fill in.
    EXPECT_EQ(week.days[0].periods[0].tempM, kUnknownValue);
    EXPECT_EQ(week.days[0].periods[1].tempM, 9);
    EXPECT_EQ(week.days[2].periods[0].tempM, -1);

    // Absurd numbers saturate; markers in another order are not read backwards.
    const std::string head = "<div id=\"extended\"><strong>Mon 1</strong><br />Sunny<";
    const ForecastPeriod absurd =
        ParseIntellicastForecast(head +
                                     "<span class=\"Hi\">-99999999999&deg;(99999999999 Km/h) "
                                     "deg;  (SW)",
                                 Date(2026, 12, 13))
            .days[0]
            .periods[0];
    // The temperature is too low for an int and saturates at INT32_MIN. The speed saturates at
    // INT32_MAX km/h and is then divided by 3.6, the same step that turns 18 km/h into 5, giving
    // 596523235.
    EXPECT_EQ(absurd.tempM, INT32_MIN);
    EXPECT_EQ(absurd.windSpeed, 596523235);
    // "(SW)" gives direction code 7.
    EXPECT_EQ(absurd.windDir, 7);
    // The block has no humidity text, so humidity stays unknown.
    EXPECT_EQ(absurd.humidity, kUnknownValue);
    // Here the wind text comes before the temperature marker. Reading only goes forward from the
    // temperature, so the speed stays unknown and the direction comes out as 0.
    const ForecastPeriod swapped =
        ParseIntellicastForecast(head + "(5 Km/h) deg;  (SW)<span class=\"Hi\">3&deg;",
                                 Date(2026, 12, 13))
            .days[0]
            .periods[0];
    EXPECT_EQ(swapped.tempM, 3);
    EXPECT_EQ(swapped.windSpeed, kUnknownValue);
    EXPECT_EQ(swapped.windDir, 0);
}

TEST(IntellicastSearch, SavedAnswers) {
    // The saved Springfield answer keeps three of its table entries.
    const auto list = ParseIntellicastSearch(SavedSearch("Springfield"));
    // The entry with an identifier that could alter an address is left out; the footer's link
    // after the table is not a result.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].display, "Springfield, MA");
    EXPECT_EQ(list[0].id, "USMA0420");
    EXPECT_EQ(list[2].display, "Springfield, MO");
    EXPECT_EQ(list[2].id, "USMO0787");

    const auto one = ParseIntellicastSearch(SavedSearch("Boston"));
    ASSERT_EQ(one.size(), 1u);
    // The display keeps the trailing space it has on the page.
    EXPECT_EQ(one[0].display, "Boston, MA ");
    EXPECT_EQ(one[0].id, "USMA0046");

    // A search with no matches, and an empty answer, both give an empty list.
    EXPECT_TRUE(ParseIntellicastSearch(SavedSearch("Atlantis")).empty());
    EXPECT_TRUE(ParseIntellicastSearch("").empty());
    // A single place without its identifier is not listed.
    EXPECT_TRUE(ParseIntellicastSearch("<title>Intellicast - Boston Weather</title>").empty());
    // A list cut short ends with the last complete entry.
    const std::string text = SavedSearch("Springfield");
    // Cutting the text just before the second identifier leaves that entry incomplete, so only the
    // first one is kept.
    const auto cut = ParseIntellicastSearch(text.substr(0, text.find("USIL1130")));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].id, "USMA0420");
}

}  // namespace
