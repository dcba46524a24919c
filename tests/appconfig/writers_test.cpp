// Writers at the same moment on one folder: calls of two processes wait for each other and
// undo nothing of each other's, the lock is one for every spelling of the folder and dies with
// its holder, and a writer that takes no lock (the application saving its settings) keeps what
// it wrote while a call worked.
#include "platform/faults.h"
#include "platform/lock.h"
#include "tests/appconfig/merge_support.h"
#include "tests/support/child.h"
#include "tests/support/fsprobe.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace zettest;

constexpr int kCallsEach = 100;

std::vector<std::string> split(std::string text) {
    std::vector<std::string> parts;
    for (std::size_t bar; (bar = text.find('|')) != std::string::npos; text.erase(0, bar + 1))
        parts.push_back(text.substr(0, bar));
    parts.push_back(text);
    return parts;
}

std::string nameOf(const std::string& writer, int k) {
    return writer + "d" + std::to_string(k);
}

// A child's calls, "ROLE|FOLDER|WRITER|PATHS...": ends with the number of calls not answered
// "ok", or of spellings whose lock it had while the parent held it.
int runJob(const std::vector<std::string>& job) {
    const std::string& role = job[0];
    const std::string& folder = job[1];
    int bad = 0;
    for (int k = 0; role == "merge" && k < kCallsEach; ++k) update(folder, nameOf(job[2], k));
    for (int k = 0; role == "list" && k < kCallsEach; ++k)
        update(folder, "/" + nameOf(job[2], k) + ".cfg/");
    for (int k = 0; role == "remove" && k < kCallsEach; ++k)
        bad += removeFrom(folder, nameOf(job[2], k)) != "ok";
    if (role == "hold") {
        const zet::platform::FolderLock lock(folder + "/duvevo.cfg");
        writeFile(fs::path(folder) / "held", "");
        std::this_thread::sleep_for(std::chrono::minutes(2));
    }
    if (role == "try") {
        for (std::size_t i = 3; i < job.size(); ++i)
            bad += zet::platform::FolderLock(job[i], 0).held();
        bad += !zet::platform::FolderLock(job[2], 0).held() ? 100 : 0;
    }
    return bad;
}

const bool kChildRun = [] {
    const std::string job = childJob("writers");
    if (job.empty()) return false;
    std::_Exit(runJob(split(job)));
}();

// Two children at once, writers "a" and "b" of the role; every call of both answered.
void twoAtOnce(const TempDir& dir, const std::string& role) {
    ASSERT_TRUE(startChild("writers", role + "|" + dir.str() + "|a"));
    ASSERT_TRUE(startChild("writers", role + "|" + dir.str() + "|b"));
    EXPECT_EQ(waitChildren(), (std::vector<int>{0, 0}));
}

// The sections of duvevo.cfg with "d" in their name, sorted, each once.
std::vector<std::string> dictionarySections(const TempDir& dir) {
    std::vector<std::string> sections;
    for (const std::string& entry : entries(readFile(dir.path() / "duvevo.cfg"))) {
        const std::string section = entry.substr(0, entry.find(' '));
        if (section.find('d') != std::string::npos) sections.push_back(section);
    }
    std::sort(sections.begin(), sections.end());
    sections.erase(std::unique(sections.begin(), sections.end()), sections.end());
    return sections;
}

std::vector<std::string> everySection() {
    std::vector<std::string> sections;
    for (const std::string writer : {"a", "b"})
        for (int k = 0; k < kCallsEach; ++k) sections.push_back("[." + nameOf(writer, k) + "]");
    std::sort(sections.begin(), sections.end());
    return sections;
}

TEST(WritersAtOnce, GroupMergesAndRemovalsLoseNothing) {
    TempDir dir;
    twoAtOnce(dir, "merge");
    EXPECT_EQ(dictionarySections(dir), everySection());
    twoAtOnce(dir, "remove");
    EXPECT_EQ(dictionarySections(dir), std::vector<std::string>{});
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"duvevo.cfg"});
}

TEST(WritersAtOnce, ListMergesLoseNothing) {
    TempDir dir;
    writeFile(dir.path() / "instdics.dat", "*x\r\n");
    for (const std::string writer : {"a", "b"})
        for (int k = 0; k < kCallsEach; ++k)
            writeFile(dir.path() / (nameOf(writer, k) + ".cfg"),
                      "[." + nameOf(writer, k) + "]\r\ndics=x\r\n");
    twoAtOnce(dir, "list");
    EXPECT_EQ(dictionarySections(dir), everySection());
    EXPECT_EQ(namesIn(dir.path()).size(), 2u * kCallsEach + 2);
}

// The folder's lock as the spellings of one folder reach it, from another process.
TEST(WritersAtOnce, OneLockForEverySpellingOfTheFolder) {
    TempDir dir, other;
    fs::create_directory(dir.path() / "sub");
    const std::string folder = dir.str();
    std::string spellings =
        folder + "/./duvevo.cfg|" + folder + "/sub/../duvevo.cfg|" + folder + "//duvevo.cfg";
#ifdef _WIN32
    std::string upper = folder;
    for (char& c : upper) c = c == '/' ? '\\' : static_cast<char>(std::toupper(c));
    spellings += "|" + upper + "\\DUVEVO.CFG|" + folder + "\\duvevo.cfg";
#endif
    const fs::path relative = fs::relative(dir.path(), fs::current_path());
    if (!relative.empty()) spellings += "|" + (relative / "duvevo.cfg").string();
    const zet::platform::FolderLock lock(dir.file("duvevo.cfg"));
    ASSERT_TRUE(lock.held());
    ASSERT_TRUE(
        startChild("writers", "try|" + folder + "|" + other.file("duvevo.cfg") + "|" + spellings));
    EXPECT_EQ(waitChildren(), std::vector<int>{0});
}

TEST(WritersAtOnce, AKilledHolderBlocksNoOne) {
    TempDir dir;
    ASSERT_TRUE(startChild("writers", "hold|" + dir.str() + "|a"));
    ASSERT_TRUE(waitForFile(dir.path() / "held", 60).has_value());
    killChild(std::chrono::microseconds(0));
    EXPECT_TRUE(zet::platform::FolderLock(dir.file("duvevo.cfg"), 0).held());
    update(dir.str(), nameOf("a", 0));
    EXPECT_EQ(dictionarySections(dir), std::vector<std::string>{"[.ad0]"});
}

// The application saving a key of its own while a call works: at the first commit, or at every
// one, so that the call gives up its working copy and writes in place.
int appWrites = 0;
int appWritesLeft = 0;

void appSaves(const std::string& path) {
    if (appWritesLeft-- <= 0) return;
    const std::string key = "k" + std::to_string(appWrites++);
    writeFile(path, readFile(path) + "[app]\r\n" + key + "=v\r\n");
}

class ChangedMeanwhile : public ::testing::TestWithParam<int> {};

TEST_P(ChangedMeanwhile, TheOtherWritersKeysStay) {
    TempDir dir;
    writeFile(dir.path() / "duvevo.cfg", "[.old]\r\nDics=old\r\n");
    appWrites = 0;
    appWritesLeft = GetParam();
    zet::platform::faults::setBeforeCommit(appSaves);
    update(dir.str(), "a");
    zet::platform::faults::setBeforeCommit(nullptr);
    EXPECT_EQ(appWrites, std::min(GetParam(), 3));
    const std::vector<std::string> got = entries(readFile(dir.path() / "duvevo.cfg"));
    for (int k = 0; k < appWrites; ++k)
        EXPECT_NE(std::find(got.begin(), got.end(), "[app] k" + std::to_string(k) + "=v"),
                  got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "[.a] Dics=a"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "[.old] Dics=old"), got.end());
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"duvevo.cfg"});
}

INSTANTIATE_TEST_SUITE_P(Once, ChangedMeanwhile, ::testing::Values(1, 1000));

} // namespace
