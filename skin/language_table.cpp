/*
 * Parses language files made of little-endian UTF-16 units after a two-byte mark. Each line is one
 * key=text entry ended by a carriage return. Keys and texts are converted to UTF-8 and kept in a
 * map, where a later duplicate key replaces an earlier one.
 */
#include "skin/language_table.h"

#include <fstream>
#include <iterator>

#include "common/utf8_text.h"

namespace {

// Language files hold a few hundred short lines; a larger file is not one.
constexpr std::streamoff kMaxFileSize = 8 << 20;

}  // namespace

std::string Utf16ToUtf8(const std::u16string& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        // A surrogate pair such as D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An
        // unpaired half becomes U+FFFD.
        const char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

void LanguageTable::LoadFromBytes(const std::string& bytes) {
    entries_.clear();
    // The mark is skipped whatever it holds; a trailing odd byte is no unit.
    const size_t count = bytes.size() < 2 ? 0 : (bytes.size() - 2) / 2;
    if (count == 0) return;
    auto unit = [&bytes](size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                     static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
    };
    std::u16string key;
    std::u16string text;
    bool inKey = true;
    auto store = [&]() {
        entries_.insert_or_assign(Utf16ToUtf8(key), Utf16ToUtf8(text));
        key.clear();
        text.clear();
        inKey = true;
    };
    for (size_t i = 0; i < count; ++i) {
        const char16_t u = unit(i);
        if (u == u'\r') {
            store();
            ++i;  // the line feed that follows, whatever it is
        } else if (u == u'=' && inKey) {
            // Only the first '=' of a line splits it; any later '=' belongs to the text.
            inKey = false;
        } else {
            (inKey ? key : text) += u;
        }
    }
    // The last line needs no carriage return. An empty trailing piece stores an empty key with
    // empty text.
    store();
}

bool LanguageTable::LoadFromFile(const std::string& path) {
    entries_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, and a file over 8 MiB is refused before any byte is read.
    if (size < 0 || size > kMaxFileSize) return false;
    in.seekg(0);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return false;
    LoadFromBytes(bytes);
    return true;
}

std::string LanguageTable::Get(const std::string& key, const std::string& fallback) const {
    const auto it = entries_.find(key);
    // Empty text counts as missing, so a blank translation keeps the English fallback.
    if (it == entries_.end() || it->second.empty()) return fallback;
    return it->second;
}
