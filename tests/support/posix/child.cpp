/*
 * Keeps a stack of spawned child pids: startChild pushes one, killChild and waitChild end and pop
 * the last, and waitChildren reaps the rest in start order. The job reaches the child as
 * "kind|job" in one environment variable that is set only around the spawn, so the parent itself
 * never sees it afterwards.
 */
#include "tests/support/child.h"

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zettest {

namespace {

constexpr const char* kJobVariable = "ZETTEST_CHILD_JOB";
std::vector<pid_t> children;

int exitCodeOf(pid_t child) {
    int status = 0;
    // A child killed by a signal, or one waitpid cannot reap, yields -1 rather than an exit code.
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::string childJob(const std::string& kind) {
    const char* job = std::getenv(kJobVariable);
    const std::string prefix = kind + "|";
    // The separator keeps kinds apart: kind "crash" matches "crash|7" and returns "7", but not
    // "crasher|7".
    if (job == nullptr || std::string(job).rfind(prefix, 0) != 0) return {};
    return job + prefix.size();
}

bool startChild(const std::string& kind, const std::string& job) {
    ::setenv(kJobVariable, (kind + "|" + job).c_str(), 1);
    char self[] = "/proc/self/exe";
    char* const argv[] = {self, nullptr};
    pid_t child = -1;
    const int error = ::posix_spawn(&child, self, nullptr, nullptr, argv, environ);
    ::unsetenv(kJobVariable);
    if (error == 0) children.push_back(child);
    return error == 0;
}

// Expects a started child in the list; usleep takes the whole delay in microseconds.
void killChild(std::chrono::microseconds delay) {
    ::usleep(static_cast<useconds_t>(delay.count()));
    ::kill(children.back(), SIGKILL);
    waitChild();
}

void waitChild() {
    (void)exitCodeOf(children.back());
    children.pop_back();
}

std::vector<int> waitChildren() {
    std::vector<int> codes;
    for (const pid_t child : children) codes.push_back(exitCodeOf(child));
    children.clear();
    return codes;
}

} // namespace zettest
