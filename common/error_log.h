#pragma once
// The program's diagnostic log: a UTF-16LE text file "<name>.txt" in the data folder with a
// description of the machine (written when the file is new), a start block per run and timed
// event lines. It also sends error reports with the machine's description. Log file errors are
// ignored; the file is started afresh when it has grown beyond 100 000 bytes.
#include <cstdint>
#include <mutex>
#include <string>

#include "common/error_report.h"
#include "platform/core/clock.h"

// Memory amount as the log prints it: megabytes with two-digit hundredths ("1.05 MB").
std::string FormatMemoryAmount(uint64_t bytes);

class CErrorLog {
  public:
    // The main program's log is named "logMain". The machine's description is read here.
    explicit CErrorLog(const std::string& name = "Log", const Clock& clock = SystemClock());
    ~CErrorLog();
    CErrorLog(const CErrorLog&) = delete;
    CErrorLog& operator=(const CErrorLog&) = delete;

    // The screen size of the log header and the reports ("1280x1024"); set before the first
    // log line.
    void SetScreen(int width, int height);

    // Appends an event line; a timed line starts with the milliseconds since the previous timed
    // line ("0" for the first) and a tab. Opens the file on first use.
    void Log(const std::string& text, bool timed);
    // The timed connection-state line, when any flag is set.
    void LogConnectionState();

    // Sends a report (code, data, Windows error or kNoWindowsError) without waiting; nothing
    // without a connection.
    void Report(const std::string& code, const std::string& data, int32_t windowsError);
    // Reports a stage a previous run left behind, once: the stage is cleared first.
    void ReportPrevious();

    std::string FilePath() const;
    const ReportFacts& facts() const { return facts_; }

  private:
    void Open();
    void WriteLine(const std::string& text);

    ReportFacts facts_;  // system id, OS, computer, screen, MNO, country, version
    std::string name_;
    const Clock& clock_;
    std::mutex mutex_;
    int file_ = -1;
    bool opened_ = false;
    bool timedBefore_ = false;
    uint32_t lastTick_ = 0;
};
