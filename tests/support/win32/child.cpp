/*
 * Same child bookkeeping as on POSIX, but each child is held as a process handle that exitCodeOf
 * waits on and then closes, so each handle is waited on once. The job travels as "kind|job" in an
 * environment variable that the new process inherits from the parent, set only around
 * CreateProcessW.
 */
#include "tests/support/child.h"

#include <windows.h>

namespace zettest {

namespace {

constexpr const char* kJobVariable = "ZETTEST_CHILD_JOB";
std::vector<HANDLE> children;

int exitCodeOf(HANDLE child) {
    WaitForSingleObject(child, INFINITE);
    DWORD code = 0;
    const bool known = GetExitCodeProcess(child, &code) != 0;
    CloseHandle(child);
    return known ? static_cast<int>(code) : -1;
}

} // namespace

std::string childJob(const std::string& kind) {
    // With no buffer the call returns the size including the terminating null, and 0 when the
    // variable is unset; the second call returns the length without the null, which the resize
    // trims to.
    const DWORD size = GetEnvironmentVariableA(kJobVariable, nullptr, 0);
    if (size == 0) return {};
    std::string job(size, '\0');
    job.resize(GetEnvironmentVariableA(kJobVariable, job.data(), size));
    const std::string prefix = kind + "|";
    return job.rfind(prefix, 0) == 0 ? job.substr(prefix.size()) : std::string();
}

bool startChild(const std::string& kind, const std::string& job) {
    std::vector<wchar_t> self(32768);
    if (GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())) == 0)
        return false;
    // The quotes keep a program path with spaces as one argument; CreateProcessW may write into
    // the command line, so it is passed as a modifiable string.
    std::wstring commandLine = L"\"" + std::wstring(self.data()) + L"\"";
    SetEnvironmentVariableA(kJobVariable, (kind + "|" + job).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(self.data(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process) != 0;
    SetEnvironmentVariableA(kJobVariable, nullptr);
    if (!started) return false;
    // Only the process handle is needed for waiting and killing, so the thread handle is closed at
    // once.
    CloseHandle(process.hThread);
    children.push_back(process.hProcess);
    return true;
}

void killChild(std::chrono::microseconds delay) {
    // Sleep counts milliseconds, so the delay is truncated: 1500 microseconds sleeps 1 ms.
    Sleep(static_cast<DWORD>(delay.count() / 1000));
    TerminateProcess(children.back(), 9);
    waitChild();
}

void waitChild() {
    (void)exitCodeOf(children.back());
    children.pop_back();
}

std::vector<int> waitChildren() {
    std::vector<int> codes;
    for (const HANDLE child : children) codes.push_back(exitCodeOf(child));
    children.clear();
    return codes;
}

} // namespace zettest
