#include "platform/win32/syschar.h"

#include <sddl.h>

#include "platform/system.h"
#include "platform/textrules.h"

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

void appendHex(win32::SysString& text, std::uint64_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += static_cast<TCHAR>(kHexDigits[(value >> shift) & 0xF]);
}

// Everyone may wait for the lock and release it, from any integrity level: an installer that
// runs elevated and one that does not share it.
constexpr std::basic_string_view<TCHAR> kLockSecurity = TEXT("D:(A;;0x100001;;;WD)S:(ML;;NW;;;LW)");

// A mutex of that name, opened or created with the right to wait for it and release it;
// null where the namespace refuses (Global\ to a user who may not create there).
HANDLE openMutex(const win32::SysString& name) {
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), nullptr, FALSE};
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptor(kLockSecurity.data(), SDDL_REVISION_1,
                                                            &descriptor, nullptr) != 0)
        attributes.lpSecurityDescriptor = descriptor;
    const HANDLE mutex =
        CreateMutexEx(&attributes, name.c_str(), 0, SYNCHRONIZE | MUTEX_MODIFY_STATE);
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
    win32::SysString tail = TEXT("zetdll-folder-");
    appendHex(tail, folder->dwVolumeSerialNumber, 8);
    appendHex(tail, folder->nFileIndexHigh, 8);
    appendHex(tail, folder->nFileIndexLow, 8);
    HANDLE mutex = openMutex(TEXT("Global\\") + tail);
    if (mutex == nullptr) mutex = openMutex(TEXT("Local\\") + tail);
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
