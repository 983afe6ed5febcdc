/*
 * Turns Russian condition texts into forecast codes by case-sensitive substring search.
 */
#include "providers/russian_weather_words.h"

namespace {

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

}  // namespace

int32_t RussianCloudCode(std::string_view text, const CloudWords& words) {
    if (text.empty()) return 0;
    // Order decides the code: "облачно" lies inside "малооблачно", which is checked first, so
    // "малооблачно" yields 2, not 3.
    for (size_t i = 0; i < words.size(); ++i)
        if (Contains(text, words[i])) return static_cast<int32_t>(i + 1);
    return 0;
}

int32_t RussianPrecipitationCode(std::string_view text) {
    if (text.empty()) return 1;
    // Light forms are tested before the plain word they contain; otherwise "небольшой дождь" would
    // match "дождь" and give 3.
    if (Contains(text, "небольшой дождь")) return 2;
    if (Contains(text, "дождь")) return 3;
    if (Contains(text, "небольшой снег")) return 4;
    if (Contains(text, "снег")) return 5;
    return 1;
}

bool MentionsThunderstorm(std::string_view text) {
    return Contains(text, "гроза");
}

bool MentionsHaze(std::string_view text) {
    return Contains(text, "дымка");
}
