#pragma once
// The language table: key -> text, both taken exactly as a language file writes them (no
// trimming, no comments, no escapes). Language files are UTF-16LE: a two-byte mark, then
// key=text lines separated by CR LF. Keys and texts are held as UTF-8.
#include <map>
#include <string>

class LanguageTable {
  public:
    // Replaces the table with the lines of a language file's bytes (mark included). A file
    // holding nothing after the mark leaves the table empty.
    void LoadFromBytes(const std::string& fileBytes);
    // The same from a file; an unreadable, missing or oversized file leaves the table empty
    // and returns false.
    bool LoadFromFile(const std::string& path);
    void Clear() { entries_.clear(); }

    // The text for key, or fallback when the key is missing or its text is empty.
    std::string Get(const std::string& key, const std::string& fallback) const;
    const std::map<std::string, std::string>& entries() const { return entries_; }

  private:
    std::map<std::string, std::string> entries_;
};

// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& units);
