// Test helper: merges weeks into a forecast file again and again, as a plug-in in another
// process would. Usage: forecast_merge_helper <file> <provider> <city> <first tag> <count>
// [<year> <month> <day>]. Count 0 merges until killed. After each merge the file must parse and
// hold this city's week with the tag just written; exit status 1 when it does not.
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "forecast/city_element_name.h"
#include "forecast/forecast_writer.h"
#include "tests/forecast/forecast_test_support.h"

int main(int argc, char** argv) {
    if (argc < 6) return 2;
    const std::string path = argv[1], provider = argv[2], city = argv[3];
    const int first = std::atoi(argv[4]);
    const int count = std::atoi(argv[5]);
    const SystemTime today = argc >= 9
                                 ? Date(std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8]))
                                 : Date(2026, 3, 6);
    const std::string cityElement = EncodeCityElementName(city);
    for (int tag = first; count == 0 || tag < first + count; ++tag) {
        if (!MergeForecastWeek(path, provider, city, TaggedWeek(tag), today)) {
            std::fprintf(stderr, "merge %d failed\n", tag);
            return 1;
        }
        const int found = WeekTagInFile(path, provider, cityElement, today);
        if (found < tag) {  // another writer never writes this city, so only ours counts
            std::fprintf(stderr, "after merge %d the file holds %d\n", tag, found);
            return 1;
        }
    }
    return 0;
}
