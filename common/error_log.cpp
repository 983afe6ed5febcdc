/*
 * Keeps the diagnostic log as little-endian UTF-16 lines ending in CRLF and passes error reports
 * on. Log opens the file lazily through Open. Open empties a file that has grown too large, writes
 * the machine header only into an empty file, then appends a per-run start block with memory
 * figures from the kernel's meminfo text. One mutex guards the file, the timing state and facts_.
 * Report copies the facts under that mutex and sends them outside it.
 */
#include "common/error_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "common/connection_state.h"
#include "common/error_stage.h"
#include "common/folders.h"
#include "common/system_description.h"
#include "common/utf8_text.h"
#include "platform/core/locale_facts.h"

namespace {

// A file larger than this many bytes is emptied when it is opened.
constexpr off_t kMaximumSize = 100000;
const std::string kSeparator(49, '-');

// /proc/meminfo values in bytes by name.
std::map<std::string, uint64_t> MemoryFacts() {
    std::map<std::string, uint64_t> facts;
    std::istringstream in(platform::MemInfoText());
    // Each line looks like "Name:   value kB". Lines without a colon or a number are skipped, and
    // a repeated name keeps its last value. For example, "MemTotal: 2048 kB" is stored as
    // 2,097,152.
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        unsigned long long value = 0;
        if (std::sscanf(line.c_str() + colon + 1, "%llu", &value) != 1) continue;
        facts[line.substr(0, colon)] = value * 1024;  // meminfo counts kilobytes
    }
    return facts;
}

// Loops because write may accept fewer bytes than asked; it stops at the first error or zero-byte
// write.
void WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) return;  // log file errors are ignored
        p += n;
        size -= static_cast<size_t>(n);
    }
}

}  // namespace

std::string FormatMemoryAmount(uint64_t bytes) {
    const uint64_t whole = bytes >> 20;
    // Hundredths come from the remainder under 1 MiB, truncated, not rounded. For example,
    // 1,100,000 bytes leaves 51,424; 51,424 × 100 >> 20 = 4, so the result is "1.04 MB".
    const uint64_t hundredths = ((bytes & 0xFFFFF) * 100) >> 20;
    char text[48];
    std::snprintf(text, sizeof text, "%llu.%02llu MB", static_cast<unsigned long long>(whole),
                  static_cast<unsigned long long>(hundredths));
    return text;
}

CErrorLog::CErrorLog(const std::string& name, const Clock& clock)
    : facts_(GatherReportFacts(kProgramVersion)), name_(name), clock_(clock) {}

CErrorLog::~CErrorLog() {
    if (file_ >= 0) ::close(file_);
}

void CErrorLog::SetScreen(int width, int height) {
    std::lock_guard lock(mutex_);
    facts_.screen = std::to_string(width) + "x" + std::to_string(height);
}

std::string CErrorLog::FilePath() const {
    return ProgramDataFolder() + name_ + ".txt";
}

void CErrorLog::WriteLine(const std::string& text) {
    if (file_ < 0) return;
    // Each UTF-16 unit is written low byte first, so the file is little-endian whatever the host's
    // byte order.
    const std::u16string wide = Utf8ToUtf16(text + "\r\n");
    std::string bytes;
    bytes.reserve(wide.size() * 2);
    for (const char16_t unit : wide) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    WriteAll(file_, bytes.data(), bytes.size());
}

void CErrorLog::Open() {
    // Log reopens whenever file_ is negative, so a failed open is tried again on the next line.
    opened_ = true;
    if (file_ >= 0) ::close(file_);
    // Neither O_APPEND nor O_TRUNC is used, so earlier runs are kept. Writing starts at offset 0,
    // which only matters for an empty file, and the lseek below moves to the end before the start
    // block.
    file_ = ::open(FilePath().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file_ < 0) return;
    struct stat info {};
    if (::fstat(file_, &info) == 0 && info.st_size > kMaximumSize) {
        // If truncation fails, st_size keeps its old value, so no header is written and the start
        // block is appended to the large file.
        if (::ftruncate(file_, 0) == 0) info.st_size = 0;
    }
    const auto memory = MemoryFacts();
    const auto fact = [&](const char* key) {
        const auto it = memory.find(key);
        return it == memory.end() ? uint64_t{0} : it->second;
    };
    // Linux counterparts: physical = RAM, virtual = the commit limit, page file = swap.
    const uint64_t physicalTotal = fact("MemTotal");
    const uint64_t physicalFree = fact("MemAvailable");
    const uint64_t virtualTotal = fact("CommitLimit");
    const uint64_t committed = fact("Committed_AS");
    // Clamped at zero because Committed_AS can exceed CommitLimit.
    const uint64_t virtualFree = virtualTotal > committed ? virtualTotal - committed : 0;
    // Only an empty file, new or just truncated, gets the BOM and the machine header, so the
    // header stays at the top.
    if (info.st_size == 0) {
        static constexpr char16_t kByteOrderMark = 0xFEFF;
        const char bom[2] = {static_cast<char>(kByteOrderMark & 0xFF),
                             static_cast<char>(kByteOrderMark >> 8)};
        WriteAll(file_, bom, 2);
        WriteLine("SystemID:\t" + facts_.systemId);
        WriteLine("Computer:\t" + facts_.computer);
        WriteLine("OS:\t" + facts_.os);
        WriteLine("Screen:\t" + facts_.screen);
        WriteLine("Memory, Physical Total:\t" + FormatMemoryAmount(physicalTotal));
        WriteLine("Memory, Virtual Total:\t" + FormatMemoryAmount(virtualTotal));
        WriteLine("Memory, Page File Total:\t" + FormatMemoryAmount(fact("SwapTotal")));
        WriteLine("MNO:\t" + facts_.mno);
        WriteLine("Country:\t" + facts_.country);
        WriteLine("Language:\t" + LanguageName());
    }
    ::lseek(file_, 0, SEEK_END);
    const SystemTime now = clock_.LocalNow();
    char start[96];
    std::snprintf(start, sizeof start, "Start Time:\t%.2d.%.2d.%d, %.2d:%.2d:%.2d", now.day,
                  now.month, now.year, now.hour, now.minute, now.second);
    // Load is 100 minus the available percentage, with the percentage truncated. For example, 8000
    // total and 3000 free give 37, so the load is 63. A zero total gives 0.
    const unsigned load =
        physicalTotal ? static_cast<unsigned>(100 - physicalFree * 100 / physicalTotal) : 0;
    WriteLine(kSeparator);
    WriteLine(std::string("Version:\t") + kProgramVersion);
    WriteLine(start);
    WriteLine("Memory, Physical Available:\t" + FormatMemoryAmount(physicalFree));
    WriteLine("Memory, Virtual Available:\t" + FormatMemoryAmount(virtualFree));
    WriteLine("Memory Load:\t" + std::to_string(load) + " %");
    WriteLine(kSeparator);
}

void CErrorLog::Log(const std::string& text, bool timed) {
    std::lock_guard lock(mutex_);
    // If the open fails, file_ stays negative and WriteLine drops the line.
    if (!opened_ || file_ < 0) Open();
    if (!timed) {
        WriteLine(text);
        return;
    }
    const uint32_t tick = TickCount();
    // The unsigned 32-bit subtraction stays correct across a wraparound of the tick counter. The
    // first timed line gets 0.
    const uint32_t elapsed = timedBefore_ ? tick - lastTick_ : 0;
    timedBefore_ = true;
    lastTick_ = tick;
    WriteLine(std::to_string(elapsed) + "\t" + text);
}

void CErrorLog::LogConnectionState() {
    const std::string text = ConnectionStateText(ConnectedStateFlags());
    if (!text.empty()) Log(text, true);
}

void CErrorLog::Report(const std::string& code, const std::string& data, int32_t windowsError) {
    ReportFacts facts;
    {
        std::lock_guard lock(mutex_);
        // The facts are copied under the lock so that SetScreen cannot change them mid-copy, and
        // the network call runs without holding the lock.
        facts = facts_;
    }
    SendErrorReport(facts, code, data, windowsError);
}

void CErrorLog::ReportPrevious() {
    std::string code, data;
    // TakeErrorStage clears the stage before the report is sent, so a report that cannot be sent
    // is not tried again on the next start.
    if (TakeErrorStage(&code, &data)) Report(code, data, kNoWindowsError);
}
