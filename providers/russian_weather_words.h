#pragma once
// The weather words of the Russian services' condition texts as forecast codes. Texts are UTF-8
// and are searched for the words, case-sensitively.
#include <array>
#include <cstdint>
#include <string_view>

// The words for clear, partly cloudy, cloudy and overcast, in the case the page writes them.
using CloudWords = std::array<std::string_view, 4>;
inline constexpr CloudWords kLowerCaseCloudWords = {"ясно", "малооблачно", "облачно", "пасмурно"};
inline constexpr CloudWords kCapitalCloudWords = {"Ясно", "Малооблачно", "Облачно", "Пасмурно"};

// 1 to 4 by the first of the words that the text contains; 0 when none does.
int32_t RussianCloudCode(std::string_view text, const CloudWords& words);
// 1 for an empty text; light rain 2, rain 3, light snow 4, snow 5; 1 when none of them is named.
int32_t RussianPrecipitationCode(std::string_view text);
bool MentionsThunderstorm(std::string_view text);  // "гроза"
bool MentionsHaze(std::string_view text);          // "дымка"
