/*
 * Builds the error-report URL from the machine's facts and sends it either without waiting or
 * blocking until the request ends. Both senders check reachability first and return false without
 * making any request when the server looks unreachable.
 */
#include "common/error_report.h"

#include "common/connection_state.h"
#include "common/http_transfer.h"
#include "common/maker_servers.h"
#include "common/system_description.h"
#include "common/url.h"

ReportFacts GatherReportFacts(const std::string& appVersion) {
    ReportFacts facts;
    facts.systemId = ComputerId();
    facts.os = OsName();
    facts.computer = ComputerName();
    facts.mno = MobileOperator();
    facts.country = CountryName();
    facts.appVersion = appVersion;
    return facts;
}

std::string BuildReportUrl(const std::string& requestBase, const ReportFacts& facts,
                           const std::string& code, const std::string& data, int32_t windowsError) {
    const std::string windowsText =
        windowsError == kNoWindowsError ? std::string() : std::to_string(windowsError);
    // requestBase ends with the id parameter, so the encoded systemId is appended directly,
    // followed by the remaining fields in a fixed order.
    return requestBase + UrlEncode(facts.systemId) + "&os=" + UrlEncode(facts.os) +
           "&computer=" + UrlEncode(facts.computer) + "&screen=" + UrlEncode(facts.screen) +
           "&mno=" + UrlEncode(facts.mno) + "&country=" + UrlEncode(facts.country) +
           "&app_ver=" + UrlEncode(facts.appVersion) + "&error_code_app=" + UrlEncode(code) +
           "&error_code_win=" + UrlEncode(windowsText) + "&error_data=" + UrlEncode(data);
}

bool SendErrorReport(const ReportFacts& facts, const std::string& code, const std::string& data,
                     int32_t windowsError) {
    const std::string url = BuildReportUrl(ReportRequestBase(), facts, code, data, windowsError);
    if (!ConnectionAvailableFor(url)) return false;
    // True means only that the transfer was started; no answer is read.
    return StartTextTransfer(url, nullptr, 0, 0) != nullptr;
}

bool SendErrorReportAndWait(const ReportFacts& facts, const std::string& code,
                            const std::string& data, int32_t windowsError) {
    const std::string url = BuildReportUrl(ReportRequestBase(), facts, code, data, windowsError);
    if (!ConnectionAvailableFor(url)) return false;
    // The result of HttpGetText is ignored, so this returns true even when the request failed.
    HttpGetText(url, 0);
    return true;
}
