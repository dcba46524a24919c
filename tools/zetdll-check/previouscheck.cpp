/*
 * Compares each filled dictionary of the current catalogue with the first one of the same short
 * name in the previous catalogue, and warns when its files changed but its version number did not.
 * The per-file differences are gathered by changes into one comma-separated text, with file times
 * shown in the catalogue's timestamp form.
 */
#include "tools/zetdll-check/previouscheck.h"

#include "appconfig/rules.h"
#include "catalogue/reader.h"

#include <cstdint>
#include <cstdio>

namespace zetcheck {

namespace {

using zet::catalogue::DictionaryEntry;
using zet::catalogue::DictionaryFile;

// The first filled entry of that short name; the names are matched as written, as instdics.dat
// matches them.
const DictionaryEntry* named(const zet::catalogue::DictionaryCatalogue& catalogue,
                             const std::string& shortName) {
    for (const DictionaryEntry& entry : catalogue.entries)
        if (!entry.files.empty() && entry.shortName == shortName) return &entry;
    return nullptr;
}

// File names match ignoring letter case, unlike the short names in named.
const DictionaryFile* fileNamed(const DictionaryEntry& entry, const std::string& name) {
    for (const DictionaryFile& file : entry.files)
        if (zet::appconfig::sameIgnoringCase(file.name, name)) return &file;
    return nullptr;
}

// A FILETIME in the catalogue's own form, YYYYMMDD-HHMMSS (UTC); "time 0" for none.
std::string timestampText(std::uint64_t fileTime) {
    if (fileTime == 0) return "time 0";
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kDaysFrom1601To1970 = 134'774;
    // A FILETIME counts 100 ns ticks from 1601-01-01; 134 774 days separate that from 1970-01-01.
    const std::uint64_t seconds = fileTime / kTicksPerSecond;
    const std::int64_t days = static_cast<std::int64_t>(seconds / 86'400) - kDaysFrom1601To1970;
    const unsigned daySecond = static_cast<unsigned>(seconds % 86'400);
    // The civil date of a day count from 1970-01-01, in eras of 400 years from 0000-03-01.
    const std::int64_t z = days + 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t dayOfEra = z - era * 146'097;
    // Traced for 1970-01-01 00:00:00 (116444736000000000 ticks): days 0, z 719468, era 4, dayOfEra
    // 135080, yearOfEra 369, dayOfYear 306, mp 10, giving day 1, month 1, year 1970, printed as
    // 19700101-000000.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 10 and 11 are January and February, which fall in the next
    // civil year, hence the extra 1 on the year below.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02u%02u%02u", year, month, day,
                  daySecond / 3600, daySecond / 60 % 60, daySecond % 60);
    return text;
}

// What changed from `before` to `now`, one item per file; empty when nothing did.
std::string changes(const DictionaryEntry& before, const DictionaryEntry& now) {
    std::string said;
    const auto add = [&said](const std::string& item) {
        said += (said.empty() ? "" : ", ") + item;
    };
    // Files of now come first, as added or with a changed time, then files of before that are
    // gone; only names and modification times are compared.
    for (const DictionaryFile& file : now.files) {
        const DictionaryFile* was = fileNamed(before, file.name);
        if (!was)
            add(inQuotes(file.name) + " added");
        else if (was->modified != file.modified)
            add("the time of " + inQuotes(file.name) + " changed from " +
                timestampText(was->modified) + " to " + timestampText(file.modified));
    }
    for (const DictionaryFile& file : before.files)
        if (!fileNamed(now, file.name)) add(inQuotes(file.name) + " dropped");
    return said;
}

} // namespace

bool checkAgainstPrevious(const std::string& previousPath, const std::string& cataloguePath,
                          const CatalogueCheck& check, Findings& findings) {
    zet::catalogue::CatalogueHeader header;
    zet::catalogue::DictionaryCatalogue previous;
    // The header is not used further; a read failure is the only false result.
    if (!zet::catalogue::readCatalogue(previousPath, header, previous)) return false;
    for (std::size_t i = 0; i < check.catalogue.entries.size(); ++i) {
        const DictionaryEntry& entry = check.catalogue.entries[i];
        if (entry.files.empty()) continue;
        const DictionaryEntry* before = named(previous, entry.shortName);
        // A dictionary new in this release, or one whose version was changed, gets no warning.
        if (!before || before->version != entry.version) continue;
        const std::string changed = changes(*before, entry);
        if (changed.empty()) continue;
        // i indexes every slot, empty ones included, so slotLine gets the dictionary's own
        // position in the catalogue.
        findings.add(cataloguePath, zet::catalogue::slotLine(i), Severity::warning,
                     "files-changed-version-kept",
                     "the files of " + inQuotes(entry.shortName) +
                         " changed since the previous catalogue, but its version is still " +
                         std::to_string(entry.version) + ": " + changed);
    }
    return true;
}

} // namespace zetcheck
