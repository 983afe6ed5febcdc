#include "skin/language_table.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_env.h"

namespace {

// A language file: the mark, then the units little-endian.
std::string FileOf(const std::u16string& units, const std::string& mark = "\xFF\xFE") {
    std::string bytes = mark;
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

LanguageTable TableOf(const std::u16string& units) {
    LanguageTable table;
    table.LoadFromBytes(FileOf(units));
    return table;
}

TEST(LanguageTable, TranslatedKeyAndDefaults) {
    const LanguageTable t = TableOf(u"menuExit=Beenden\r\n");
    EXPECT_EQ(t.Get("menuExit", "Exit"), "Beenden");
    EXPECT_EQ(t.Get("menuSelectCity", "Select City..."), "Select City...");
}

TEST(LanguageTable, LinesAreTakenExactly) {
    const LanguageTable t = TableOf(u"key = text\r\na=b=c\r\nmenuExit=\r\nlonely\r\nk=1\r\nk=2");
    EXPECT_EQ(t.Get("key ", "-"), " text");
    EXPECT_EQ(t.Get("key", "-"), "-");
    EXPECT_EQ(t.Get("a", "-"), "b=c");
    EXPECT_EQ(t.Get("menuExit", "Exit"), "Exit");  // empty text gives the default
    ASSERT_EQ(t.entries().count("lonely"), 1u);    // no "=": the whole line is the key
    EXPECT_EQ(t.entries().at("lonely"), "");
    EXPECT_EQ(t.Get("k", "-"), "2");  // a later line overwrites
}

TEST(LanguageTable, LineBreaks) {
    // A lone line feed stays inside the text.
    LanguageTable t = TableOf(u"a=b\nc=d");
    ASSERT_EQ(t.entries().size(), 1u);
    EXPECT_EQ(t.Get("a", "-"), "b\nc=d");

    // The unit after a carriage return is skipped whatever it is.
    t = TableOf(u"a=b\rXc=d");
    EXPECT_EQ(t.Get("a", "-"), "b");
    EXPECT_EQ(t.Get("c", "-"), "d");
    EXPECT_EQ(t.entries().count("Xc"), 0u);

    // A final line break stores an empty pair; it never answers a lookup.
    t = TableOf(u"a=b\r\n");
    EXPECT_EQ(t.entries().size(), 2u);
    EXPECT_EQ(t.entries().count(""), 1u);
    EXPECT_EQ(t.Get("", "default"), "default");
}

TEST(LanguageTable, EmptyFiles) {
    LanguageTable t = TableOf(u"x=y");
    t.LoadFromBytes("\xFF\xFE");
    EXPECT_TRUE(t.entries().empty());
    t.LoadFromBytes("");
    EXPECT_TRUE(t.entries().empty());
    t.LoadFromBytes("\xFF\xFE\x41");  // half a unit is no text
    EXPECT_TRUE(t.entries().empty());
}

TEST(LanguageTable, MarkIsSkippedWhateverItHolds) {
    LanguageTable t;
    t.LoadFromBytes(FileOf(u"a=b", "ab"));
    EXPECT_EQ(t.Get("a", "-"), "b");
}

TEST(LanguageTable, NonAsciiTextBecomesUtf8) {
    const LanguageTable t = TableOf(u"menuExit=Выход\r\nsun=\u2600 \U0001F31E\r\nbad=x\xD800y");
    EXPECT_EQ(t.Get("menuExit", "Exit"), "Выход");
    EXPECT_EQ(t.Get("sun", "-"), "\u2600 \U0001F31E");
    EXPECT_EQ(t.Get("bad", "-"), "x\uFFFDy");
}

TEST(LanguageTable, Files) {
    testsupport::TempEnv env;
    const auto path = env.root() / "langTest.txt";
    testsupport::writeFile(path, FileOf(u"menuExit=Beenden\r\n"));
    LanguageTable t;
    EXPECT_TRUE(t.LoadFromFile(path.string()));
    EXPECT_EQ(t.Get("menuExit", "Exit"), "Beenden");

    EXPECT_FALSE(t.LoadFromFile((env.root() / "missing.txt").string()));
    EXPECT_TRUE(t.entries().empty());
    EXPECT_FALSE(t.LoadFromFile(env.root().string()));  // a folder
    EXPECT_TRUE(t.entries().empty());
}

}  // namespace
