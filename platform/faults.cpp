/*
 * Keeps one failure plan per fault point in a process-wide table. failNext arms a plan, clear and
 * clearAll reset plans to zero, and shouldFail uses a plan up as the platform layer asks. A
 * separate function pointer, set by setBeforeCommit, runs through beforeCommit.
 */
#include "platform/faults.h"

#include <array>

namespace zet::platform::faults {

namespace {

struct Plan {
    int skip = 0;
    int times = 0;
};

std::array<Plan, static_cast<std::size_t>(Point::count)>& plans() {
    static std::array<Plan, static_cast<std::size_t>(Point::count)> table;
    return table;
}

Plan& planOf(Point point) {
    return plans()[static_cast<std::size_t>(point)];
}

} // namespace

void failNext(Point point, int times, int skip) {
    planOf(point) = {skip, times};
}

void clear(Point point) {
    planOf(point) = {};
}

void clearAll() {
    plans().fill({});
}

// Skips count down only while a point is armed. For example, failNext(p, 1, 2) lets two calls
// pass, fails the third, and passes every call after that.
bool shouldFail(Point point) noexcept {
    Plan& plan = planOf(point);
    if (plan.times <= 0) return false;
    if (plan.skip > 0) {
        --plan.skip;
        return false;
    }
    --plan.times;
    return true;
}

namespace {

void (*beforeCommitAction)(const std::string&) = nullptr;

} // namespace

void setBeforeCommit(void (*action)(const std::string& path)) {
    beforeCommitAction = action;
}

void beforeCommit(const std::string& path) noexcept {
    if (beforeCommitAction != nullptr) beforeCommitAction(path);
}

} // namespace zet::platform::faults
