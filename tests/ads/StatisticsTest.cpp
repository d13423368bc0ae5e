/*
 * Checks the counters kept in the stored settings: reading, setting, incrementing, and the
 * one-line text that exports and imports them all. Export and import share a form, name and value
 * joined by a colon with a comma after each entry, so one test feeds an export straight back in.
 * Import first checks the layout of the whole text and then writes in counter order, which decides
 * what a failed import leaves behind. Each test except the name lookup gets an empty store from
 * the fixture.
 */
#include "ads/Statistics.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/ads/SettingsFixture.h"

namespace gc::test {
namespace {

using StatisticsTest = SettingsFixture;

// An absent counter is exported as 0, so an empty store still gives the full list.
const std::string kFresh =
    "Rating:0,GameTime:0,MoneySpent:0,GameOpened:0,GamePlayed:0,IAPTry:0,IAPPackage:0,"
    "AdmobTry:0,AdmobShown:0,KestrelTry:0,KestrelShown:0,MyAdShown:0,TotalPics:0,PiecesFill:0,"
    "PicsDone:0,PhotosDone:0,";

TEST_F(StatisticsTest, ExportListsEveryCounterInOrderWithATrailingComma) {
    EXPECT_EQ(Statistics::ToList(), kFresh);
    Statistics::Increment(Stat::AdmobTry);
    Statistics::Increment(Stat::AdmobTry);
    Statistics::Increment(Stat::AdmobTry);
    Statistics::Set(Stat::AdmobShown, 2);
    Statistics::Increment(Stat::MyAdShown);
    Statistics::Set(Stat::PhotosDone, -7);
    EXPECT_EQ(Statistics::ToList(),
              "Rating:0,GameTime:0,MoneySpent:0,GameOpened:0,GamePlayed:0,IAPTry:0,IAPPackage:0,"
              "AdmobTry:3,AdmobShown:2,KestrelTry:0,KestrelShown:0,MyAdShown:1,TotalPics:0,"
              "PiecesFill:0,PicsDone:0,PhotosDone:-7,");
    EXPECT_EQ(settings->getInt("StatAdmobTry", -1), 3);
    EXPECT_EQ(settings->getInt("StatPhotosDone", -1), -7);
}

// A stored 0 is a value and wins over the default of 9. Setting without a value stores 1.
TEST_F(StatisticsTest, GetUsesItsDefaultOnlyForAnAbsentCounter) {
    EXPECT_EQ(Statistics::Get(Stat::AdmobTry, 9), 9);
    Statistics::Set(Stat::AdmobTry, 0);
    EXPECT_EQ(Statistics::Get(Stat::AdmobTry, 9), 0);
    Statistics::Set(Stat::Rating);
    EXPECT_EQ(Statistics::Get(Stat::Rating), 1);
}

// The sum is held at the limits because overflow of a signed int is undefined: INT_MAX - 1 plus 5
// gives INT_MAX, and INT_MIN + 1 minus 3 gives INT_MIN.
TEST_F(StatisticsTest, IncrementStopsAtTheIntRange) {
    Statistics::Set(Stat::GameTime, INT_MAX - 1);
    Statistics::Increment(Stat::GameTime, 5);
    EXPECT_EQ(Statistics::Get(Stat::GameTime), INT_MAX);
    Statistics::Increment(Stat::GameTime);
    EXPECT_EQ(Statistics::Get(Stat::GameTime), INT_MAX);
    Statistics::Set(Stat::MoneySpent, INT_MIN + 1);
    Statistics::Increment(Stat::MoneySpent, -3);
    EXPECT_EQ(Statistics::Get(Stat::MoneySpent), INT_MIN);
}

TEST_F(StatisticsTest, ImportWritesEveryCounter) {
    struct Case {
        const char* text;
        int admobTry, rating, photosDone;
    };
    const Case cases[] = {
        {"", 0, 0, 0},
        // The last piece is not an entry, so an entry without its comma counts for nothing.
        {"AdmobTry:5", 0, 0, 0},
        {"AdmobTry:5,", 5, 0, 0},
        // Text after a second colon is not part of the value.
        {"AdmobTry:5:7,", 5, 0, 0},
        {"AdmobTry: -12 ,Rating:+3,", -12, 3, 0},
        {"Unknown:4,AdmobTry:1,admobtry:8,", 1, 0, 0},
        {"PhotosDone:2147483647,Rating:-2147483648,", 0, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 77 tells a counter written as 0 from one left alone. MyAdShown is in none
        // of the texts and must still end at 0.
        for (int i = 0; i < Statistics::kCount; ++i)
            Statistics::Set(static_cast<Stat>(i), 77);
        const Checked<> result = Statistics::SetAll(c.text);
        EXPECT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(Statistics::Get(Stat::AdmobTry, -1), c.admobTry);
        EXPECT_EQ(Statistics::Get(Stat::Rating, -1), c.rating);
        EXPECT_EQ(Statistics::Get(Stat::PhotosDone, -1), c.photosDone);
        EXPECT_EQ(Statistics::Get(Stat::MyAdShown, -1), 0);
    }
}

TEST_F(StatisticsTest, ExportThenImportGivesTheSameCounters) {
    // Gives every counter a different value, the first one negative: -3, 997, 1997 and so on.
    // PicsDone has index 14, hence 13997 below.
    for (int i = 0; i < Statistics::kCount; ++i)
        Statistics::Set(static_cast<Stat>(i), i * 1000 - 3);
    const std::string exported = Statistics::ToList();
    for (int i = 0; i < Statistics::kCount; ++i)
        Statistics::Set(static_cast<Stat>(i), 0);
    ASSERT_TRUE(Statistics::SetAll(exported).ok());
    EXPECT_EQ(Statistics::ToList(), exported);
    EXPECT_EQ(Statistics::Get(Stat::PicsDone), 13997);
}

TEST_F(StatisticsTest, MalformedImportSaysWhyAndWritesWhatTheRulesAllow) {
    struct Case {
        const char* text;
        const char* errorMentions;
        // After the failure, with every counter 77 before: AdmobTry, AdmobShown, MyAdShown.
        int admobTry, admobShown, myAdShown;
    };
    const Case cases[] = {
        // Faults in the layout stop the import before any counter is written.
        {"AdmobTry:1,,", "entry 2", 77, 77, 77},
        {"AdmobTry:1,Broken,", "\"Broken\"", 77, 77, 77},
        {"AdmobTry:1,AdmobTry:2,", "twice", 77, 77, 77},
        // A bad number stops at its counter: those before it are written, the rest are not.
        {"AdmobTry:1,AdmobShown:lots,MyAdShown:3,", "AdmobShown", 1, 77, 77},
        {"AdmobShown:2147483648,", "AdmobShown", 0, 77, 77},
        {"AdmobShown:,", "AdmobShown", 0, 77, 77},
        {"AdmobShown:1.5,", "AdmobShown", 0, 77, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int i = 0; i < Statistics::kCount; ++i)
            Statistics::Set(static_cast<Stat>(i), 77);
        const Checked<> result = Statistics::SetAll(c.text);
        // Must end the test on success, as the error text is read next.
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.errorMentions), std::string::npos) << result.error();
        EXPECT_EQ(Statistics::Get(Stat::AdmobTry), c.admobTry);
        EXPECT_EQ(Statistics::Get(Stat::AdmobShown), c.admobShown);
        EXPECT_EQ(Statistics::Get(Stat::MyAdShown), c.myAdShown);
    }
}

// Needs no stored settings, so it uses no fixture. The index is the place in the export order
// counted from zero, and -1 means not found. Case, a trailing space and the Stat prefix of the
// stored keys all prevent a match.
TEST(StatisticsNames, IndexIsFoundByTheExactName) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"KestrelShown", 10}, {"Rating", 0}, {"PhotosDone", 15},
                          {"kestrelshown", -1}, {"", -1},      {"KestrelShown ", -1},
                          {"StatRating", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Statistics::GetIndexOf(c.name), c.index);
    }
}

}  // namespace
}  // namespace gc::test
