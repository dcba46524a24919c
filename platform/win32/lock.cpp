#include "platform/win32/syschar.h"

#include <sddl.h>

#include "platform/system.h"
#include "platform/textrules.h"

#include <cstddef>
#include <string_view>

namespace zet::platform {

namespace {

// The file or folder's volume and index, through a handle that asks for no access, so that no
// sharing can refuse it (a folder that is some program's current folder among others).
std::optional<BY_HANDLE_FILE_INFORMATION> informationOf(const std::string& path) {
    const auto name = win32::sysPath(path);
    if (!name) return std::nullopt;
    const HANDLE file =
        win32::openHandle(*name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    if (!known) return std::nullopt;
    return information;
}

// The folder that holds `path`, with its separator (so that a drive's root stays one).
std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string(".") : path.substr(0, separator + 1);
}

// A lock's name: "Global\" or "Local\", "zetdll-folder-", then the folder's volume and index in
// hexadecimal.
constexpr std::size_t kLockNameCapacity = 64;
constexpr std::string_view kLockNameStem = "zetdll-folder-";

// Writes into `name` the name of the lock in `space` for the folder of those numbers.
void lockName(TCHAR* name, std::string_view space, const DWORD (&numbers)[3]) {
    std::size_t at = 0;
    for (const std::string_view part : {space, kLockNameStem})
        for (const char c : part) name[at++] = static_cast<TCHAR>(c);
    for (const DWORD number : numbers)
        for (int shift = 28; shift >= 0; shift -= 4)
            name[at++] = static_cast<TCHAR>(kHexDigits[(number >> shift) & 0xF]);
    name[at] = 0;
}

// Everyone may wait for the lock and release it, from any integrity level: an installer that
// runs elevated and one that does not share it.
constexpr const TCHAR* kLockSecurity = TEXT("D:(A;;0x100001;;;WD)S:(ML;;NW;;;LW)");

// A mutex of that name, opened or created with the right to wait for it and release it;
// null where the namespace refuses (Global\ to a user who may not create there).
HANDLE openMutex(const TCHAR* name) {
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), nullptr, FALSE};
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptor(kLockSecurity, SDDL_REVISION_1,
                                                            &descriptor, nullptr) != 0)
        attributes.lpSecurityDescriptor = descriptor;
    const HANDLE mutex = CreateMutexEx(&attributes, name, 0, SYNCHRONIZE | MUTEX_MODIFY_STATE);
    if (descriptor != nullptr) LocalFree(descriptor);
    return mutex;
}

} // namespace

std::optional<std::uint64_t> sys::fileIdentity(const std::string& path) {
    const auto information = informationOf(path);
    if (!information) return std::nullopt;
    return (static_cast<std::uint64_t>(information->dwVolumeSerialNumber) << 32) ^
           (static_cast<std::uint64_t>(information->nFileIndexHigh) << 32 |
            information->nFileIndexLow);
}

// A named mutex for the folder's volume and index, which every spelling of the folder reaches,
// in the namespace of all sessions where this user may use it, else in the session's own.
// The system hands a mutex whose holder died to the next waiter.
sys::LockHandle sys::takeFolderLock(const std::string& path, unsigned waitMilliseconds) {
    const auto folder = informationOf(folderOf(path));
    if (!folder) return kNoLock;
    const DWORD numbers[3] = {folder->dwVolumeSerialNumber, folder->nFileIndexHigh,
                              folder->nFileIndexLow};
    TCHAR name[kLockNameCapacity];
    lockName(name, "Global\\", numbers);
    HANDLE mutex = openMutex(name);
    if (mutex == nullptr) {
        lockName(name, "Local\\", numbers);
        mutex = openMutex(name);
    }
    if (mutex == nullptr) return kNoLock;
    const DWORD waited = WaitForSingleObject(mutex, waitMilliseconds);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return reinterpret_cast<LockHandle>(mutex);
    CloseHandle(mutex);
    return kNoLock;
}

void sys::releaseFolderLock(LockHandle lock) {
    const HANDLE mutex = reinterpret_cast<HANDLE>(lock);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

} // namespace zet::platform
