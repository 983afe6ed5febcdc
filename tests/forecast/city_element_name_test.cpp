/*
 * Checks the two-way mapping between city key names and XML element names, and the code page 1251
 * table it relies on. Each table row is encoded and then decoded, so one row pins both directions.
 * Further tests cover: distinct names staying distinct, the decoder refusing spellings the encoder
 * never makes, which provider names are accepted, and the byte table matching iconv.
 */
#include "forecast/city_element_name.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>
#include <vector>

#include "common/codepage1251.h"

namespace {

struct NameCase {
    const char* keyName;
    const char* element;
};

TEST(CityElementName, KeepsThePlainReplacementsAndCodePage1251) {
    // Space, parentheses, comma and apostrophe become single characters, and text that code page
    // 1251 holds passes through as its bytes. In the first row "(" becomes "0" and ")" becomes
    // "9".
    const NameCase cases[] = {
        {"Saint Petersburg (Russia)", "Saint_Petersburg_0Russia9"},
        {"Rio de Janeiro (RJ), Brazil", "Rio_de_Janeiro_0RJ91_Brazil"},
        {"Paris", "Paris"},
        {"Val-d'Or", "Val-d2Or"},
        {"St. Louis", "St._Louis"},
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 (RU)", "\xCC\xEE\xF1\xEA\xE2\xE0_0RU9"},
        {"\xD0\x81lki", "\xA8lki"},  // Ё
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(EncodeCityElementName(c.keyName), c.element) << c.keyName;
        EXPECT_EQ(DecodeCityElementName(c.element), std::string(c.keyName)) << c.keyName;
    }
}

TEST(CityElementName, EscapesWhatCodePage1251OrXmlNamesCannotHold) {
    // An escape is "_x", at least four hex digits of the code point, then "_". Digits and
    // underscores are escaped because plain they would clash with the replacements or escapes. A
    // leading "(" is escaped since its replacement "0" cannot start a name. A space before "x" is
    // escaped so the output never reads as an escape.
    const NameCase cases[] = {
        {"Z\xC3\xBCrich", "Z_x00FC_rich"},
        {"Frankfurt/Main", "Frankfurt_x002F_Main"},
        {"1000 Islands", "_x0031__x0030__x0030__x0030__Islands"},
        {"(Old) Town", "_x0028_Old9_Town"},
        {"A&B<C>:D", "A_x0026_B_x003C_C_x003E__x003A_D"},
        {"x_y", "x_x005F_y"},
        {"Route 9", "Route__x0039_"},
        {"Big xylo", "Big_x0020_xylo"},
        {"\xF0\x9F\x8C\xA7", "_x1F327_"},
        {"\xE2\x80\x94", "_x2014_"},  // em dash: in code page 1251, but not a name character
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(EncodeCityElementName(c.keyName), c.element) << c.keyName;
        EXPECT_EQ(DecodeCityElementName(c.element), std::string(c.keyName)) << c.keyName;
    }
}

TEST(CityElementName, DistinctNamesNeverShareAnElement) {
    // Each name sits beside the spelling its replacement would give, such as "A B" and "A_B" or
    // "A(B" and "A0B", so a collision fails the set insertion.
    const std::vector<std::string> names = {
        "A B",   "A_B",   "A(B",  "A0B",  "A)B",       "A9B",      "A,B",      "A1B",
        "A'B",   "A2B",   "A xB", "A_xB", "A\xC3\xBC", "A_x00FC_", "A x00FC ", "A\xFF",
        "A\xEF", "A\xC3", "A-B",  "A.B",  "-A",        ".A",       "A",        "a"};
    std::set<std::string> elements;
    for (const std::string& name : names) {
        const std::string element = EncodeCityElementName(name);
        EXPECT_TRUE(elements.insert(element).second) << name << " -> " << element;
        EXPECT_EQ(DecodeCityElementName(element), name);
    }
}

TEST(CityElementName, EmptyAndMalformed) {
    EXPECT_EQ(EncodeCityElementName(""), "");
    // Fewer than four hex digits, or no closing underscore, fails to decode.
    EXPECT_FALSE(DecodeCityElementName("A_x12_").has_value());
    EXPECT_FALSE(DecodeCityElementName("A_x0041").has_value());
    // Spellings the encoder never makes would give a second element for one key name.
    for (const char* other : {"_x0020_1", "A_x0042_", "A_x00000041_", "_x0041_"})
        EXPECT_FALSE(DecodeCityElementName(other).has_value()) << other;
}

TEST(CityElementName, ProviderNames) {
    // Accepted names use letters, "_" and "."; a leading digit or "-", a space, markup or colon
    // characters and the empty name are refused.
    for (const char* good : {"GisMeteo", "GisMeteo_WAP", "MeteoNova", "AccuWeather", "Wetter.com"})
        EXPECT_TRUE(IsValidProviderElementName(good)) << good;
    for (const char* bad : {"", "1Weather", "Gis Meteo", "A<B", "A/B", "-x", "A:B", "A\"B"})
        EXPECT_FALSE(IsValidProviderElementName(bad)) << bad;
}

TEST(CodePage1251, AgreesWithTheSystemConverter) {
    iconv_t cd = iconv_open("UTF-32LE", "CP1251");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0x80; b <= 0xFF; ++b) {
        char in = static_cast<char>(b);
        char32_t out = 0;
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(&out);
        size_t inLeft = 1, outLeft = sizeof out;
        const bool converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1);
        // A byte the converter refuses must read as U+FFFD, and the reset call clears the
        // converter's state before the next byte.
        if (!converted) {
            EXPECT_EQ(Cp1251ToCodePoint(static_cast<unsigned char>(b)), U'\uFFFD') << b;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        EXPECT_EQ(Cp1251ToCodePoint(static_cast<unsigned char>(b)), out) << b;
        unsigned char back = 0;
        ASSERT_TRUE(CodePointToCp1251(out, &back)) << b;
        EXPECT_EQ(back, b);
    }
    iconv_close(cd);
    unsigned char byte = 0;
    // U+00FC has no byte in code page 1251, so the reverse lookup reports failure.
    EXPECT_FALSE(CodePointToCp1251(0x00FC, &byte));
}

}  // namespace
