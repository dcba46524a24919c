// One writer at a time in an installation folder, across processes: every call of this
// plug-in that rewrites a file there holds the folder's lock from its first read to its commit,
// so that no call undoes what another one wrote meanwhile.
#pragma once

#include <string>

namespace zet::platform {

// How long a call waits for the lock that another call holds before it goes on without it, as
// calls did before there was a lock: an installer is never hung by a folder it shares.
inline constexpr unsigned kLockWaitMilliseconds = 30000;

// Holds, for its lifetime, the lock of the folder that holds `path`: one lock for every spelling
// of the folder (letter case, separators, a relative path, another name of it), for every user
// and session the system lets share it, released by the system when its holder dies, and
// leaving no file behind. Where it cannot be had within `waitMilliseconds` (or the system has
// none to give), the scope runs without it. Only one is held at a time; one taken while another
// is held does nothing.
class FolderLock {
  public:
    explicit FolderLock(const std::string& path, unsigned waitMilliseconds = kLockWaitMilliseconds);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Whether this scope holds the lock.
    [[nodiscard]] bool held() const { return held_; }

  private:
    bool outer_;
    bool held_ = false;
};

// Releases the lock that a call left midway still holds, as its owner's destructor does.
void releaseFolderLock();

// Whether the current call holds a folder's lock: then no other call of this plug-in is writing
// there, and what such calls left behind belongs to none that lives.
bool holdsFolderLock();

} // namespace zet::platform
