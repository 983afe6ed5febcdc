// The log file, the error stage and the error report (against the stand-in server).
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "common/connection_state.h"
#include "common/error_log.h"
#include "common/error_report.h"
#include "common/error_stage.h"
#include "common/exception_names.h"
#include "common/registry.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"

using namespace std::chrono_literals;

namespace {

// The log file as UTF-8 lines (without the byte-order mark); asserts the UTF-16LE form.
std::vector<std::string> ReadLog(const std::filesystem::path& path, bool* hasBom) {
    // Reads the bytes as little-endian UTF-16 pairs and ignores a trailing odd byte.
    const std::string bytes = testsupport::readFile(path);
    *hasBom = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    std::u16string wide;
    for (size_t i = *hasBom ? 2 : 0; i + 1 < bytes.size(); i += 2)
        wide += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < wide.size(); ++i) {
        // Only the CR LF pair ends a line; a lone CR or LF stays in the text.
        if (wide[i] == u'\r' && i + 1 < wide.size() && wide[i + 1] == u'\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else if (wide[i] < 0x80) {
            line += static_cast<char>(wide[i]);
        } else {
            // Every non-ASCII code unit becomes '?', so assertions compare plain ASCII.
            line += '?';
        }
    }
    EXPECT_TRUE(line.empty()) << "every line ends with CR LF";
    return lines;
}

SystemTime Noon() {
    SystemTime t;
    // A fixed clock makes the Start Time line exact.
    t.year = 2024, t.month = 3, t.day = 5, t.hour = 7, t.minute = 8, t.second = 9;
    return t;
}

// True if either registry value of the stored error stage exists.
bool HasStage() {
    std::string value;
    return RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &value) ||
           RegReadString(HKEY_CURRENT_USER, kProductKey, "LastErrorData", &value);
}

}  // namespace

TEST(ErrorLog, MemoryAmountsHaveTwoDigitHundredths) {
    const uint64_t mb = 1 << 20;
    // Hundredths are truncated. 1 MB plus 52428 bytes would still read 1.04, so the extra byte is
    // what reaches 1.05, and 8192 MB minus one byte reads 8191.99.
    EXPECT_EQ(FormatMemoryAmount(mb + mb * 5 / 100 + 1), "1.05 MB");
    EXPECT_EQ(FormatMemoryAmount(mb + mb / 2), "1.50 MB");
    EXPECT_EQ(FormatMemoryAmount(0), "0.00 MB");
    EXPECT_EQ(FormatMemoryAmount(8192 * mb - 1), "8191.99 MB");
}

TEST(ErrorLog, NewFileHasMarkHeaderStartBlockAndTimedLines) {
    testsupport::TempEnv env;
    FixedClock clock(Noon());
    {
        CErrorLog log("logMain", clock);
        log.SetScreen(1280, 1024);
        // With true the line starts with the milliseconds since start and a tab; with false the
        // text stands alone.
        log.Log("Application Exit", true);
        log.Log("plain", false);
        // The 20 ms sleep makes the third line's time at least 20.
        std::this_thread::sleep_for(20ms);
        log.Log("later", true);
    }
    bool bom = false;
    const auto lines = ReadLog(env.appData() / "logMain.txt", &bom);
    EXPECT_TRUE(bom);
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0].rfind("SystemID:\t", 0), 0u);
    EXPECT_EQ(lines[1].rfind("Computer:\t", 0), 0u);
    EXPECT_EQ(lines[2].rfind("OS:\t", 0), 0u);
    EXPECT_EQ(lines[3], "Screen:\t1280x1024");
    EXPECT_EQ(lines[4].rfind("Memory, Physical Total:\t", 0), 0u);
    EXPECT_EQ(lines[4].substr(lines[4].size() - 3), " MB");
    EXPECT_EQ(lines[9].rfind("Language:\t", 0), 0u);
    EXPECT_EQ(lines[10], std::string(49, '-'));
    EXPECT_EQ(lines[11], "Version:\t1.0.1.199");
    // The start time is written as day.month.year, hour:minute:second.
    EXPECT_EQ(lines[12], "Start Time:\t05.03.2024, 07:08:09");
    EXPECT_EQ(lines[15].rfind("Memory Load:\t", 0), 0u);
    EXPECT_EQ(lines[15].substr(lines[15].size() - 2), " %");
    EXPECT_EQ(lines[16], std::string(49, '-'));
    EXPECT_EQ(lines[17], "0\tApplication Exit");
    EXPECT_EQ(lines[18], "plain");
    const auto tab = lines[19].find('\t');
    EXPECT_GE(std::stoul(lines[19].substr(0, tab)), 20u);
    EXPECT_EQ(lines[19].substr(tab), "\tlater");

    // The next run appends only its start block.
    {
        CErrorLog log("logMain", clock);
        log.Log("again", true);
    }
    const auto more = ReadLog(env.appData() / "logMain.txt", &bom);
    // Reopening appends 8 lines: the opening rule, the five start-block lines, the closing rule
    // and the new line. That is why Version sits one after the old end.
    ASSERT_EQ(more.size(), lines.size() + 8);
    EXPECT_EQ(more[lines.size() + 1], "Version:\t1.0.1.199");
    EXPECT_EQ(more.back(), "0\tagain");
}

TEST(ErrorLog, OversizedLogStartsAgain) {
    testsupport::TempEnv env;
    const auto path = env.appData() / "logMain.txt";
    // 100000 bytes is kept and appended to, but one byte more makes the log start over with its
    // byte-order mark and header.
    for (const size_t size : {size_t{100000}, size_t{100001}}) {
        testsupport::writeFile(path, std::string(size, 'x'));
        {
            CErrorLog log("logMain");
            log.Log("hello", false);
        }
        const std::string bytes = testsupport::readFile(path);
        if (size == 100000) {
            EXPECT_EQ(bytes.substr(0, 100000), std::string(100000, 'x')) << "kept at the limit";
        } else {
            EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
            // Finding no "xx" means none of the old content is left.
            EXPECT_EQ(bytes.find('x' + std::string(1, 'x')), std::string::npos);
            bool bom = false;
            const auto lines = ReadLog(path, &bom);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0].rfind("SystemID:\t", 0), 0u);
            EXPECT_EQ(lines.back(), "hello");
        }
    }
}

TEST(ErrorReport, UrlEncodesEveryValueAndLeavesMissingWindowsErrorEmpty) {
    ReportFacts facts;
    facts.systemId = "ab12";
    facts.os = "6.1 (Debian 12)";
    facts.computer = "pc";
    facts.screen = "800x480";
    facts.mno = "";
    facts.country = "Germany";
    facts.appVersion = "453";
    // The id prefix is used as given, and each value is percent-encoded, including '.', '_' and
    // '-', while '(' and ')' stay. A Windows error of -666 gives an empty error_code_win, and 5 is
    // written as 5.
    EXPECT_EQ(BuildReportUrl("http://r/log.php?id=", facts, "ERROR_X", "a b&c#d\ne", -666),
              "http://r/log.php?id=ab12&os=6%2e1%20(Debian%2012)&computer=pc&screen=800x480"
              "&mno=&country=Germany&app_ver=453&error_code_app=ERROR%5fX&error_code_win="
              "&error_data=a%20b%26c%23d%0ae");
    EXPECT_NE(BuildReportUrl("b", facts, "E", "", 5).find("&error_code_win=5&error_data="),
              std::string::npos);
}

TEST(ErrorReport, PreviousStageIsReportedOnceAndCleared) {
    testsupport::TempEnv env;
    standin::Server server;
    ASSERT_TRUE(server.running());
    env.set("NIMBRELLE_REPORT_SERVER", server.baseUrl());

    // With no stage stored, appending stores nothing.
    AppendErrorStage("WM_ENDSESSION");  // nothing to append to
    EXPECT_FALSE(HasStage());
    SetErrorStage("ERROR_GET_FORECAST_REMOTE", "city 1");
    // The appended stage is joined to the stored one with "->", which shows encoded in
    // error_code_app.
    AppendErrorStage("WM_ENDSESSION");

    CErrorLog log("logMain");
    // The stage is cleared before this returns, but the request is awaited separately. After the
    // second call, the 300 ms pause gives any stray request time to arrive before the count.
    log.ReportPrevious();
    EXPECT_FALSE(HasStage());
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    log.ReportPrevious();  // nothing left to report
    std::this_thread::sleep_for(300ms);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& target = requests[0].target;
    EXPECT_EQ(target.rfind("/log.php?id=", 0), 0u) << target;
    // The application version is sent percent-encoded, with each dot as %2e.
    EXPECT_NE(target.find("&app_ver=1%2e0%2e1%2e199&"), std::string::npos) << target;
    EXPECT_NE(target.find("&error_code_app=ERROR%5fGET%5fFORECAST%5fREMOTE%2d%3eWM%5fENDSESSION"
                          "&error_code_win=&error_data=city%201"),
              std::string::npos)
        << target;
}

TEST(ErrorReport, PluginReportWaitsForTheAnswer) {
    testsupport::TempEnv env;
    standin::Server server;
    ASSERT_TRUE(server.running());
    // A trailing slash on the base must not produce a double slash in the request target.
    env.set("NIMBRELLE_REPORT_SERVER", server.baseUrl() + "/");
    ReportFacts facts = GatherReportFacts("871");
    EXPECT_TRUE(SendErrorReportAndWait(facts, "ERROR_CHECK_FOR_CONSISTENCY", "x", -666));
    // SendErrorReportAndWait returns only after the answer, so the request is already recorded.
    const auto requests = server.requests();  // already there: no waiting
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].target.find("&app_ver=871&"), std::string::npos);
    EXPECT_EQ(requests[0].target.find("//"), std::string::npos);
}

TEST(ErrorReport, ExceptionNamesAndConnectionState) {
    // Known codes map to names and unknown ones to an empty string. SIGFPE is resolved by its
    // si_code, and SIGTERM maps to no code (0).
    EXPECT_EQ(ExceptionName(0xC0000005), "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_EQ(ExceptionName(0x80000004), "EXCEPTION_SINGLE_STEP");
    EXPECT_EQ(ExceptionName(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
    EXPECT_EQ(ExceptionName(0x12345678), "");
    EXPECT_EQ(ExceptionName(ExceptionCodeForSignal(SIGSEGV, 0)), "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_EQ(ExceptionName(ExceptionCodeForSignal(SIGFPE, FPE_INTDIV)),
              "EXCEPTION_INT_DIVIDE_BY_ZERO");
    EXPECT_EQ(ExceptionCodeForSignal(SIGTERM, 0), 0u);
    const NamedException e = NameException(0xC0000094, reinterpret_cast<void*>(0x1234ABCD));
    // The address is printed as 16 zero-padded hex digits and the message in hex, so 0x201 prints
    // as 201.
    EXPECT_EQ(ExceptionReportData(e, 0x201),
              "EXCEPTION_INT_DIVIDE_BY_ZERO, addr: 000000001234ABCD, msg: 201");

    EXPECT_EQ(ConnectionStateText(0), "");
    // Flags are listed in one fixed order, whatever order they were combined in.
    EXPECT_EQ(ConnectionStateText(kConnectionOffline | kConnectionLan | kConnectionConfigured),
              "INTERNET_CONNECTION_CONFIGURED | INTERNET_CONNECTION_LAN | "
              "INTERNET_CONNECTION_OFFLINE");
    // Loopback hosts count as available, whether IPv4, an upper-case host name or bracketed IPv6.
    EXPECT_TRUE(ConnectionAvailableFor("http://127.0.0.1:80/log.php"));
    EXPECT_TRUE(ConnectionAvailableFor("http://LOCALHOST/x"));
    EXPECT_TRUE(ConnectionAvailableFor("http://[::1]:8080/x"));
}
