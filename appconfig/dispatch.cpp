#include "appconfig/dispatch.h"

#include "appconfig/groupmerge.h"
#include "appconfig/installedmerge.h"
#include "appconfig/paths.h"
#include "appconfig/removal.h"
#include "platform/ini.h"
#include "platform/lock.h"
#include "platform/transaction.h"

namespace zet::appconfig {

bool isInstallList(std::string_view argument) {
    return argument.starts_with('/');
}

namespace {

// One merge, its INI writes collected and written together.
bool merge(std::string_view folder, std::string_view argument) {
    platform::IniSession session;
    const bool result = isInstallList(argument) ? mergeInstalledDics(folder, argument.substr(1))
                                                : mergeDicIntoGroups(folder, argument);
    // A file that could not be written keeps its old content; the answer is the merge's.
    (void)session.commit();
    return result;
}

bool removal(std::string_view folder, std::string_view argument) {
    return isInstallList(argument) ? removeListedGroups(folder, argument.substr(1))
                                   : removeDicFromGroups(folder, argument);
}

// Tries made on a working copy while another writer keeps changing the file meanwhile, before
// the call is made on the file itself.
constexpr int kChangedTries = 3;

// Runs one call's work so that it lands in duvevo.cfg in one step, or not at all, with no other
// call of the plug-in writing the folder meanwhile.
bool inOneStep(std::string_view folder, std::string_view argument,
               bool (*work)(std::string_view, std::string_view)) {
    if (folder.empty()) return false;
    const auto path = cfgPath(folder);
    if (!path) return work(folder, argument);
    const platform::FolderLock lock(*path);
    using Landing = platform::FileTransaction::Landing;
    for (int attempt = 0; attempt < kChangedTries; ++attempt) {
        platform::FileTransaction transaction(*path);
        const bool result = work(folder, argument);
        const Landing landing = transaction.commit();
        if (landing == Landing::whole) return result;
        if (landing == Landing::none) return false;
        if (landing == Landing::inPlace) break;
    }
    // The working copy could not be written or put in place (another program holds the file
    // open), or the file keeps changing under it: the call is made again on the file itself,
    // as its writes would otherwise be lost.
    return work(folder, argument);
}

// A dictionary name that is empty names nothing: entering it would make a group "[.]".
bool namesSomething(std::string_view argument) {
    return !argument.empty();
}

} // namespace

bool dispatchCfgUpdate(std::string_view folder, std::string_view argument) {
    return namesSomething(argument) && inOneStep(folder, argument, merge);
}

bool dispatchCfgRemoval(std::string_view folder, std::string_view argument) {
    return namesSomething(argument) && inOneStep(folder, argument, removal);
}

} // namespace zet::appconfig
