/*
 * Checks the player's record: starting values, what survives a relaunch, and the rules built on
 * top of it. PlayerLocalData keeps copies of stored values that InitData fills, so tests write
 * through its setters, call Launch and read again, or look into PlayerPrefs to see what was really
 * stored. The time gates set the clock by hand and depend on the record's odd date text, which the
 * last test pins down on its own.
 */
#include "data/PlayerLocalData.h"

#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "data/SongData.h"
#include "tests/data/CatalogueFixture.h"

namespace tempodash::test {
namespace {

using engine::PlayerPrefs;

class PlayerRecordTest : public ClockedCatalogueTest {
 protected:
  // A new launch: the store is reopened and the record's launch step runs.
  static void Launch() {
    // Closing comes first, so that InitData reads what reached the store and not values still held
    // in memory.
    PlayerPrefs::Close();
    PlayerLocalData::InitData();
  }
};

// Starts from an empty store. The value 1 under firstEnterGame marks the record as begun and makes
// later launches read instead of reset.
TEST_F(PlayerRecordTest, FirstLaunchWritesTheStartingRecord) {
  Launch();
  EXPECT_EQ(PlayerPrefs::GetInt("firstEnterGame"), 1);
  EXPECT_EQ(PlayerLocalData::Power(), 11);
  EXPECT_EQ(PlayerLocalData::Coin(), 0);
  EXPECT_EQ(PlayerLocalData::PlayerStar(), 0);
  EXPECT_EQ(PlayerLocalData::BgmVolume(), 0.5f);
  EXPECT_EQ(PlayerLocalData::SoundsVolume(), 0.5f);
  EXPECT_EQ(PlayerLocalData::Vibration(), 20);
  EXPECT_EQ(PlayerLocalData::Sensitivity(), 0.0f);
  EXPECT_TRUE(PlayerLocalData::IsFirstPlay());
  EXPECT_TRUE(PlayerLocalData::PlayerFinishSong().empty());
  EXPECT_TRUE(PlayerLocalData::PaintList().empty());
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(1));
  EXPECT_TRUE(PlayerLocalData::GetSelectTheme(1));
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{1});
  // Both gates are open from the start, since the record holds no date of an earlier showing.
  EXPECT_TRUE(PlayerLocalData::CanShowDaily());
  EXPECT_TRUE(PlayerLocalData::CanShowRate());
  EXPECT_TRUE(PlayerLocalData::ShowShopRed());
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerFinishSong")) << "the empty list is not written";
  EXPECT_FALSE(PlayerPrefs::HasKey("PaintList"));
  // Store and mirrors agree.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerPower"), 11);
  EXPECT_EQ(PlayerPrefs::GetFloat("PlayerBgmVolume"), 0.5f);
}

TEST_F(PlayerRecordTest, SecondLaunchReadsTheRecordBack) {
  Launch();
  // The values differ from the starting ones, so a second launch that reset the record would be
  // noticed.
  PlayerLocalData::SetCoin(250);
  PlayerLocalData::SetPower(14);
  PlayerLocalData::SetPlayerStar(9);
  PlayerLocalData::SetBgmVolume(0.25f);
  PlayerLocalData::SetSoundsVolume(0.75f);
  PlayerLocalData::SetSensitivity(0.6f);
  PlayerLocalData::SetVibration(80);
  PlayerLocalData::SetIsFirstPlay(false);
  PlayerLocalData::SetBattleGameNum(4);
  PlayerLocalData::SetBattleGameNumWin(2);
  PlayerLocalData::SetPlayerFinishBoxCount(3);
  // Any text will do: PlayerLocalData stores it as it is, and decrypting is left to the catalogue.
  PlayerLocalData::SetPaintList("envelope");
  PlayerLocalData::SetPlayerFinishSong({1001, 1003});
  EXPECT_EQ(PlayerPrefs::GetString("PlayerFinishSong"), "1001,1003");

  Launch();
  EXPECT_EQ(PlayerLocalData::Coin(), 250);
  EXPECT_EQ(PlayerLocalData::Power(), 14);
  EXPECT_EQ(PlayerLocalData::PlayerStar(), 9);
  EXPECT_EQ(PlayerLocalData::BgmVolume(), 0.25f);
  EXPECT_EQ(PlayerLocalData::SoundsVolume(), 0.75f);
  // An exact comparison on purpose. 0.6 has no exact binary form, so the store must keep the
  // float's full precision for it to return unchanged.
  EXPECT_EQ(PlayerLocalData::Sensitivity(), 0.6f);
  EXPECT_EQ(PlayerLocalData::Vibration(), 80);
  EXPECT_FALSE(PlayerLocalData::IsFirstPlay());
  EXPECT_EQ(PlayerLocalData::BattleGameNum(), 4);
  EXPECT_EQ(PlayerLocalData::BattleGameNumWin(), 2);
  EXPECT_EQ(PlayerLocalData::PlayerFinishBoxCount(), 3);
  EXPECT_EQ(PlayerLocalData::PaintList(), "envelope");
  EXPECT_EQ(PlayerLocalData::PlayerFinishSong(), (std::vector<int>{1001, 1003}));
}

TEST_F(PlayerRecordTest, FinishedSongsTextIsSplitAtCommas) {
  // In the last row the pieces are "1001", "", "x" and "1004". Those that are not numbers are
  // skipped, without ending the reading or leaving a 0 in the list.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"", {}}, {"1001", {1001}}, {"1001,1003", {1001, 1003}}, {"1001,,x,1004", {1001, 1004}}};
  for (const auto& [text, ids] : cases) {
    SCOPED_TRACE(text);
    // Marks the record as begun. Without it the first pass would count as a first launch and the
    // planted text would not be read.
    PlayerPrefs::SetInt("firstEnterGame", 1);
    PlayerPrefs::SetString("PlayerFinishSong", text);
    Launch();
    EXPECT_EQ(PlayerLocalData::PlayerFinishSong(), ids);
  }
}

// Only the value 1 means an existing record. With 2 the launch starts over, and the 500 coins are
// gone from both the copy and the store.
TEST_F(PlayerRecordTest, AnyFirstEnterValueOtherThanOneIsAFirstLaunch) {
  PlayerPrefs::SetInt("firstEnterGame", 2);
  PlayerPrefs::SetInt("PlayerCoin", 500);
  Launch();
  EXPECT_EQ(PlayerLocalData::Coin(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 0);
}

TEST_F(PlayerRecordTest, CoinsNeverGoNegative) {
  Launch();
  // Negative amounts are stored as 0, not refused, so spending too much empties the purse.
  for (int value : {-30, -1, INT32_MIN}) {
    PlayerLocalData::SetCoin(value);
    EXPECT_EQ(PlayerLocalData::Coin(), 0);
    // The default of -5 proves that a 0 was written, since a missing key would read as -5.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin", -5), 0);
  }
  // The sum starts from the corrected 0, so no hidden debt is taken off the 40.
  PlayerLocalData::SetCoin(PlayerLocalData::Coin() + 40);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 40);
}

TEST_F(PlayerRecordTest, CarsOneAndSevenAreAlwaysOwnedAndSelectionFallsBackToCarOne) {
  Launch();
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(7));
  EXPECT_FALSE(PlayerLocalData::GetThemeUnlock(2));
  PlayerLocalData::SetThemeUnlock(2, 1);
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(2));
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCarUnlock2"), 1);
  // Taking ownership away has no effect for these two cars, whatever value is passed.
  PlayerLocalData::SetThemeUnlock(1, 0);
  PlayerLocalData::SetThemeUnlock(7, 0);
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(1));
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(7));

  // Selected out of order, yet returned by rising id, and several cars can be selected at once.
  PlayerLocalData::SetSelectTheme(9, 1);
  PlayerLocalData::SetSelectTheme(3, 1);
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), (std::vector<int>{1, 3, 9}));
  // Deselecting the last car must not leave the player without one, so car 1 comes back.
  for (int id : {1, 3, 9}) PlayerLocalData::SetSelectTheme(id, 0);
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{1});
  EXPECT_TRUE(PlayerLocalData::GetSelectTheme(1)) << "car 1 is selected again in the record";
  // The key holds 1 even though 0 was passed for car 1 above.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCarUnlock1"), 1);

  PlayerLocalData::SetThemeVideoTimes(12, 2);
  PlayerLocalData::SetThemeStarVideo(10, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SetCarVideoTimes12"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerThemeStarVideo10"), 1);
}

TEST_F(PlayerRecordTest, NextSongRules) {
  // The hard level sits between the normal ones to show that it takes no index: 0, 1 and 2 are
  // 1001, 1002 and 1003.
  SetBuiltInSongList(
      Json::array({SongRecord(1001, "A"), SongRecord(2001, "A", "hard"), SongRecord(1002, "B"), SongRecord(1003, "C")})
          .dump());
  Launch();
  struct Case {
    int idx;
    int mainLevel;  // GetNextPlaySongDataMain
    int nextLevel;  // GetNextPlaySongData
  };
  // The main view uses the index as it is and falls back to the first song when it is out of
  // range, so 3 gives 1001. The other takes index + 1 and stays on the last song: 2 and 3 both
  // give 1003, and -1 gives index 0. INT32_MAX must not overflow when 1 is added.
  for (const Case& c : {Case{0, 1001, 1002}, Case{1, 1002, 1003}, Case{2, 1003, 1003}, Case{3, 1001, 1003},
                        Case{-1, 1001, 1001}, Case{INT32_MAX, 1001, 1003}}) {
    SCOPED_TRACE(c.idx);
    EXPECT_EQ(PlayerLocalData::GetNextPlaySongDataMain(c.idx)->LevelID(), c.mainLevel);
    EXPECT_EQ(PlayerLocalData::GetNextPlaySongData(c.idx)->LevelID(), c.nextLevel);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("1003UnlockSong"), 1) << "the main view's song is marked unlocked";
  EXPECT_FALSE(PlayerPrefs::HasKey("2001UnlockSong"));
}

TEST_F(PlayerRecordTest, DailyGateOpensOnTheNextCalendarDay) {
  Launch();
  struct Case {
    DateTime collected;
    DateTime asked;
    bool open;
  };
  // The gate looks at calendar days, not at 24 hours: one second across midnight opens it, and
  // almost a full day before midnight does not. The year-end rows show that the year counts too,
  // because the day of the year falls from 366 to 1.
  const Case cases[] = {
      {{2026, 6, 15, 10, 30, 0}, {2026, 6, 15, 10, 30, 0}, false},  // right after collecting
      {{2026, 6, 15, 0, 0, 1}, {2026, 6, 15, 23, 59, 59}, false},  // same day, any hour
      {{2026, 6, 15, 23, 59, 59}, {2026, 6, 16, 0, 0, 0}, true},  // next local midnight
      {{2026, 6, 15, 13, 5, 0}, {2026, 6, 16, 0, 0, 0}, true},  // written as "01" o'clock
      {{2026, 12, 31, 22, 0, 0}, {2027, 1, 1, 0, 0, 1}, true},  // new year
      {{2024, 12, 31, 12, 0, 0}, {2025, 1, 1, 0, 0, 0}, true},  // leap-year day 366 to day 1
      {{2026, 3, 1, 9, 0, 0}, {2026, 2, 28, 9, 0, 0}, false},  // clock set back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collected.ToRecordText() + " -> " + c.asked.ToRecordText());
    // The setter stores text that loses the minutes and the half of the day. The date itself
    // survives, which is all this gate needs.
    PlayerLocalData::SetDailyTime(c.collected);
    SetClock(c.asked);
    EXPECT_EQ(PlayerLocalData::CanShowDaily(), c.open);
  }
  // None of these fits the record's format, the default date included. They read as the earliest
  // date, so the gate is open.
  for (const char* unreadable : {PlayerLocalData::kDefaultDate, "", "06/15/2026 10:30:00", "garbage"}) {
    PlayerPrefs::SetString("DailyTime", unreadable);
    EXPECT_TRUE(PlayerLocalData::CanShowDaily()) << unreadable;
  }
}

TEST_F(PlayerRecordTest, RateGateWaitsMoreThan48HoursFromTheTimeAsStored) {
  Launch();
  // Dismissed at 09:00:20, stored as "06/15/2026 09:15:20": read back at 09:00:20.
  PlayerLocalData::SetShowRateTime({2026, 6, 15, 9, 0, 20});
  EXPECT_EQ(PlayerPrefs::GetString("ShowRateTime"), "06/15/2026 09:15:20");
  // The wait has to be longer than 48 hours: at exactly 48 the gate is still shut, and one second
  // later it opens.
  const std::pair<DateTime, bool> cases[] = {
      {{2026, 6, 15, 9, 0, 21}, false},
      {{2026, 6, 17, 9, 0, 20}, false},  // exactly 48 hours
      {{2026, 6, 17, 9, 0, 21}, true},
  };
  for (const auto& [asked, open] : cases) {
    SetClock(asked);
    EXPECT_EQ(PlayerLocalData::CanShowRate(), open) << asked.ToRecordText();
  }
  PlayerLocalData::SetRate(1);
  SetClock({2030, 1, 1, 0, 0, 0});
  EXPECT_FALSE(PlayerLocalData::CanShowRate()) << "never once the player rated";
  // Clears the rating again, because it would keep the gate shut whatever the dates below say.
  PlayerLocalData::SetRate(0);
  // An evening dismissal reads back 12 hours early: 37 real hours later the
  // stored time, as read, is 49 hours back.
  PlayerLocalData::SetShowRateTime({2029, 12, 30, 23, 0, 0});
  SetClock({2030, 1, 1, 12, 0, 0});
  EXPECT_TRUE(PlayerLocalData::CanShowRate());
  PlayerPrefs::DeleteKey("ShowRateTime");
  EXPECT_TRUE(PlayerLocalData::CanShowRate()) << "a missing date reads as the earliest one";
}

TEST_F(PlayerRecordTest, FlagsAndCountersUseTheirKeys) {
  Launch();
  PlayerLocalData::SetPlayingSongIdx(4);
  PlayerLocalData::SetNewSongNum(2);
  PlayerLocalData::SetAcceptProctol(1);
  PlayerLocalData::SetSaveVersion(8);
  PlayerLocalData::SetShowShopRed(0);
  PlayerLocalData::UnlockSong(1002);
  // The relaunch in the middle makes the getters below prove that each value reached the store.
  Launch();
  EXPECT_EQ(PlayerLocalData::GetPlayingSongIdx(), 4);
  EXPECT_EQ(PlayerLocalData::GetNewSongNum(), 2);
  EXPECT_TRUE(PlayerLocalData::IsAcceptProctol());
  EXPECT_FALSE(PlayerLocalData::IsRate());
  EXPECT_EQ(PlayerLocalData::GetSaveVersion(), 8);
  EXPECT_FALSE(PlayerLocalData::ShowShopRed());
  EXPECT_EQ(PlayerPrefs::GetInt("1002UnlockSong"), 1);
  // A default-made song, with no unlock of its own recorded, counts as unlocked.
  EXPECT_TRUE(PlayerLocalData::IsSongUnlock(SongData()));
}

// Needs no fixture, as it works on values alone. The text has month, day and year, the hour on a
// 12-hour clock without a mark, the day once more where minutes would stand, and the seconds.
TEST(RecordDateTest, TextKeepsTheDateAndReadsBackWithTheFormatsQuirks) {
  struct Case {
    DateTime written;
    const char* text;
    DateTime readBack;
  };
  const Case cases[] = {
      {{2026, 6, 15, 9, 41, 7}, "06/15/2026 09:15:07", {2026, 6, 15, 9, 0, 7}},  // minutes become the day
      {{2026, 6, 15, 21, 41, 7}, "06/15/2026 09:15:07", {2026, 6, 15, 9, 0, 7}},  // PM reads as AM
      {{2026, 1, 2, 0, 30, 59}, "01/02/2026 12:02:59", {2026, 1, 2, 0, 0, 59}},  // "12" without a mark is AM
      {{2026, 12, 31, 12, 5, 0}, "12/31/2026 12:31:00", {2026, 12, 31, 0, 0, 0}},  // so noon reads as midnight
      {{2026, 12, 31, 23, 59, 59}, "12/31/2026 11:31:59", {2026, 12, 31, 11, 0, 59}},
      {{1, 1, 1, 0, 0, 0}, "01/01/0001 12:01:00", {1, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.written.ToRecordText(), c.text);
    auto back = DateTime::TryParseRecordText(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.readBack) << c.text;
    // The day must survive whatever happens to the time, because the daily gates depend on it.
    EXPECT_EQ(back->DayOfYear(), c.written.DayOfYear());
    EXPECT_LE(back->TotalSeconds(), c.written.TotalSeconds()) << "never later than written";
    // The largest loss is twelve hours plus 59 minutes: 23:59:59 is read back as 11:00:59, which
    // is 46,740 seconds earlier and under the limit of 46,800.
    EXPECT_LT(c.written.TotalSeconds() - back->TotalSeconds(), 13 * 3600);
  }
  // The writer puts midnight as 12, but the reader takes 00 as well.
  auto foreignZero = DateTime::TryParseRecordText("06/15/2026 00:15:07");  // not ours, but valid
  ASSERT_TRUE(foreignZero);
  EXPECT_EQ(foreignZero->hour, 0);
  // Each text breaks one rule or more: the second day number must match the first, fields need two
  // digits, the date must exist, hours stop at 12 and seconds at 59, the separators are fixed, and
  // nothing may come before or after.
  for (const char* bad :
       {"1970-1-1 00:00:00", "06/15/2026 09:14:07", "6/15/2026 09:15:07", "02/30/2026 09:30:00", "06/15/2026 13:15:07",
        "06/15/2026 09:15:60", " 06/15/2026 09:15:07", "06/15/2026 09:15:07 PM", "06-15-2026 09:15:07", ""}) {
    EXPECT_FALSE(DateTime::TryParseRecordText(bad)) << bad;
    // The two readers differ only in how they report failure: one gives an empty result, the other
    // the earliest date, which the gates treat as long ago.
    EXPECT_EQ(DateTime::ParseRecordText(bad), DateTime::MinValue()) << bad;
  }
  EXPECT_EQ((DateTime{2024, 12, 31}).DayOfYear(), 366);
  // One second carries through minute, hour, day, month and year.
  EXPECT_EQ((DateTime{2026, 12, 31, 23, 59, 59}).AddSeconds(1), (DateTime{2027, 1, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace tempodash::test
