// Every key the program looks up must be in every language file, so no user ever meets an
// English word in a translated program because a key was added to the code and forgotten here.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "skin/language_table.h"
#include "tests/support/temp_env.h"

namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"English", "German", "Russian"};

// Keys in a source text: the literal first argument of every GetString call, and, in a file
// that calls GetString, the key of every {"key", "English text"} pair of a table.
void CollectKeys(const std::string& text, std::set<std::string>* keys) {
    static const std::regex call(R"re(GetString\s*\(\s*"([^"\\]+)")re");
    static const std::regex pair(R"re(\{\s*"([a-z]+[A-Z0-9][A-Za-z0-9]*)"\s*,\s*")re");
    bool calls = false;
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        keys->insert((*it)[1]);
        calls = true;
    }
    if (!calls) return;
    for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it)
        keys->insert((*it)[1]);
}

// The program's sources; tests are left out, they look up made-up keys on purpose.
std::set<std::string> KeysInSourceTree() {
    std::set<std::string> keys;
    const fs::path root = NIMBRELLE_SOURCE_DIR;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && it.depth() == 0 &&
            (name.rfind("build", 0) == 0 || name == "tests" || name == "out" || name[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".cc"))
            CollectKeys(testsupport::readFile(it->path()), &keys);
    }
    return keys;
}

LanguageTable LoadShipped(const std::string& language) {
    LanguageTable table;
    table.LoadFromFile(NIMBRELLE_SOURCE_DIR "/Languages/lang" + language + ".txt");
    return table;
}

TEST(LanguageKeys, ScannerFindsCallsAndTables) {
    std::set<std::string> keys;
    CollectKeys(
        "x = GetString(\n  \"menuExit\", \"Exit\");\n"
        "const Word kWords[] = {{\"winddirN\", \"N\"}, {\"whenIn3Days\", \"In 3 days...\"}};\n"
        "Lookup({\"plain\", \"x\"});",
        &keys);
    EXPECT_EQ(keys, (std::set<std::string>{"menuExit", "winddirN", "whenIn3Days"}));

    keys.clear();
    CollectKeys("Pair p{\"dotName\", \"x\"};", &keys);  // no GetString in the file
    EXPECT_TRUE(keys.empty());
}

TEST(LanguageKeys, EveryLookedUpKeyIsInEveryLanguage) {
    const std::set<std::string> used = KeysInSourceTree();
    for (const char* language : kLanguages) {
        const LanguageTable table = LoadShipped(language);
        for (const std::string& key : used)
            EXPECT_FALSE(table.Get(key, "").empty())
                << "Languages/lang" << language << ".txt lacks " << key;
    }
}

TEST(LanguageKeys, TranslationsAreComplete) {
    const LanguageTable english = LoadShipped("English");
    ASSERT_GT(english.entries().size(), 150u);
    for (const char* language : kLanguages) {
        const LanguageTable table = LoadShipped(language);
        for (const auto& [key, text] : english.entries()) {
            if (key.empty()) continue;  // the pair after the final line break
            EXPECT_FALSE(table.Get(key, "").empty()) << language << " lacks " << key;
            // Placeholders must survive translation.
            EXPECT_EQ(text.find("%PRODUCT_NAME%") != std::string::npos,
                      table.Get(key, "").find("%PRODUCT_NAME%") != std::string::npos)
                << language << " " << key;
            if (key.rfind("update", 0) == 0 || key == "wpReference") {
                EXPECT_NE(table.Get(key, "").find('%'), std::string::npos) << language << key;
            }
        }
        for (const auto& [key, text] : table.entries())
            EXPECT_TRUE(key.empty() || english.entries().count(key)) << language << " " << key;
    }
}

// UTF-16LE with the byte-order mark, every line ended by CR LF.
TEST(LanguageKeys, FilesAreUtf16WithCrLfLines) {
    for (const char* language : kLanguages) {
        const std::string bytes = testsupport::readFile(NIMBRELLE_SOURCE_DIR "/Languages/lang" +
                                                        std::string(language) + ".txt");
        ASSERT_GE(bytes.size(), 4u) << language;
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << language;
        ASSERT_EQ(bytes.size() % 2, 0u) << language;
        std::u16string units;
        for (size_t i = 2; i < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8);
        ASSERT_GE(units.size(), 2u);
        EXPECT_EQ(units.substr(units.size() - 2), u"\r\n") << language;
        for (size_t i = 0; i < units.size(); ++i) {
            if (units[i] == u'\r') {
                EXPECT_EQ(units[i + 1], u'\n') << language << " unit " << i;
            }
            if (units[i] == u'\n') {
                EXPECT_EQ(units[i - 1], u'\r') << language << " unit " << i;
            }
        }
    }
}

}  // namespace
