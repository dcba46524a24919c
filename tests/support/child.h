// Further runs of the test program itself, started to be killed at a chosen moment or to run at
// the same moment as others: the crash trials and the writers at once make their calls in them,
// the same way on both systems.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zettest {

// The job handed to a child run through the environment when it is of `kind`, without its kind;
// empty in the parent and in a child of another kind.
std::string childJob(const std::string& kind);

// Starts this program again with the job `kind` `job`; true when it started.
bool startChild(const std::string& kind, const std::string& job);

// Kills the child started last, without warning (SIGKILL, TerminateProcess), after `delay`,
// and waits for it to end; at once when it already ended.
void killChild(std::chrono::microseconds delay);

// Waits for the child started last to end by itself.
void waitChild();

// Waits for every child still running to end by itself: their exit codes, in the order they
// were started.
std::vector<int> waitChildren();

} // namespace zettest
