// nimbrelle-demo-forecast WEATHER: makes "Demo City" with WEATHER in every period of the week
// the current city of this user (forecast file and settings store under the XDG folders).
#include <cstdio>
#include <string>

#include "tools/demo_forecast/demo_city.h"

int main(int argc, char** argv) {
    const DemoWeather* weather = argc == 2 ? FindDemoWeather(argv[1]) : nullptr;
    if (weather == nullptr) {
        std::fprintf(stderr, "usage: nimbrelle-demo-forecast WEATHER\nweathers:");
        for (const DemoWeather& w : DemoWeathers()) std::fprintf(stderr, " %s", w.name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    if (!WriteDemoCity(*weather)) {
        std::fprintf(stderr, "nimbrelle-demo-forecast: cannot write the forecast file\n");
        return 1;
    }
    return 0;
}
