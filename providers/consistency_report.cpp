/*
 * Sends the failed-test text as the ERROR_CHECK_FOR_CONSISTENCY report, with facts gathered from
 * the build number, and waits until it is sent.
 */
#include "providers/consistency_report.h"

#include "common/error_report.h"

void SendConsistencyReport(const std::string& buildNumber, const std::string& errorData) {
    SendErrorReportAndWait(GatherReportFacts(buildNumber), "ERROR_CHECK_FOR_CONSISTENCY", errorData,
                           kNoWindowsError);
}
