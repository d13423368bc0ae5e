/*
 * Tests StoredSettings against real files: exact round trips, several processes sharing one file,
 * held locks, crashes, and damaged files or write-ahead logs. Most tests write through one store
 * and then open a second one on the same path, since a store also answers with values it could not
 * save and so proves nothing about the disk by itself. Other copies of the game are played by
 * forked children or a LockHolder. DebugLog is the second witness: the fixture silences and clears
 * it, and tests compare its lines with exactly what should have been reported.
 */
#include "platform/storage/StoredSettings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <variant>

#include "platform/device/DebugLog.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/storage/KillAtWrite.h"
#include "tests/platform/storage/LockHolder.h"

namespace gc {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using namespace std::chrono_literals;

// Writes that meet a held lock give up after this, not the game's two seconds.
constexpr std::chrono::milliseconds kShortWait = 50ms;

// Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // this returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Files in `folder` whose names start with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// Each test gets its own temp folder and an empty log. No sink is set while it runs, but the lines
// can still be read through log().
class StoredSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DebugLog::setSink(nullptr);
        DebugLog::clear();
    }
    void TearDown() override {
        DebugLog::setSink(&std::cerr);
        DebugLog::clear();
    }

    std::vector<std::string> log() const { return DebugLog::lines(); }

    test::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialized in order of
    // declaration.
    const fs::path file = folder / "settings.db";
};

// The variant's type decides whether the entry is written with setInt or setString.
struct Entry {
    std::string key;
    std::variant<int, std::string> value;
};

// Keys and values likely to break a careless store: keys differing only in case, an empty key,
// quotes and SQL text, non-ASCII text, line breaks, the limits of int, and text that looks like a
// number. Those with a NUL inside give their length, as in 3 + 1 + 3 = 7 for the key, because a
// plain literal would end at the NUL.
const std::vector<Entry>& oddEntries() {
    static const std::vector<Entry> entries = {
        {"coins", 120},
        {"Coins", -5},
        {"COINS", std::string("shouting")},
        {"", std::string("the empty key")},
        {"it's \"quoted\"", std::string("O'Brien said \"hi\"")},
        {"'; DROP TABLE settings; --", 1},
        {"häßlich ✓ 日本語", std::string("ünïcödé ✓ 🎮")},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"line\nbreak", INT_MIN},
        {"max", INT_MAX},
        {"zero", 0},
        {"emptyValue", std::string()},
        {"number as text", std::string("42")},
        {std::string(5000, 'k'), std::string(100000, 'v')},
    };
    return entries;
}

void writeAll(StoredSettings& s, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        // get_if gives null when the entry holds text.
        if (const int* i = std::get_if<int>(&e.value))
            s.setInt(e.key, *i);
        else
            s.setString(e.key, std::get<std::string>(e.value));
    }
}

// Each value reads back as written, and as the default when asked for as the other kind.
void expectAll(const StoredSettings& s, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        SCOPED_TRACE("key \"" + e.key.substr(0, 40) + "\"");
        if (const int* i = std::get_if<int>(&e.value)) {
            // Neither 777 nor "default" occurs among the entries, so getting one back can only
            // mean the default was used. The text "42" must likewise not turn into the number 42.
            EXPECT_EQ(s.getInt(e.key, 777), *i);
            EXPECT_EQ(s.getString(e.key, "default"), "default");
        } else {
            EXPECT_EQ(s.getString(e.key, "default"), std::get<std::string>(e.value));
            EXPECT_EQ(s.getInt(e.key, 777), 777);
        }
    }
}

TEST_F(StoredSettingsTest, ValuesReadBackExactlyAndSurviveReopening) {
    {
        // The block closes this store before the file is opened again, so the second round of
        // reads comes from disk.
        auto s = StoredSettings::openIn(folder.path());
        EXPECT_EQ(s->file(), file);
        writeAll(*s, oddEntries());
        expectAll(*s, oddEntries());
    }
    EXPECT_TRUE(fs::exists(file));
    auto reopened = StoredSettings::open(file);
    expectAll(*reopened, oddEntries());
    EXPECT_EQ(log(), std::vector<std::string>{});

    auto memory = StoredSettings::inMemory();
    // An empty path is how a store shows that it has no file behind it.
    EXPECT_EQ(memory->file(), fs::path());
    writeAll(*memory, oddEntries());
    expectAll(*memory, oddEntries());
}

TEST_F(StoredSettingsTest, KeysNeverWrittenReadAsTheirDefaults) {
    auto s = StoredSettings::open(file);
    EXPECT_EQ(s->getInt("coins", 7), 7);
    EXPECT_EQ(s->getString("coins", "none"), "none");
    s->setInt("coins", 1);
    s->setString("name", "Kit");
    // Near misses of the two stored keys: cut short, a space added, other case, a NUL added. The
    // sv suffix keeps that last NUL in the view's length, making it five characters and not
    // "name".
    for (std::string_view other : {"coin"sv, "coins "sv, "Name"sv, "name\0"sv}) {
        EXPECT_EQ(s->getInt(other, -3), -3) << other;
        EXPECT_EQ(s->getString(other, "d"), "d") << other;
    }
}

TEST_F(StoredSettingsTest, WritingOneKindOfValueReplacesTheOther) {
    {
        auto s = StoredSettings::open(file);
        s->setInt("k", 1);
        s->setInt("k", 2);
        EXPECT_EQ(s->getInt("k", 0), 2);
        s->setString("k", "text");
        EXPECT_EQ(s->getInt("k", -1), -1);
        EXPECT_EQ(s->getString("k", ""), "text");
        s->setString("k", "other text");
        s->setInt("k", 3);
        EXPECT_EQ(s->getString("k", "d"), "d");
    }
    // The first store is closed by now, so this shows that the file too holds only the last value,
    // under its last kind.
    auto s = StoredSettings::open(file);
    EXPECT_EQ(s->getInt("k", 0), 3);
    EXPECT_EQ(s->getString("k", "d"), "d");
}

TEST_F(StoredSettingsTest, DefaultConstructedViewsAreTheEmptyKeyAndEmptyText) {
    // A default string_view has a null data pointer, which must not be stored as SQL NULL.
    auto s = StoredSettings::open(file);
    s->setString(std::string_view{}, std::string_view{});
    EXPECT_EQ(s->getString("", "default"), "");
    // Replaces the text under the same empty key, so an empty view works for either kind of write.
    s->setInt(std::string_view{}, 9);
    EXPECT_EQ(s->getInt("", 0), 9);
    EXPECT_EQ(log(), std::vector<std::string>{});
}

// SIGKILL lets no destructor run in the child, so whatever the store had only in memory would be
// gone. All 202 writes must already have been handed over when their calls returned.
TEST_F(StoredSettingsTest, WritesSurviveTheProcessBeingKilledRightAfter) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto s = StoredSettings::open(file);
        for (int i = 1; i <= 200; ++i)
            s->setInt("coins", i);
        s->setString("lastLevel", "harbour");
        s->setInt("levelsUnlocked", 4);
        kill(getpid(), SIGKILL);
        // Keeps the child from going on into the parent's test run, should the kill not take
        // effect.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child really died by the signal and did not end earlier in some other way.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    auto s = StoredSettings::open(file);
    EXPECT_EQ(s->getInt("coins", 0), 200);
    EXPECT_EQ(s->getString("lastLevel", ""), "harbour");
    EXPECT_EQ(s->getInt("levelsUnlocked", 0), 4);
    EXPECT_EQ(log(), std::vector<std::string>{});
}

// Runs `write` on a store of its own over `file`, in another process, to its end.
void inAnotherCopy(const fs::path& file, const std::function<void(StoredSettings&)>& write) {
    const pid_t child = fork();
    if (child == 0) {
        DebugLog::setSink(nullptr);
        // The temporary store lives until the end of this statement, so it is closed before _exit,
        // which would skip its destructor.
        write(*StoredSettings::open(file));
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

// getInts returns its values in the order of these keys.
const std::string_view kCoinsAndLevel[] = {"coins", "level"};

// Guards against a store answering, or skipping a write, on the strength of values it read
// earlier. Writing coins 1 is the telling case: 1 is what this store last read, but the file now
// holds 2, so the write must still be made.
TEST_F(StoredSettingsTest, AnotherCopysWriteIsSeenByTheNextCall) {
    struct Case {
        const char* name;
        // Run after the other copy wrote coins 2, level 5, name "Kit" over 1, 3, "Ada".
        std::function<void(StoredSettings&)> then;
        int coins;
        int level;
        std::string storedName;  // in the file afterwards
    };
    const Case cases[] = {
        {"single reads",
         [](StoredSettings& s) {
             EXPECT_EQ(s.getInt("coins", 0), 2);
             EXPECT_EQ(s.getString("name", ""), "Kit");
         },
         2, 5, "Kit"},
        {"a batch read",
         [](StoredSettings& s) {
             EXPECT_EQ(s.getInts(kCoinsAndLevel, 0), (std::vector{2, 5}));
         },
         2, 5, "Kit"},
        {"writing back the values read before",
         [](StoredSettings& s) {
             EXPECT_TRUE(s.setInt("coins", 1));
             EXPECT_TRUE(s.setString("name", "Ada"));
         },
         1, 5, "Ada"},
        {"a batch writing back a value read before",
         [](StoredSettings& s) {
             // Coins matches only the old reading and level only the file's new value, so judging
             // either by what was read before would go wrong.
             const StoredSettings::IntSetting batch[] = {{"coins", 1}, {"level", 5}};
             EXPECT_TRUE(s.setInts(batch));
         },
         1, 5, "Kit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder data;
        const fs::path settingsFile = data / "settings.db";
        auto s = StoredSettings::open(settingsFile);
        s->setInt("coins", 1);
        s->setInt("level", 3);
        s->setString("name", "Ada");
        // Reads everything once before the other copy writes, so that any value the store
        // remembers is out of date afterwards.
        ASSERT_EQ(s->getInts(kCoinsAndLevel, 0), (std::vector{1, 3}));
        ASSERT_EQ(s->getString("name", ""), "Ada");

        inAnotherCopy(settingsFile, [](StoredSettings& other) {
            other.setInt("coins", 2);
            other.setInt("level", 5);
            other.setString("name", "Kit");
        });
        c.then(*s);

        // A separate store, so the check is on the file and not on what s holds.
        auto reopened = StoredSettings::open(settingsFile);
        EXPECT_EQ(reopened->getInts(kCoinsAndLevel, 0), (std::vector{c.coins, c.level}));
        EXPECT_EQ(reopened->getString("name", ""), c.storedName);
    }
    EXPECT_EQ(log(), std::vector<std::string>{});
}

// With the write lock held elsewhere, the batch fails as a whole: the store answers with all the
// new values while the file keeps all the old ones. The next successful write takes the whole
// batch along.
TEST_F(StoredSettingsTest, ABatchIsSavedWholeOrKeptWhole) {
    const std::string_view keys[] = {"a", "b", "c"};
    const StoredSettings::IntSetting batch[] = {{"a", 2}, {"b", 3}, {"c", 4}};
    auto s = StoredSettings::open(file, kShortWait);
    s->setInt("a", 1);
    {
        test::LockHolder other(file);
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(s->setInts(batch));
        EXPECT_EQ(s->getInts(keys, 0), (std::vector{2, 3, 4}));
        // Read by another store: "a" still has its old value 1, while "b" and "c" were never
        // written and give the default 0.
        EXPECT_EQ(StoredSettings::open(file)->getInts(keys, 0), (std::vector{1, 0, 0}));
        // One line for the whole batch: it names the first key and counts the other two.
        EXPECT_EQ(log(), std::vector<std::string>{
                             "stored settings: could not save \"a\" (database is locked) and 2 "
                             "more; they are kept for this run and tried again at the next write"});
    }
    // The lock is free again here, as the block has ended. Writing "d" also saves the three values
    // that were kept.
    EXPECT_TRUE(s->setInt("d", 5));
    EXPECT_EQ(StoredSettings::open(file)->getInts({{"a", "b", "c", "d"}}, 0),
              (std::vector{2, 3, 4, 5}));
}

// Crashes the batch before each file change in turn. After each crash the file must hold either
// the three old values or the three new ones, never a mixture.
TEST_F(StoredSettingsTest, ABatchKilledAtAnyWriteLandsWholeOrNotAtAll) {
    const std::string_view keys[] = {"coins", "playerAttack", "levelsUnlocked"};
    const StoredSettings::IntSetting before[] = {{"coins", 2500}, {"playerAttack", 10}};
    const StoredSettings::IntSetting batch[] = {
        {"coins", 1500}, {"playerAttack", 30}, {"levelsUnlocked", 5}};
    int keptNone = 0;
    int keptAll = 0;
    test::KillAtWrite::atEveryChange(
        [&] {
            // The prefix also matches the -wal and -shm files a killed child leaves, which would
            // otherwise carry over into the next round.
            for (const fs::path& f : filesStartingWith(folder.path(), "settings.db"))
                fs::remove(f);
            StoredSettings::open(file)->setInts(before);
        },
        [&](int n) {
            // Opened before arming, so changes made by opening are not counted. Closing is: s is
            // destroyed at the end of this function, with the countdown still running.
            auto s = StoredSettings::open(file);
            test::KillAtWrite::arm(n);
            s->setInts(batch);
        },
        [&](test::KillAtWrite::Outcome outcome) {
            // Opening the file after a kill also makes SQLite recover from the log left behind.
            const std::vector<int> landed = StoredSettings::open(file)->getInts(keys, 0);
            const bool none = landed == std::vector{2500, 10, 0};
            const bool all = landed == std::vector{1500, 30, 5};
            // Old values are acceptable only after a kill; a child that finished must have saved
            // the batch.
            EXPECT_TRUE(all || (none && outcome == test::KillAtWrite::Outcome::killed))
                << ::testing::PrintToString(landed);
            keptNone += none;
            keptAll += all;
        });
    // Kills fell both inside the commit and after it, in the close.
    EXPECT_GT(keptNone, 0);
    // The last round, which finishes, adds one by itself, so more than 1 takes at least one kill
    // after the batch was committed.
    EXPECT_GT(keptAll, 1);
    EXPECT_EQ(log(), std::vector<std::string>{});
}

// A held lock serves as the detector: a call that tried to write would wait out the short wait and
// return false, and the failure would be logged.
TEST_F(StoredSettingsTest, WritingTheStoredValueAgainTakesNoLock) {
    auto s = StoredSettings::open(file, kShortWait);
    s->setInt("coins", 7);
    s->setString("name", "Kit");
    test::LockHolder other(file);
    ASSERT_TRUE(other.held());
    // Each would fail on the lock if it wrote.
    EXPECT_TRUE(s->setInt("coins", 7));
    EXPECT_TRUE(s->setString("name", "Kit"));
    const StoredSettings::IntSetting same[] = {{"coins", 7}};
    EXPECT_TRUE(s->setInts(same));
    EXPECT_EQ(log(), std::vector<std::string>{});
    // Another kind of value is not the same value.
    EXPECT_FALSE(s->setString("coins", "7"));
}

// A real settings file big enough to span many pages, so cutting it short loses some.
std::string realDatabaseBytes(const fs::path& scratch) {
    {
        // 400 values of 200 bytes are 80,000 bytes, more than 19 pages of 4096. The block closes
        // the store before the file is read, so the content is in the main file and not still in
        // the -wal.
        auto s = StoredSettings::open(scratch);
        for (int i = 0; i < 400; ++i)
            s->setString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
    }
    return readFile(scratch);
}

// A sound SQLite file whose settings table has other columns, so it cannot be told from ours by
// its header or by the table's name.
std::string foreignDatabaseBytes(const fs::path& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings (name TEXT, volume REAL)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readFile(scratch);
}

// Whatever is wrong with the file, opening must move it aside byte for byte, log one line naming
// the new place, and start an empty store at the old path.
TEST_F(StoredSettingsTest, DamagedFileIsSetAsideWithOneLogLineAndPlayGoesOnFresh) {
    const std::string real = realDatabaseBytes(folder / "real.db");
    ASSERT_GT(real.size(), 3 * 4096u);
    std::string garbage(10000, '\0');
    // A fixed pattern, the same on every run: it begins 0, 138, 25 and repeats after 251 bytes.
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = char(i * 7919 % 251);

    struct Case {
        const char* name;
        std::string bytes;
    };
    // The damage sits at different depths. Some files fail at the first bytes; "header over
    // garbage" keeps SQLite's 100-byte header and breaks after it; the overwritten page is the
    // sixth, bytes 20480 to 24575, with the file's length unchanged.
    const Case cases[] = {
        {"garbage bytes", garbage},
        {"text file", "coins=500\nlevelsUnlocked=9\n"},
        {"cut to its first page", real.substr(0, 4096)},
        {"cut in half", real.substr(0, real.size() / 2)},
        {"cut inside the header", real.substr(0, 60)},
        {"header over garbage", real.substr(0, 100) + garbage},
        {"a page in the middle overwritten",
         real.substr(0, 5 * 4096) + garbage.substr(0, 4096) + real.substr(6 * 4096)},
        {"another program's settings table", foreignDatabaseBytes(folder / "foreign.db")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder data;
        const fs::path damaged = data / "settings.db";
        writeFile(damaged, c.bytes);
        // Drops lines from preparing the cases and from the case before, so the count below is
        // this open's alone.
        DebugLog::clear();

        {
            auto s = StoredSettings::open(damaged);
            EXPECT_EQ(s->file(), damaged);
            // The default must come back; the text file's "coins=500", for one, must not be picked
            // up.
            EXPECT_EQ(s->getInt("coins", 5), 5);
            s->setInt("coins", 11);
        }

        const auto aside = filesStartingWith(data.path(), "settings.db.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch prints the message and not thousands of
        // raw bytes.
        EXPECT_TRUE(readFile(aside[0]) == c.bytes) << "the damaged file was changed";
        ASSERT_EQ(log().size(), 1u);
        EXPECT_NE(log()[0].find("damaged"), std::string::npos) << log()[0];
        EXPECT_NE(log()[0].find(aside[0].string()), std::string::npos) << log()[0];

        // The fresh file is a real one: what was written goes on being kept.
        DebugLog::clear();
        EXPECT_EQ(StoredSettings::open(damaged)->getInt("coins", 0), 11);
        EXPECT_EQ(log(), std::vector<std::string>{});
    }
}

// Two damaged files in turn at the same path must leave two complete sets beside it, under names
// that do not clash.
TEST_F(StoredSettingsTest, DamagedFileTakesItsWalAndShmAlongAndNeverOverwritesAnEarlierOne) {
    for (int round = 0; round < 2; ++round) {
        writeFile(file, "not a database, round " + std::to_string(round));
        writeFile(file.string() + "-wal", "stale wal " + std::to_string(round));
        // SQLite rebuilds the -shm index in place, so only the -wal's bytes must be kept.
        writeFile(file.string() + "-shm", "stale shm");
        // Closed at the end of each round, before the next one writes damaged bytes over the same
        // path.
        auto s = StoredSettings::open(file);
        s->setInt("round", round);
        EXPECT_EQ(s->getInt("round", -1), round);
    }

    const auto aside = filesStartingWith(folder.path(), "settings.db.damaged-");
    // Two rounds of three files: the main file, its -wal and its -shm.
    ASSERT_EQ(aside.size(), 6u);
    std::vector<std::string> contents;
    for (const auto& p : aside) {
        const std::string name = p.string();
        if (name.ends_with("-shm"))
            continue;
        contents.push_back(readFile(p));
        if (name.ends_with("-wal")) {
            // Dropping the four characters of "-wal" gives the main file's name. The three must
            // share it, because SQLite finds a -wal by the database's name.
            EXPECT_TRUE(fs::exists(name.substr(0, name.size() - 4))) << name << " has no main file";
            EXPECT_TRUE(fs::exists(name.substr(0, name.size() - 4) + "-shm")) << name;
        }
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents,
              (std::vector<std::string>{"not a database, round 0", "not a database, round 1",
                                        "stale wal 0", "stale wal 1"}));
    EXPECT_EQ(log().size(), 2u);
}

// Here the path itself cannot be used: its parent is a file, it is a folder, or its parent is
// missing. That is not damage, so nothing is set aside and the store works in memory after one log
// line.
TEST_F(StoredSettingsTest, FileThatCannotBeOpenedGivesAWorkingInMemoryStore) {
    writeFile(folder / "a-file", "x");
    fs::create_directory(folder / "a-folder");
    const fs::path cases[] = {folder / "a-file" / "settings.db", folder / "a-folder",
                              folder / "missing" / "settings.db"};
    for (const fs::path& path : cases) {
        SCOPED_TRACE(path.string());
        DebugLog::clear();
        auto s = StoredSettings::open(path);
        EXPECT_EQ(s->file(), fs::path());
        s->setInt("coins", 3);
        EXPECT_EQ(s->getInt("coins", 0), 3);
        ASSERT_EQ(log().size(), 1u);
        EXPECT_NE(log()[0].find("cannot open " + path.string()), std::string::npos) << log()[0];
    }
    // The folder in the file's place must be left where it was, not renamed as a damaged file
    // would be.
    EXPECT_TRUE(fs::is_directory(folder / "a-folder"));
    EXPECT_TRUE(filesStartingWith(folder.path(), "a-folder.damaged").empty());
}

// Eight processes write 5000 keys each into one file. The keys carry the copy's number, so no copy
// overwrites another's and all 40,000 must be there at the end.
TEST_F(StoredSettingsTest, EightCopiesWritingAtOnceLoseNoWrite) {
    constexpr int kCopies = 8;
    constexpr int kKeys = 5000;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // A read meets the end of the pipe only when every write end is closed, so a child
            // keeping its own copy would wait for ever.
            close(start[1]);
            char c;
            // All go at once, when the parent closes its end; the file is made by whoever is first.
            (void)!read(start[0], &c, 1);
            DebugLog::setSink(nullptr);
            auto s = StoredSettings::open(file);
            int unsaved = 0;
            for (int i = 0; i < kKeys; ++i)
                unsaved += !s->setInt("copy" + std::to_string(copy) + "/" + std::to_string(i), i);
            // A test failure recorded in the child would not reach the parent, so the exit status
            // carries it: 0 only when every write was saved and nothing was logged.
            _exit(unsaved == 0 && DebugLog::lines().empty() ? 0 : 1);
        }
        copies.push_back(child);
    }
    close(start[0]);
    // The starting signal: with the last write end closed, all the waiting reads return.
    close(start[1]);
    for (pid_t child : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy status " << status;
    }

    auto s = StoredSettings::open(file);
    int missing = 0;
    for (int copy = 0; copy < kCopies; ++copy)
        for (int i = 0; i < kKeys; ++i)
            missing += s->getInt("copy" + std::to_string(copy) + "/" + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(log(), std::vector<std::string>{});
}

// A write waits for a lock as long as the store was opened to wait, and no longer.
TEST_F(StoredSettingsTest, WriteWaitsForAnotherProcesssLockAsLongAsItWasOpenedToWait) {
    struct Case {
        const char* name;
        // How long the other process keeps the lock, in milliseconds.
        int holdMs;  // -1: past the wait
        std::chrono::milliseconds wait;
        bool saved;
    };
    const Case cases[] = {
        {"a lock let go within the wait", 200, 2000ms, true},
        {"a lock held past a short wait", -1, kShortWait, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder data;
        const fs::path settingsFile = data / "settings.db";
        auto s = StoredSettings::open(settingsFile, c.wait);
        // Creates the file and its table before the other process locks it, and gives the old
        // value that a failed write must leave.
        s->setInt("coins", 1);
        // Declared after s and so destroyed before it: the lock is free again by the time the
        // store closes.
        test::LockHolder other(settingsFile, c.holdMs);
        ASSERT_TRUE(other.held());

        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(s->setInt("coins", 2), c.saved);
        const auto waited = std::chrono::steady_clock::now() - before;
        if (c.saved) {
            // The lock is held for 200 ms, counted from just before the clock starts; 100 leaves
            // room for that gap and still shows a real wait.
            EXPECT_GT(waited, 100ms) << "the lock was not held";
        } else {
            EXPECT_GE(waited, c.wait);
            EXPECT_LT(waited, StoredSettings::kLockWait) << "waited as long as the game does";
        }
        // Asks the file through another store, since s itself answers 2 even when its write
        // failed.
        EXPECT_EQ(StoredSettings::open(settingsFile)->getInt("coins", 0), c.saved ? 2 : 1);
    }
}

// Each case begins with the same failed write of coins 2 over a saved 1. They differ in when the
// lock is let go, and so in whether the kept value still reaches the file.
TEST_F(StoredSettingsTest, WriteThatCannotBeSavedIsKeptAndSavedLater) {
    struct Case {
        const char* name;
        // After the failed write, with the lock still held; returns the store when it is to
        // stay open.
        std::function<std::unique_ptr<StoredSettings>(std::unique_ptr<StoredSettings>,
                                                      test::LockHolder&)>
            then;
        int savedCoins;
        std::vector<std::string> logAfterwards;  // beyond the line of the failed write
    };
    const Case cases[] = {
        {"at the next write",
         [](std::unique_ptr<StoredSettings> s, test::LockHolder& other) {
             // With the lock gone, writing another key saves the kept coins too and clears the
             // reason.
             other.release();
             EXPECT_TRUE(s->setString("name", "Kit"));
             EXPECT_EQ(s->unsavedReason(), "");
             return s;
         },
         2,
         {}},
        {"when the store closes",
         [](std::unique_ptr<StoredSettings> s, test::LockHolder& other) {
             other.release();
             // Closing is the last chance to save. The null pointer returned tells the loop that
             // no store is open, which skips its check of the name.
             s.reset();
             return s;
         },
         2,
         {}},
        {"never, as the lock outlasts the store",
         [](std::unique_ptr<StoredSettings> s, test::LockHolder& other) {
             EXPECT_FALSE(s->setString("name", "Kit"));
             // The lock is still held while the store closes, so its last try fails as well. Two
             // keys are waiting by then, hence "it and 1 more are lost".
             s.reset();
             other.release();
             EXPECT_EQ(StoredSettings::open(other.file())->getString("name", "none"), "none");
             return s;
         },
         1,
         {"stored settings: could not save \"name\" (database is locked); it is kept for this "
          "run and tried again at the next write",
          "stored settings: could not save \"coins\" (database is locked); the store is closing, "
          "so it and 1 more are lost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder data;
        const fs::path settingsFile = data / "settings.db";
        DebugLog::clear();
        auto s = StoredSettings::open(settingsFile, kShortWait);
        s->setInt("coins", 1);
        test::LockHolder other(settingsFile);
        ASSERT_TRUE(other.held());

        EXPECT_FALSE(s->setInt("coins", 2));
        EXPECT_EQ(s->unsavedReason(), "database is locked");
        // The store answers with the value it could not save, so the running game sees its own
        // write.
        EXPECT_EQ(s->getInt("coins", 0), 2);
        // The kept value has a kind as well: asked for as text, the number gives the default.
        EXPECT_EQ(s->getString("coins", "text"), "text");
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0],
                  "stored settings: could not save \"coins\" (database is locked); it is kept for "
                  "this run and tried again at the next write");

        s = c.then(std::move(s), other);
        auto reopened = StoredSettings::open(settingsFile);
        EXPECT_EQ(reopened->getInt("coins", 0), c.savedCoins);
        if (s) {
            EXPECT_EQ(reopened->getString("name", ""), "Kit");
        }
        // The line of the failed write comes first, followed by the case's own lines; an
        // additional line or a changed order fails.
        std::vector<std::string> expected = {log()[0]};
        expected.insert(expected.end(), c.logAfterwards.begin(), c.logAfterwards.end());
        EXPECT_EQ(log(), expected);
    }
}

TEST_F(StoredSettingsTest, EachUnsavedKeyIsLoggedOnceHoweverOftenItFails) {
    auto s = StoredSettings::open(file, kShortWait);
    test::LockHolder other(file);
    ASSERT_TRUE(other.held());
    EXPECT_FALSE(s->setInt("coins", 1));
    // Fails like the write before it but adds no line, as coins has been reported already. The
    // newer value takes the place of the kept 1.
    EXPECT_FALSE(s->setInt("coins", 2));
    EXPECT_FALSE(s->setString("name", "Kit"));
    ASSERT_EQ(log().size(), 2u);
    EXPECT_NE(log()[0].find("could not save \"coins\""), std::string::npos) << log()[0];
    EXPECT_NE(log()[1].find("could not save \"name\""), std::string::npos) << log()[1];
    other.release();
    // One write that succeeds saves everything kept: coins and name go into the file together with
    // level.
    EXPECT_TRUE(s->setInt("level", 3));
    s.reset();

    auto reopened = StoredSettings::open(file);
    EXPECT_EQ(reopened->getInt("coins", 0), 2);
    EXPECT_EQ(reopened->getString("name", ""), "Kit");
    EXPECT_EQ(reopened->getInt("level", 0), 3);
    EXPECT_EQ(log().size(), 2u);
}

// The write-ahead log a copy of the game leaves when killed: `coins` written 1 to 200, one
// commit each, over a settings file that holds coins = 7.
std::string walLeftByAKilledCopy(const fs::path& file) {
    // This store closes at the end of the statement, so the 7 goes into the main file and the log
    // read below comes from the child alone.
    StoredSettings::open(file)->setInt("coins", 7);
    const pid_t child = fork();
    if (child == 0) {
        auto s = StoredSettings::open(file);
        for (int i = 1; i <= 200; ++i)
            s->setInt("coins", i);
        // Dying without closing leaves the 200 commits in the -wal, not merged into the main file.
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return readFile(file.string() + "-wal");
}

// Tells a damaged log from one merely left by a crash. A log whose header is unusable is copied
// aside and reported, and the settings in the main file are used. One that is sound up to a torn
// end is replayed in silence.
TEST_F(StoredSettingsTest, DamagedWalIsCopiedAsideWithOneLogLineAndTheFileBeforeItKept) {
    const fs::path scratch = folder / "scratch.db";
    const std::string wal = walLeftByAKilledCopy(scratch);
    // Read as plain bytes, not through SQLite, so the main file stays at coins = 7 with nothing
    // from the log merged in.
    const std::string sound = readFile(scratch);
    // A 32-byte header and then, for each of the 200 commits, one frame of a 24-byte header and a
    // 4096-byte page: 824,032 bytes. The cases below rely on this layout.
    ASSERT_EQ(wal.size(), 32 + 200 * (24 + 4096u));
    // One bit is flipped among the bytes that the header's checksum covers, so the stored checksum
    // no longer matches.
    std::string badChecksum = wal;
    badChecksum[16] ^= 1;  // the checkpoint sequence number

    struct Case {
        const char* name;
        std::string wal;
        int coins;
        const char* problem;  // empty: the -wal is sound
    };
    // Cutting 100 bytes off the end breaks only frame 200, so replay stops after frame 199 and
    // coins is 199. An empty log has nothing to replay and leaves 7.
    const Case cases[] = {
        {"garbage", std::string(5000, 'x'), 7, "it is not a write-ahead log"},
        {"cut inside its header", wal.substr(0, 20), 7, "it is cut short inside its header"},
        {"header checksum wrong", badChecksum, 7, "its header fails its checksum"},
        {"left by a killed copy", wal, 200, ""},
        {"last frame torn by a crash", wal.substr(0, wal.size() - 100), 199, ""},
        {"empty", "", 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder data;
        const fs::path settingsFile = data / "settings.db";
        writeFile(settingsFile, sound);
        // Put next to the main file under the name SQLite looks for, so opening the settings finds
        // it.
        writeFile(settingsFile.string() + "-wal", c.wal);
        DebugLog::clear();

        auto s = StoredSettings::open(settingsFile);
        EXPECT_EQ(s->getInt("coins", 0), c.coins);
        const auto copies = filesStartingWith(data.path(), "settings.db.damaged-");
        // Sound logs end here: nothing may be reported and no copy made.
        if (*c.problem == '\0') {
            EXPECT_EQ(log(), std::vector<std::string>{});
            EXPECT_EQ(copies, std::vector<fs::path>{});
            continue;
        }
        // Only the -wal is copied aside; the main file is sound and stays in use.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(copies[0].string().ends_with("-wal")) << copies[0];
        EXPECT_TRUE(readFile(copies[0]) == c.wal) << "the copy differs from the damaged -wal";
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0], "stored settings: " + settingsFile.string() + "-wal is damaged (" +
                                c.problem + "); kept a copy as " + copies[0].string() +
                                ", opened the settings saved before it");

        // Play goes on saving into the sound file.
        s->setInt("coins", 8);
        // Closed first, so the value read next comes from the file through a new store.
        s.reset();
        DebugLog::clear();
        EXPECT_EQ(StoredSettings::open(settingsFile)->getInt("coins", 0), 8);
        EXPECT_EQ(log(), std::vector<std::string>{});
    }
}

// Without a store set, current() hands out one in memory, and the same one each time, so values
// written to it can be read back.
TEST_F(StoredSettingsTest, CurrentIsTheStoreSetOrElseOneInMemory) {
    StoredSettings& fallback = StoredSettings::current();
    EXPECT_EQ(fallback.file(), fs::path());
    fallback.setInt("coins", 8);
    EXPECT_EQ(StoredSettings::current().getInt("coins", 0), 8);

    auto s = StoredSettings::open(file);
    StoredSettings::setCurrent(s.get());
    EXPECT_EQ(&StoredSettings::current(), s.get());
    // The 8 written to the fallback does not show through: the store on the file is empty and
    // gives the default.
    EXPECT_EQ(StoredSettings::current().getInt("coins", 0), 0);

    // setCurrent was given a plain pointer, so it is taken back before s is destroyed at the end
    // of the test.
    StoredSettings::setCurrent(nullptr);
    EXPECT_EQ(&StoredSettings::current(), &fallback);
}

}  // namespace
}  // namespace gc
