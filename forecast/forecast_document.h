#pragma once
// The forecast file on disk: its place, its initial content, and loading it without trusting
// it. The file is shared by the program, its plug-ins and the updater.
#include <string>
#include <string_view>

#include "platform/core/system_time.h"

class TiXmlDocument;
class TiXmlElement;

inline constexpr const char* kForecastFileName = "forecast.xml";
// The content of a new file, exactly these bytes.
inline constexpr const char* kInitialForecastContent =
    "<?xml version=\"1.0\" encoding=\"Windows-1251\"?><forecast></forecast>";

// The program's data folder + "forecast.xml" (each missing folder level is created); empty
// when the data folder is unknown.
std::string ForecastFilePath();
// The lock file that writers of the forecast file at path hold while they merge.
std::string ForecastLockPath(const std::string& forecastPath);

enum class ForecastLoad {
    Loaded,   // the document holds the file and has a root element
    Missing,  // there is no file
    Empty,    // the file holds nothing but white space or a byte-order mark
    Broken,   // unreadable, too large, nested too deep, holds a NUL byte, does not parse or has
              // no root element
};

// Reads the file's bytes into text, a leading UTF-8 byte-order mark removed; Loaded when there
// is something to parse.
ForecastLoad ReadForecastText(const std::string& path, std::string* text);
// Parses text (after the size and nesting checks) into doc; Loaded or Broken.
ForecastLoad ParseForecastText(const std::string& text, TiXmlDocument* doc);
// Reads and parses the whole file. Text is read byte for byte (the city names are code page 1251);
// a leading UTF-8 byte-order mark is skipped. The size and nesting are checked before parsing.
ForecastLoad LoadForecastDocument(const std::string& path, TiXmlDocument* doc);
// Finds the city's element (first provider element with that name under the root, then the
// first city element with that name) and parses only that element into doc; null when the
// file, the provider or the city is missing or the file is broken.
const TiXmlElement* LoadForecastCity(const std::string& path, const std::string& providerElement,
                                     const std::string& cityElement, TiXmlDocument* doc);
// Parses the text of one element into doc; its root element, or null.
TiXmlElement* ParseElementText(std::string_view text, TiXmlDocument* doc);
// One element printed as the file's other elements are, for an element at depth (root = 1):
// lines after the first are indented to that depth; no leading or trailing line break.
std::string PrintElementText(const TiXmlElement& element, int depth);
// Replaces the file at path with the initial content (atomically).
bool CreateForecastFile(const std::string& path);
// Renames a broken file to path + ".broken-YYYYMMDD-HHMMSS" (with "-2", "-3", ... when that name
// is taken) so that its content is kept; false when it could not be moved.
bool MoveBrokenForecastFile(const std::string& path, const SystemTime& now);
