#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// For start-up measurements: where TWINPAWS_EXEC_NS holds the wall-clock time (nanoseconds since the
// epoch, as `date +%s%N` prints it) at which a script started the program, the first presented frame
// writes one line to stderr, "first present N.NNN ms", the time from that start. Without the variable,
// or with one that is not a plain number, nothing is written. The game and the bare window of
// bench/start share it, so both are timed the same way.
class FirstPresentStamp {
  public:
    FirstPresentStamp();

    // After each present; writes its line after the first.
    void Presented();

  private:
    std::optional<std::int64_t> startedAt_;  // nanoseconds since the epoch
};

}  // namespace engine
