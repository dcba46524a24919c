// Missing, empty, binary and oversized input, and a duvevo.cfg that cannot be written: the
// export answers "ok", writes nothing outside the folder and never damages duvevo.cfg.
#include "appconfig/installedmerge.h"
#include "appconfig/paths.h"
#include "platform/files.h"
#include "tests/appconfig/merge_support.h"

#include <filesystem>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace zettest;

// With an empty folder the path built for duvevo.cfg is the separator followed by the name, a file
// at the filesystem root; the test records whether one already exists, so it only checks that
// neither argument form, a name or a slash-delimited list, creates or deletes it.
TEST(Hostile, EmptyFolderTouchesNothing) {
    const std::string atRoot = std::string(1, zet::platform::kPathSeparator) + "duvevo.cfg";
    const bool existed = fs::exists(atRoot);
    update("", "a");
    update("", "/x.cfg/");
    EXPECT_EQ(fs::exists(atRoot), existed);
}

// An installer variable left empty by mistake: no group "[.]" with empty keys, and a removal that
// says it did nothing.
TEST(Hostile, AnEmptyNameEntersNothing) {
    TempDir dir;
    const std::string before = "[.g]\r\nDics=a\r\n";
    writeFile(dir.path() / "duvevo.cfg", before);
    // Both lines of groups.ini have an empty side: a group g with no members, and an entry with
    // neither group nor member. An empty name must match neither, so duvevo.cfg keeps its bytes.
    writeFile(dir.path() / "groups.ini", "g=\r\n=\r\n");
    update(dir.str(), "");
    EXPECT_EQ(readFile(dir.path() / "duvevo.cfg"), before);
    // The removal finds nothing to take out and answers so, while the file stays unchanged.
    EXPECT_EQ(removeFrom(dir.str(), ""), "failed");
    EXPECT_EQ(readFile(dir.path() / "duvevo.cfg"), before);
}

TEST(Hostile, MissingAndEmptyFiles) {
    TempDir dir;
    // With no instdics.dat the list form writes no file at all, not even an empty duvevo.cfg.
    update(dir.str(), "/x.cfg/");
    EXPECT_TRUE(namesIn(dir.path()).empty()); // no instdics.dat: nothing at all
    writeFile(dir.path() / "instdics.dat", "");
    // An empty list between the slashes and an empty instdics.dat still write nothing: the folder
    // holds only the file just made.
    update(dir.str(), "/");
    EXPECT_TRUE(namesIn(dir.path()) == std::vector<std::string>{"instdics.dat"});
    for (const char* name : {"groups.ini", "grnames.ini", "a.cfg"})
        writeFile(dir.path() / name, "");
    // Empty groups.ini, grnames.ini and a.cfg give "a" a section of its own, with empty fi, sv, en
    // and de keys before Dics, every line ended by CRLF.
    update(dir.str(), "a");
    EXPECT_EQ(readFile(dir.path() / "duvevo.cfg"),
              "[.a]\r\nfi=\r\nsv=\r\nen=\r\nde=\r\nDics=a\r\n");
}

TEST(Hostile, BinaryBytesKeepLinesApart) {
    TempDir dir;
    // The explicit length keeps the embedded NUL bytes. The expected result shows that neither the
    // key cut by a NUL nor the "g3" after the 0x1A byte becomes a group; only g2 lists "a".
    writeFile(dir.path() / "groups.ini",
              std::string("g\0x=a\r\n\xff\x01=b\r\ng2=a\x1ag3=a\r\n", 24));
    update(dir.str(), "a");
    // The expected result shows that the x.cfg values end at their NUL, giving en=x and Dics=b.
    // The instdics.dat line holding a NUL adds neither c nor d to other_dics, and b is already in
    // [.h], so only a lands there.
    writeFile(dir.path() / "instdics.dat", std::string("*a\r\n*b\r\n*c\0*d\r\n", 16));
    writeFile(dir.path() / "x.cfg", std::string("[.h]\r\nen=x\0y\r\ndics=b\0a\r\n", 24));
    update(dir.str(), "/x.cfg/");
    EXPECT_EQ(entries(readFile(dir.path() / "duvevo.cfg")),
              (std::vector<std::string>{
                  "[.g2] fi=", "[.g2] sv=", "[.g2] en=", "[.g2] de=", "[.g2] Dics=a", "[.h] en=x",
                  "[.h] Dics=b", "[.other_dics] en=Other dictionaries",
                  "[.other_dics] fi=Muut sanakirjat", "[.other_dics] Dics=a"}));
}

TEST(Hostile, LongLinesAndNamesAreUsedWhole) {
    TempDir dir;
    const std::string name(700, 'n');
    const std::string longer(1200, 'n');
    writeFile(dir.path() / "groups.ini", "g=" + longer + "\r\ng=" + name + "\r\n");
    // No group lists this 499-character name, only a 1200- and a 700-character one that begin with
    // it, so it gets a section of its own instead of matching by prefix.
    update(dir.str(), name.substr(0, 499)); // no group lists a prefix of a longer name
    // The 700-character name matches the second g line whole; the longer line is not cut to match
    // it.
    update(dir.str(), name);
    const std::string cfg = readFile(dir.path() / "duvevo.cfg");
    EXPECT_NE(cfg.find("[." + name.substr(0, 499) + "]\r\n"), std::string::npos);
    EXPECT_NE(cfg.find("[.g]\r\nfi=\r\nsv=\r\nen=\r\nde=\r\nDics=" + name + "\r\n"),
              std::string::npos);

    TempDir list;
    const std::string member(300, 'm');
    // A 3000-character key line and a 300-character member, with LF-only breaks; the expected file
    // carries both whole, rewritten with CRLF.
    const std::string key = "note=" + std::string(3000, 'k') + "\n";
    // The 29-character prefix of the member is a dictionary of its own, so it ends up in
    // other_dics while the full name stays in [.g].
    writeFile(list.path() / "instdics.dat", "*" + member + "\n*" + member.substr(0, 29) + "\n");
    writeFile(list.path() / "x.cfg", "[.g]\n" + key + "dics=" + member + "\n");
    update(list.str(), "/x.cfg/");
    EXPECT_EQ(readFile(list.path() / "duvevo.cfg"),
              "[.g]\r\n" + key.substr(0, key.size() - 1) + "\r\nDics=" + member +
                  "\r\n[.other_dics]\r\nen=Other dictionaries\r\nfi=Muut sanakirjat\r\nDics=" +
                  member.substr(0, 29) + "\r\n");
}

TEST(Hostile, PathsLongerThanTheSystemOpensAreNeverCut) {
    // The folder is 5 characters short of kMaxPathLength: a 4-character name still fits and a
    // 5-character one is refused, so nothing is shortened to fit.
    const std::string folder(zet::platform::kMaxPathLength - 5, 'f');
    EXPECT_TRUE(zet::appconfig::pathInFolder(folder, "abcd"));
    EXPECT_FALSE(zet::appconfig::pathInFolder(folder, "abcde"));
    // duvevo.cfg is longer than 4 characters, so its path in this folder is refused as well.
    EXPECT_FALSE(zet::appconfig::cfgPath(folder));
    std::string installed = "*a\n";
    // x.cfg cannot be reached from this folder, so no section is copied and the count is 0.
    EXPECT_EQ(zet::appconfig::copyDicSections(folder, "x.cfg", installed), 0);
}

// Installation folders of 224 to 248 characters, whose duvevo.cfg still fits where its working
// copy's longer name would not: both forms write what they write in a short folder (given the
// files whose paths fit), and nothing else appears there or in the current folder.
TEST(Hostile, DeepFoldersGetTheirKeys) {
    const std::vector<std::pair<std::string, std::string>> inputs = {
        {"groups.ini", "g=a\r\n"},
        {"grnames.ini", "[en]\r\ng=Group\r\n"},
        {"instdics.dat", "*a\r\n"},
        {"x.cfg", "[.x]\r\nen=X\r\ndics=a\r\n"},
        {"duvevo.cfg", "[.old]\r\nDics=o\r\n"}};
    const auto here = namesIn(fs::current_path());
    for (const std::size_t length : {224, 225, 248}) {
        TempDir dir;
        std::string deep = dir.str();
        // Each step adds a separator and at most 100 'd's, leaving room for the separator. From a
        // 40-character temporary path towards 224, the first step reaches 141, and the second adds
        // a separator and 82 'd's to land on 224.
        while (deep.size() < length)
            deep += zet::platform::kPathSeparator +
                    std::string(std::min<std::size_t>(100, length - deep.size() - 1), 'd');
        ASSERT_EQ(deep.size(), length);
        fs::create_directories(deep);
        const fs::path shallow = dir.path() / "s";
        fs::create_directories(shallow);
        for (const auto& [name, bytes] : inputs) {
            writeFile(fs::path(deep) / name, bytes);
            // Only files whose path fits in the deep folder are copied to the short one, so both
            // folders offer the merge the same readable inputs.
            if (!zet::appconfig::pathInFolder(deep, name)) continue;
            writeFile(shallow / name, bytes);
        }
        for (const std::string& folder : {deep, shallow.string()}) {
            update(folder, "a");
            update(folder, "/x.cfg/");
        }
        EXPECT_EQ(readFile(fs::path(deep) / "duvevo.cfg"), readFile(shallow / "duvevo.cfg"))
            << length;
        EXPECT_NE(readFile(shallow / "duvevo.cfg"), inputs.back().second);
        // Only the five inputs remain in the deep folder: no working copy is left behind, even
        // where its longer name would not fit.
        EXPECT_EQ(namesIn(deep).size(), inputs.size()) << length;
        // The current folder gains nothing either, so nothing is written relative to it instead.
        EXPECT_EQ(namesIn(fs::current_path()), here) << length;
    }
}

TEST(Hostile, LineBreaksInNamesAreNotWritten) {
    TempDir dir;
    // The fiTE value holds a bare CR. The expected file has only sv=ok: the TE keys of
    // [LONG_NAMES] become the section's language keys, and a value with a line break is dropped.
    writeFile(dir.path() / "x.cfg", "[LONG_NAMES]\r\nfiTE=ab\rcd\r\nsvTE=ok\r\n");
    update(dir.str(), "x");
    // A name carrying CRLF and an "=" changes nothing: the file still holds only what the call for
    // x wrote.
    update(dir.str(), "a\r\nb=c");
    EXPECT_EQ(readFile(dir.path() / "duvevo.cfg"), "[.x]\r\nsv=ok\r\nDics=x\r\n");
}

TEST(Hostile, DuvevoCfgThatIsAFolder) {
    TempDir dir;
    // Here duvevo.cfg is a directory; all three calls leave it empty and create no other file in
    // the folder.
    fs::create_directory(dir.path() / "duvevo.cfg");
    writeFile(dir.path() / "groups.ini", "g=a\r\n");
    writeFile(dir.path() / "instdics.dat", "*a\r\n");
    writeFile(dir.path() / "x.cfg", "[.g]\r\ndics=a\r\n");
    update(dir.str(), "a");
    update(dir.str(), "/x.cfg/");
    update(dir.str(), "/");
    EXPECT_TRUE(fs::is_directory(dir.path() / "duvevo.cfg"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "duvevo.cfg"));
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"duvevo.cfg", "groups.ini", "instdics.dat", "x.cfg"}));
}

TEST(Hostile, AppendingNeverJoinsTheLastLine) {
    TempDir dir;
    // The existing file ends after k=v with no line break, and the appended section must still
    // start on a new line.
    writeFile(dir.path() / "duvevo.cfg", "[s]\r\nk=v");
    writeFile(dir.path() / "instdics.dat", "*a\r\n");
    update(dir.str(), "/");
    EXPECT_EQ(readFile(dir.path() / "duvevo.cfg"),
              "[s]\r\nk=v\r\n[.other_dics]\r\nen=Other dictionaries\r\nfi=Muut "
              "sanakirjat\r\nDics=a\r\n");
}

// Permissions and file size limits as POSIX has them; the Windows layer is the system's own.
#ifndef _WIN32
// Runs `body` in a child without root's power over permissions; true when it exited cleanly.
template <typename Body> bool inChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Root is not stopped by permission bits, so a child started as root first switches to
        // group and user 65534. The group goes first because a process that has given up root can
        // no longer change it. Either failure exits with 3.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        body();
        ::_exit(0);
    }
    int status = 0;
    // True only when the wait returns this child and it ended by exiting with 0; death by a signal
    // or any other code counts as failure.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PosixHostile, ReadOnlyDuvevoCfgStaysAsItIs) {
    TempDir dir;
    const std::string before = "[.g]\r\nDics=x\r\n";
    writeFile(dir.path() / "duvevo.cfg", before);
    writeFile(dir.path() / "groups.ini", "g=a\r\n");
    writeFile(dir.path() / "instdics.dat", "*a\r\n");
    // The folder is open to everyone, so any refusal to touch duvevo.cfg can only come from the
    // file's own bits.
    fs::permissions(dir.path(), fs::perms::all);
    // Readable but not writable by owner and others, so the child cannot write it as either.
    fs::permissions(dir.path() / "duvevo.cfg", fs::perms::owner_read | fs::perms::others_read);
    ASSERT_TRUE(inChild([&] {
        // Both a direct list merge and a name merge must give up without changing the file or
        // leaving a working copy in the writable folder.
        zet::appconfig::mergeInstalledDics(dir.str(), "/");
        update(dir.str(), "a");
    }));
    EXPECT_EQ(readFile(dir.path() / "duvevo.cfg"), before);
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"duvevo.cfg", "groups.ini", "instdics.dat"}));

    fs::permissions(dir.path() / "duvevo.cfg", fs::perms::all);
    // This is the opposite case: the file is writable by all, and the folder lets others only list
    // and enter it.
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // A folder closed to the writer takes no new file, but a writable duvevo.cfg is still
    // written, in place, as the Windows profile calls write it.
    ASSERT_TRUE(inChild([&] { update(dir.str(), "a"); }));
    // "a" joins the existing [.g], whose Dics becomes x,a, and the empty language keys follow, all
    // in the same file.
    EXPECT_EQ(readFile(dir.path() / "duvevo.cfg"),
              "[.g]\r\nDics=x,a\r\nfi=\r\nsv=\r\nen=\r\nde=\r\n");
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"duvevo.cfg", "groups.ini", "instdics.dat"}));
}

TEST(PosixHostile, FullDiskLeavesThePreviousFile) {
    TempDir dir;
    const std::string before = "[.g]\r\nDics=" + std::string(2000, 'x') + "\r\n";
    writeFile(dir.path() / "duvevo.cfg", before);
    writeFile(dir.path() / "groups.ini", "g=a\r\n");
    ASSERT_TRUE(inChild([&] {
        // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // A 1000-byte limit is below the size of the file of more than 2000 bytes, so a rewritten
        // duvevo.cfg cannot be completed.
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        update(dir.str(), "a");
    }));
    // The old content survives whole, and no partial working copy remains.
    EXPECT_EQ(readFile(dir.path() / "duvevo.cfg"), before);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"duvevo.cfg", "groups.ini"}));
}
#endif

} // namespace
