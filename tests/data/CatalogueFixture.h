#pragma once
// A fresh engine and record per test, with helpers that put song lists where
// the catalogue looks for them and build song records.
#include <string>

#include "core/AESUtils.h"
#include "core/DateTime.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "data/DataManager.h"
#include "engine/io/FileUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {

// A song list record: the 17 values by position.
inline Json SongRecord(int levelId, const std::string& name, const std::string& difficulty = "normal",
                       const std::string& unlockType = "star", const std::string& unlockNum = "",
                       const std::string& hot = "", const std::string& fresh = "", const std::string& speed = "",
                       const std::string& tags = "normal") {
  return Json::array({std::to_string(levelId), name, "Artist", difficulty, unlockType, unlockNum,
                      "http://songs.example/" + name + ".mp3", "3", "http://songs.example/" + name + ".png", "", "120",
                      "0", "40000", tags, hot, fresh, speed});
}

class CatalogueTest : public EngineTest {
 protected:
  // The device copy of the song list, as the version check stores it.
  static void WriteStoredSongList(const std::string& plainJson) {
    engine::FileUtil::WriteAtomic(GameConfig::songlistPatch(), AESUtils::AESEncrypt(plainJson, GameConfig::aesKey()));
  }
  // Replaces the built-in song list for this test.
  static void SetBuiltInSongList(const std::string& plainJson) {
    engine::Resources::AddMemory(GameConfig::songlistLocalPatch, AESUtils::AESEncrypt(plainJson, GameConfig::aesKey()));
  }
  // Destroys the live catalogue so the next Instance() loads everything again,
  // as the next launch would.
  static void Relaunch() {
    if (DataManager* dm = DataManager::Existing()) engine::GameObject::DestroyImmediate(dm->gameObject());
    engine::PlayerPrefs::Close();
  }
};

// A catalogue test whose clock stands where the test puts it (15 June 2026,
// 10:30 until moved).
class ClockedCatalogueTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    SetClock({2026, 6, 15, 10, 30, 0});
  }
  void TearDown() override {
    DateTime::SetClock(nullptr);
    CatalogueTest::TearDown();
  }
  void SetClock(DateTime t) {
    now = t;
    DateTime::SetClock([this] { return now; });
  }
  DateTime now;
};

}  // namespace tempodash::test
