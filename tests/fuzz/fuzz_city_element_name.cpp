// City element names: every key name maps to a valid element name and back, and no two key
// names share an element (an element name stands for at most one key name).
#include <tinyxml.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "forecast/city_element_name.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_outline.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken property: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as a key name.
    const std::string element = EncodeCityElementName(bytes);
    Require(element.empty() == bytes.empty(), "empty element name");
    if (!element.empty()) {
        const auto back = DecodeCityElementName(element);
        Require(back && *back == bytes, "key name -> element -> key name");
        const std::string file =
            std::string(kInitialForecastContent)
                .insert(std::string_view(kInitialForecastContent).find("</forecast>"),
                        "<P><" + element + " a=\"1\"/></P>");
        TiXmlDocument doc;
        Require(ParseForecastText(file, &doc) == ForecastLoad::Loaded, "element parses");
        const TiXmlElement* city = doc.RootElement()->FirstChildElement("P");
        Require(
            city && city->FirstChildElement() && city->FirstChildElement()->ValueStr() == element,
            "parser reads the element name");
        const auto spans = ScanForecastOutline(file);
        Require(spans && spans->size() == 3 && (*spans)[2].name == element,
                "outline reads the element name");
    }

    // The bytes as an element name: the key name it stands for gives that element only.
    if (const auto key = DecodeCityElementName(bytes))
        Require(EncodeCityElementName(*key) == bytes, "element -> key name -> same element");
    return 0;
}
