#include "appconfig/removal.h"

#include "appconfig/paths.h"
#include "appconfig/rules.h"
#include "platform/files.h"
#include "platform/textrules.h"

#include <optional>
#include <string>
#include <utility>

namespace zet::appconfig {

namespace {

// duvevo.cfg as it is edited: an 8-bit file as its bytes; a UTF-16LE file with every unit
// outside ASCII as three bytes of 0x80 and more, so that each unit comes back as it was, no
// such unit reads as a character of the file's structure, and equal units are equal bytes.
struct CfgText {
    bool utf16 = false;
    std::string text;
    std::string oddByte; // the unpaired last byte of a UTF-16LE file, kept as it is
};

void appendUnit(std::string& text, unsigned unit) {
    const char bytes[3] = {static_cast<char>(0xE0 | unit >> 12),
                           static_cast<char>(0x80 | (unit >> 6 & 0x3F)),
                           static_cast<char>(0x80 | (unit & 0x3F))};
    if (unit < 0x80)
        text += static_cast<char>(unit);
    else
        text.append(bytes, sizeof bytes);
}

// UTF-16LE bytes in the edited form.
std::string fromUtf16(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        appendUnit(text, static_cast<unsigned char>(bytes[i]) |
                             static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8);
    return text;
}

std::string toUtf16(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned unit = static_cast<unsigned char>(text[i]);
        if (unit >= 0x80 && i + 2 < text.size()) {
            unit = (unit & 0x0F) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6 |
                   (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            i += 2;
        }
        const char pair[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        bytes.append(pair, sizeof pair);
    }
    return bytes;
}

CfgText decoded(std::string_view bytes) {
    if (!bytes.starts_with(platform::kUtf16Mark)) return {false, std::string(bytes), {}};
    bytes.remove_prefix(platform::kUtf16Mark.size());
    return {true, fromUtf16(bytes), std::string(bytes.substr(bytes.size() & ~std::size_t{1}))};
}

// Makes the edited text the file's bytes again.
void encode(const CfgText& file, std::string& text) {
    if (!file.utf16) return;
    std::string bytes(platform::kUtf16Mark);
    bytes += toUtf16(text);
    bytes += file.oddByte;
    text = std::move(bytes);
}

// A text of the plug-in's own kind (ANSI code page) in the edited form of the file.
std::string editedForm(std::string_view text, bool utf16) {
    return utf16 ? fromUtf16(platform::utf16FromAnsi(text)) : std::string(text);
}

// The section a line of duvevo.cfg opens, if it opens one: a header as the profile calls read
// it; or, `asCopied`, also a line that starts with "[" after its blanks, which the installed-list
// merge copied as a group's header where the profile calls see none (named by its text).
std::optional<std::string_view> opened(std::string_view line, bool asCopied) {
    line = platform::withoutLineEnd(line);
    if (const auto name = platform::profileHeaderName(line)) return name;
    const std::string_view text = platform::profileField(line);
    if (asCopied && text.starts_with('[')) return text;
    return std::nullopt;
}

// The value of a member line ("Dics" in any letter case), as the profile calls read it, for a
// line that is no header (a blank or ";" line has no such key).
std::optional<std::string_view> membersOf(std::string_view line) {
    line = platform::withoutLineEnd(line);
    if (!sameIgnoringCase(platform::profileKey(line), kMembersKey)) return std::nullopt;
    return platform::profileValue(line);
}

// The members of a value without `name`, joined by ","; `removed` tells whether it was there.
// Each member is compared without its blanks.
std::string otherMembers(std::string_view list, std::string_view name, bool& removed) {
    std::string members;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view member = platform::withoutBlanks(list.substr(start, comma - start));
        if (member == name) {
            removed = true;
        } else if (!member.empty()) {
            if (!members.empty()) members += ',';
            members += member;
        }
        start = comma + 1;
    }
    return members;
}

// Names of sections, each ended by a line feed, which no name holds.
void addName(std::string& names, std::string_view name) {
    (names += name) += '\n';
}

// Whether `names` holds `section`, ignoring letter case as the profile calls do.
bool namedIn(std::string_view section, std::string_view names) {
    for (std::size_t end; (end = names.find('\n')) != std::string_view::npos;
         names.remove_prefix(end + 1))
        if (sameIgnoringCase(section, names.substr(0, end))) return true;
    return false;
}

// What the removal takes out whole: the sections `starts` names; and, of the copies the
// installed-list merge appended, also the sections `within` names where they come inside one of
// those (a copied line that holds a header after blanks or a lone CR is a header of its own to
// the profile calls, but still a line of the copy).
struct Taken {
    std::string starts;
    std::string within;
};

// Adds the sections the profile calls find in `text`, which the merge copies as one line: the
// first opens its copy when `header`.
void addCopiedLine(Taken& taken, std::string_view text, bool header) {
    for (; !text.empty(); header = false)
        if (const auto name = opened(platform::takeProfileLine(text), true))
            addName(header ? taken.starts : taken.within, *name);
}

// A section of the edited text as far as it has been read: where it starts in the new text, and
// what decides whether it stays.
struct Section {
    std::size_t start = 0;
    bool named = false;       // one of the sections taken out whole
    bool group = false;       // a group section the member is taken out of
    bool removed = false;     // the member was among its members
    bool membersLeft = false; // it has other members
};

// Rewrites duvevo.cfg without the sections `taken` names and without the member `member` (when
// not empty) of every group section: a member line left empty goes, one that keeps other members
// is written as the group merge writes it ("Dics=a,b"), and a group section goes whole when this
// leaves it without members. Lines are read as the profile calls read them; a list (no member)
// also finds copies by the headers the merge copied. The lines before the first header pass
// unchanged. True when nothing had to change or the new text was written.
bool editSections(const std::string& path, std::string_view member, const Taken& taken) {
    const auto bytes = platform::readFileBytes(path);
    // Nothing to take out of a missing file; one that cannot be read keeps what it holds.
    if (!bytes) return !platform::fileExists(path);
    const CfgText file = decoded(*bytes);
    const std::string name = editedForm(member, file.utf16);
    // The names convert as one text each, as the merge converts what it appends.
    const std::string starts = editedForm(taken.starts, file.utf16);
    const std::string within = editedForm(taken.within, file.utf16);
    std::string result;
    Section section;
    const auto close = [&] {
        if (section.named || (section.removed && !section.membersLeft))
            result.resize(section.start);
    };
    for (std::string_view text = file.text; !text.empty();) {
        const std::string_view line = platform::takeProfileLine(text);
        const auto header = opened(line, member.empty());
        if (header && !(section.named && namedIn(*header, within))) {
            close();
            section = {result.size(), namedIn(*header, starts),
                       !member.empty() && header->starts_with('.')};
        } else if (const auto value = section.group ? membersOf(line) : std::nullopt) {
            bool removed = false;
            const std::string members = otherMembers(*value, name, removed);
            section.membersLeft = section.membersLeft || !members.empty();
            if (removed) {
                section.removed = true;
                if (!members.empty())
                    ((result += line.substr(0, line.find('=') + 1)) += members) +=
                        line.substr(platform::withoutLineEnd(line).size());
                continue;
            }
        }
        result += line;
    }
    close();
    if (result == file.text) return true;
    encode(file, result);
    return platform::writeFileBytes(path, result);
}

} // namespace

bool removeDicFromGroups(std::string_view folder, std::string_view name) {
    const auto path = cfgPath(folder);
    if (!path) return false;
    return name.empty() || editSections(*path, name, {});
}

bool removeListedGroups(std::string_view folder, std::string_view list) {
    const auto path = cfgPath(folder);
    if (!path) return false;
    // The group sections of the listed files, read as the installed-list merge reads them, and
    // found as the profile calls read the copies it made of them.
    Taken taken;
    addName(taken.starts, kOtherDicsSection);
    for (std::size_t slash; (slash = list.find('/')) != std::string_view::npos;
         list.remove_prefix(slash + 1)) {
        const auto text = readLines(pathInFolder(folder, list.substr(0, slash)));
        if (!text) return false;
        GroupSectionWalk walk;
        for (std::string_view rest = *text; !rest.empty();) {
            const std::string_view line = takeLine(rest);
            const SectionLine kind = walk.next(line);
            if (kind == SectionLine::groupHeader || kind == SectionLine::text)
                addCopiedLine(taken, line, kind == SectionLine::groupHeader);
        }
    }
    // Every member line the merge writes is "Dics=" and an installed name, which may hold a
    // lone CR: what follows it is then a line of its own. Whatever else instdics.dat holds only
    // names more of what may come inside a copy.
    if (const auto installed = readText(pathInFolder(folder, kInstalledFile)))
        addCopiedLine(taken, *installed, false);
    return editSections(*path, {}, taken);
}

} // namespace zet::appconfig
