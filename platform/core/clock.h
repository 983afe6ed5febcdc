#pragma once
// The local clock. Code that depends on the date takes a Clock so that unit tests can set the
// time; whole-program tests shift it with faketime instead.
#include "platform/core/system_time.h"

class Clock {
  public:
    virtual ~Clock() = default;
    virtual SystemTime LocalNow() const;  // the system's local time
};

// A clock that always answers the time it was given.
class FixedClock : public Clock {
  public:
    explicit FixedClock(const SystemTime& time) : time_(time) {}
    SystemTime LocalNow() const override { return time_; }
    void Set(const SystemTime& time) { time_ = time; }

  private:
    SystemTime time_;
};

// The system clock, for callers that are not given one.
const Clock& SystemClock();

// Milliseconds of a monotonic clock, wrapping at 2^32 like the Windows tick count.
uint32_t TickCount();
