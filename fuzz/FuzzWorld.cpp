/*
 * Keeps one game environment per process for the harnesses to reset and fill. The first Get()
 * makes a private temporary folder, makes it the persistent data path and ends in Reset().
 * Harnesses call Reset() before writing their files, since it deletes whatever the folder holds.
 */
#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/util/Log.h"

namespace tempodash::fuzz {

namespace fs = std::filesystem;

FuzzWorld& FuzzWorld::Get() {
  static FuzzWorld world;
  return world;
}

FuzzWorld::FuzzWorld() {
  std::string pattern = (fs::temp_directory_path() / "tempodash-fuzz-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
  if (!::mkdtemp(pattern.data())) std::abort();
  dir_ = pattern;
  // Millions of inputs would bury a crash report under their log lines.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  engine::Resources::SetRoot(Settings::Get().resourcesDir);
  engine::Application::SetPersistentDataPath(dir_);
  Reset();
}

FuzzWorld::~FuzzWorld() {
  // The engine and the record go before the folder that holds the record file.
  engine_.reset();
  engine::PlayerPrefs::Close();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void FuzzWorld::Reset() {
  // Assigning the new engine below would destroy the old one only after building its successor;
  // resetting here keeps two from coexisting.
  engine_.reset();
  engine::PlayerPrefs::Close();
  engine::Resources::ClearMemory();
  std::error_code ec;
  // Only the contents go: dir_ itself must stay, as the persistent data path still names it.
  for (const auto& entry : fs::directory_iterator(dir_, ec)) fs::remove_all(entry.path(), ec);
  engine_ = std::make_unique<engine::Engine>();
}

void FuzzWorld::Frames(int n) {
  // The step is fixed, whatever the real time: 50 frames add up to 1.0.
  for (int i = 0; i < n; ++i) engine_->Frame(0.02f);
}

void FuzzWorld::Write(const std::string& path, const std::string& bytes) {
  engine::FileUtil::CreateDirectories(fs::path(path).parent_path());
  engine::FileUtil::WriteAtomic(path, bytes);
}

void FuzzWorld::WriteEncrypted(const std::string& path, const std::string& plain) {
  Write(path, AESUtils::AESEncrypt(plain, GameConfig::aesKey()));
}

void FuzzWorld::WriteSmallSongList() {
  // Records as the content server writes them: id, name, artist, difficulty, unlock type and number,
  // song URL, stars, cover URL, empty, BPM, start and end time, tags, hot, new, speed.
  Json list = Json::array();
  // Only id and name differ between records: the second starts "1002", "B".
  for (const auto& [id, name] : {std::pair{1001, "A"}, std::pair{1002, "B"}, std::pair{1003, "C"}})
    list.push_back(Json::array({std::to_string(id), name, "Artist", "normal", "star", "", "http://127.0.0.1/s.mp3", "3",
                                "http://127.0.0.1/s.png", "", "120", "0", "40000", "normal", "", "", ""}));
  WriteEncrypted(GameConfig::songlistPatch(), list.dump());
}

}  // namespace tempodash::fuzz
