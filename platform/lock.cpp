/*
 * A single process-wide Held record says whether a FolderLock scope is open and which system lock
 * it got. Only the outermost FolderLock takes the lock and releases it. releaseFolderLock clears
 * both fields, so the next scope starts anew.
 */
#include "platform/lock.h"

#include "platform/system.h"

namespace zet::platform {

namespace {

struct Held {
    bool active = false; // a FolderLock scope is open
    sys::LockHandle handle = sys::kNoLock;
};

Held& current() {
    static Held held;
    return held;
}

} // namespace

FolderLock::FolderLock(const std::string& path, unsigned waitMilliseconds)
    : outer_(!current().active) {
    if (!outer_) return;
    Held& held = current();
    held.active = true;
    // The scope is marked active even with an invalid path or no handle. Nested locks then still
    // do nothing, and this scope runs without the lock, with held_ false.
    if (validPath(path)) held.handle = sys::takeFolderLock(path, waitMilliseconds);
    held_ = held.handle != sys::kNoLock;
}

FolderLock::~FolderLock() {
    if (outer_) releaseFolderLock();
}

void releaseFolderLock() {
    Held& held = current();
    if (held.handle != sys::kNoLock) sys::releaseFolderLock(held.handle);
    held.handle = sys::kNoLock;
    held.active = false;
}

bool holdsFolderLock() {
    return current().handle != sys::kNoLock;
}

} // namespace zet::platform
