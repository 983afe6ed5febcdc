#pragma once
// The error report: one GET to the maker's report server carrying the machine's description,
// the program version, an error code and its data. The answer is never read.
#include <cstdint>
#include <string>

// The main program's version as reported.
inline constexpr const char* kProgramVersion = "1.0.1.199";
// Stands for a missing Windows error code: sent as an empty value.
inline constexpr int32_t kNoWindowsError = -666;

struct ReportFacts {
    std::string systemId;
    std::string os;
    std::string computer;
    std::string screen;  // "1280x1024"; empty where no screen is known (the plug-ins)
    std::string mno;
    std::string country;
    std::string appVersion;
};

// The facts of this machine with the given version; the screen is left to the caller.
ReportFacts GatherReportFacts(const std::string& appVersion);

// requestBase (ReportRequestBase(): the server + "log.php?id=") followed by the values. Every
// value is percent-encoded, so data with blanks, "&", "#" or line breaks stays one value.
std::string BuildReportUrl(const std::string& requestBase, const ReportFacts& facts,
                           const std::string& code, const std::string& data, int32_t windowsError);

// The main program's way: starts the request and returns at once. False when there is no
// connection (the report is dropped) or it could not be started.
bool SendErrorReport(const ReportFacts& facts, const std::string& code, const std::string& data,
                     int32_t windowsError);
// The plug-ins' way: returns when the server has answered or the request has failed.
bool SendErrorReportAndWait(const ReportFacts& facts, const std::string& code,
                            const std::string& data, int32_t windowsError);
