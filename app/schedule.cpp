/*
 * Starts the updater once the AutoUpdating interval has passed since the stored UpdateTime, and
 * restarts the program when the calendar day changes between ticks. Programs start only through
 * the ProgramStarter, so the tick's decisions can run without starting processes.
 */
#include "app/schedule.h"

#include "common/registry.h"
#include "common/time_math.h"
#include "platform/core/process.h"

bool ElapsedMinutes(const SystemTime& now, const SystemTime& since, int64_t* minutes) {
    int64_t seconds = 0;
    if (!SecondsBetween(since, now, &seconds)) return false;
    // Rounded by adding 0.5 and truncating toward zero, negative values too.
    *minutes = static_cast<int64_t>(static_cast<double>(seconds) / 60.0 + 0.5);
    return true;
}

// Codes 0 to 6 index the table, e.g. code 3 gives 120 minutes; code 7 or more gives 0, which
// IsAutoUpdateDue treats as never.
int UpdateIntervalMinutes(uint32_t code) {
    static const int kMinutes[] = {0, 30, 60, 120, 240, 720, 1440};
    return code < 7 ? kMinutes[code] : 0;
}

bool IsAutoUpdateDue(const SystemTime& now) {
    uint32_t code = 0;
    if (!RegReadDword(HKEY_CURRENT_USER, kProductKey, "AutoUpdating", &code)) return false;
    const int interval = UpdateIntervalMinutes(code);
    if (interval == 0) return false;
    SystemTime last;
    uint32_t size = sizeof last;
    // A missing or wrongly sized UpdateTime counts as no update yet, so the updater is due at
    // once.
    if (!RegReadBinary(HKEY_CURRENT_USER, kProductKey, "UpdateTime", &last, &size) ||
        size != sizeof last)
        return true;
    int64_t minutes = 0;
    // A stored time that is not a real time would otherwise stop automatic updates for good
    // (only a successful update rewrites it): treat it as missing.
    if (!ElapsedMinutes(now, last, &minutes)) return true;
    return minutes >= interval;
}

ProgramStarter DetachedStarter() {
    return {[](const std::string& program, const std::vector<std::string>& args) {
        return platform::StartDetached(program, args);
    }};
}

void ScheduleTick(const SystemTime& now, SystemTime& lastTick, bool frameHidden,
                  const std::string& updaterPath, const std::string& programPath,
                  const ProgramStarter& starter) {
    if (IsAutoUpdateDue(now)) starter.start(updaterPath, {});
    // Only the date is compared: a tick at 00:10 after one at 23:50 restarts, and a hidden frame
    // stays hidden.
    if (now.year != lastTick.year || now.month != lastTick.month || now.day != lastTick.day) {
        std::vector<std::string> args{"-killprev"};
        if (frameHidden) args.push_back("-minimized");
        starter.start(programPath, args);
    }
    lastTick = now;
}
