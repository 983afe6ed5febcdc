#include "skin/text_placeholders.h"

#include <gtest/gtest.h>

namespace {

TEST(TextPlaceholders, ProductName) {
    EXPECT_EQ(ReplaceProductName("You must restart %PRODUCT_NAME% for the changes to take effect"),
              "You must restart NIMBRELLE for the changes to take effect");
    // Whatever lies between the two signs is dropped (a translation may misspell it).
    EXPECT_EQ(ReplaceProductName("%x% and %%"), "NIMBRELLE and NIMBRELLE");
    EXPECT_EQ(ReplaceProductName("no placeholder"), "no placeholder");
    // An unclosed sign keeps the rest of the text.
    EXPECT_EQ(ReplaceProductName("%PRODUCT_NAME%: 50 % off"), "NIMBRELLE: 50 % off");
}

TEST(TextPlaceholders, Number) {
    EXPECT_EQ(ReplaceNumber("Weather was updated % minute(s) ago", 59),
              "Weather was updated 59 minute(s) ago");
    EXPECT_EQ(ReplaceNumber("%/%", -3), "-3/-3");
    EXPECT_EQ(ReplaceNumber("none", 1), "none");
}

}  // namespace
