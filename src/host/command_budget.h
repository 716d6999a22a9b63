#pragma once
// A run that other programs drive must end whatever the course does: a chapter that jumps back
// to itself without ever waiting would otherwise run for ever. The budget counts the commands
// run since the course last waited, and ends the run when a course spends it all. A chapter
// that loops through pauses does wait, but once the key script is used up nothing can ever
// reach it again, nor a key it never reads: virtual time without a token is bounded too.
#include <cstdint>

#include "screen/program_end.h"

namespace docenta::host {

// The exit status of a run that the budget stopped (as timeout(1) reports a command it ended).
inline constexpr int kBudgetExitStatus = 124;
// No course waits this rarely: its longest stretch of commands between two waits draws one
// screen, a few hundred commands at most.
inline constexpr std::int64_t kCommandsWithoutWait = 100000;
// How long a run goes on in virtual time after its key script last gave something (a token
// taken, or the end of a wait:N): an hour, longer than any course plays by itself.
inline constexpr std::int64_t kMsWithoutTokens = 60 * 60 * 1000;

class CommandBudget {
 public:
  explicit CommandBudget(std::int64_t commands = kCommandsWithoutWait) : budget_(commands) {}

  // A command is about to run; throws ProgramEnd when the course has not waited for too long.
  void Spend() {
    if (++spent_ > budget_) throw ProgramEnd{kBudgetExitStatus, StopReason::Budget};
  }
  // The course waited: time passed or input arrived.
  void Refill() { spent_ = 0; }

 private:
  std::int64_t budget_;
  std::int64_t spent_ = 0;
};

}  // namespace docenta::host
