#include "platform/posix/internal.h"
#include "platform/system.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zet::platform {

namespace {

// How long a waiting call sleeps between two tries, at most.
constexpr long kLongestPauseNanoseconds = 20'000'000;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

long long nowMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

} // namespace

std::optional<std::uint64_t> sys::fileIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return (static_cast<std::uint64_t>(info.st_dev) << 40) ^
           static_cast<std::uint64_t>(info.st_ino);
}

// The folder itself is locked (flock, which Linux keeps per open folder and ends with its
// holder): every name of the folder reaches the same one, and no file is made for it.
sys::LockHandle sys::takeFolderLock(const std::string& path, unsigned waitMilliseconds) {
    posix::Descriptor folder(
        ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (folder.get() < 0) return kNoLock;
    const long long deadline = nowMilliseconds() + waitMilliseconds;
    timespec pause{0, 1'000'000};
    while (::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || nowMilliseconds() >= deadline)
            return kNoLock;
        ::nanosleep(&pause, nullptr);
        pause.tv_nsec = std::min(pause.tv_nsec * 2, kLongestPauseNanoseconds);
    }
    return folder.release();
}

void sys::releaseFolderLock(LockHandle lock) {
    ::close(static_cast<int>(lock));
}

} // namespace zet::platform
