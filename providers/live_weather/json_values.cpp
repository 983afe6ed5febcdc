/*
 * Reads values from a parsed JSON answer without exceptions: each accessor gives null, nothing or
 * an empty string when the shape differs, so calls chain, as in Member(Element(Member(json, "a"),
 * 0), "b").
 */
#include "providers/live_weather/json_values.h"

#include <cmath>

namespace {
// One shared null, returned by reference for every miss, so the reference a caller holds stays
// valid.
const Json kNull;
}  // namespace

Json ParseJson(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

const Json& Member(const Json& json, const char* key) {
    if (!json.is_object()) return kNull;
    const auto it = json.find(key);
    return it == json.end() ? kNull : *it;
}

std::optional<double> JsonNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

std::string JsonString(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

const Json& Element(const Json& json, size_t index) {
    if (!json.is_array() || index >= json.size()) return kNull;
    return json[index];
}
