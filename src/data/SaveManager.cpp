/*
 * Writes a snapshot of the player record to a local file and reconciles that file with the user
 * server's copy. The server path runs from GetGameDataFromHttp through a short wait and a request
 * to OnServerCopy, which merges the server's copy, uploads the local file or leaves both alone.
 * Uploads read the file, not the live record, so a new snapshot must be saved before PostHttpData
 * for recent progress to be sent. The user id has to be set before the sync is started.
 */
#include "data/SaveManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/ZipUtils.h"
#include "data/DataManager.h"
#include "data/HttpSever.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"

namespace tempodash {

void SaveManager::OnInit() { filePath_ = engine::Application::persistentDataPath() + "/SavaData/data.json"; }

// Can run each time the object becomes active, while each snapshot raises the save version. The
// flag limits that to once for this object, and because it is set first, a failed write is not
// retried on the next activation.
void SaveManager::OnEnable() {
  if (snapshotWritten_) return;
  snapshotWritten_ = true;
  SaveGameDataToJson(CreatSaveDataFromLocal());
}

// Not a plain read: with 7 stored, the document gets version 8 and 8 is stored too. Calling it
// just to inspect values would make this device's record look newer than it is.
SaveData SaveManager::CreatSaveDataFromLocal() {
  SaveData data;
  data.person.SetCoin(PlayerLocalData::Coin());
  data.person.SetStar(PlayerLocalData::PlayerStar());
  data.person.SetPower(PlayerLocalData::Power());
  // Saturates: a record already at the top keeps the top rather than wrapping to the bottom.
  const int local = PlayerLocalData::GetSaveVersion();
  data.version = local < std::numeric_limits<int>::max() ? local + 1 : local;
  PlayerLocalData::SetSaveVersion(data.version);
  for (const auto& song : DataManager::Instance()->GetAllSongList("normal")) {
    if (!PlayerLocalData::IsSongUnlock(*song)) continue;
    SongSaveData entry;
    entry.id = song->LevelID();
    // The cloud save holds one best per song: normal's.
    entry.star = song->LevelStar(LevelDifficulty::Normal);
    entry.score = song->LevelScore(LevelDifficulty::Normal);
    entry.unlock = true;
    entry.fav = song->IsFavorite();
    data.songList.push_back(entry);
  }
  for (int id = 1; id <= GameConfig::maxTheme; ++id)
    if (PlayerLocalData::GetThemeUnlock(id)) data.themeList.push_back(id);
  return data;
}

bool SaveManager::SaveGameDataToJson(const SaveData& data) {
  if (!engine::FileUtil::WriteAtomic(filePath_, data.Pack())) {
    engine::Log::Error("cloud save: the local save file cannot be written");
    return false;
  }
  return true;
}

std::string SaveManager::LoadGameDataFromJson() {
  std::optional<std::string> packed = engine::FileUtil::ReadAll(filePath_);
  if (!packed || packed->empty()) return "";
  try {
    return SaveData::UnpackText(*packed);
  } catch (const std::exception& e) {
    engine::Log::Debug(std::string("cloud save: the local save file does not unpack: ") + e.what());
    return "";
  }
}

void SaveManager::GetGameDataFromHttp() {
  if (userId_.empty()) return;
  StartCoroutine(SyncLater());
}

engine::Routine SaveManager::SyncLater() {
  co_await engine::WaitForSeconds(kSyncDelaySeconds);
  GetHttpData();
}

void SaveManager::GetHttpData() {
  // Checked again because the id can be changed during SyncLater's wait.
  if (userId_.empty()) return;
  // The answer may arrive after this object is destroyed, so the callback holds a reference it can
  // test instead of a bare this.
  HttpSever::Instance()->GetUserInfo(userId_, [ref = SelfRef<SaveManager>()](bool success, const std::string& text) {
    if (SaveManager* self = ref.Get()) self->OnServerCopy(success, text);
  });
}

void SaveManager::OnServerCopy(bool success, const std::string& text) {
  // A failed request says nothing about what the server holds, so neither side is changed.
  if (!success) {
    engine::Log::Debug("cloud save: the server's copy could not be fetched");
    return;
  }
  const std::string perData = PerDataOf(text);
  // An answer without a packed document is treated as a server with no save yet, and the local
  // file becomes its first copy.
  if (perData.empty()) {
    PostHttpData();
    return;
  }
  try {
    SaveData server = SaveData::Unpack(perData);
    std::string local = LoadGameDataFromJson();
    const std::optional<SaveData> mine =
        local.empty() ? std::nullopt : std::optional<SaveData>(SaveData::FromJson(JsonText::Parse(local)));
    // Without a readable local file, the version in the player record stands in for the
    // comparison.
    if (!IsPlausibleVersion(server.version, mine ? mine->version : PlayerLocalData::GetSaveVersion())) {
      engine::Log::Warning("cloud save: the server's copy claims version " + std::to_string(server.version) +
                           ", which no device reaches; it is refused and the local copy uploaded");
      PostHttpData();
      return;
    }
    // There is no document to compare with, so a plausible server copy is merged whatever its
    // version.
    if (!mine) {
      UpdateLocalData(server);
      return;
    }
    // With 5 here and 8 on the server, the merge stores 8 as the save version and the next
    // snapshot becomes 9. That is then ahead of the server, so the merged progress is uploaded.
    // Equal versions match neither branch and nothing happens.
    if (mine->version < server.version) {
      UpdateLocalData(server);
    } else if (server.version < mine->version) {
      // The file may date from the start of the launch, so it is renewed before the upload. This
      // raises the version once more.
      SaveGameDataToJson(CreatSaveDataFromLocal());
      PostHttpData();
    }
  } catch (const std::exception& e) {
    engine::Log::Debug(std::string("cloud save: the server's copy is not usable: ") + e.what());
    PostHttpData();
  }
}

std::string SaveManager::PerDataOf(const std::string& answer) {
  try {
    Json json = JsonText::Parse(answer);
    auto data = json.find("data");
    // On a JSON value that is not an object, find returns end, so an answer that is a list or a
    // number also yields the empty text here.
    if (data == json.end() || !data->is_object()) return "";
    auto per = data->find("per_data");
    return per != data->end() && per->is_string() ? per->get<std::string>() : "";
  } catch (const std::exception&) {
    return "";
  }
}

bool SaveManager::IsPlausibleVersion(int server, int local) {
  // The sum is made in 64 bits because a local version near the largest int would overflow. With a
  // local version of 12, server versions 0 to 1000012 pass.
  return server >= 0 && int64_t{server} <= int64_t{local} + kMaxVersionLead;
}

void SaveManager::PostHttpData() {
  std::string text = LoadGameDataFromJson();
  if (text.empty()) {
    // An empty upload would wipe the server's copy.
    engine::Log::Debug("cloud save: no local save to upload");
    return;
  }
  // LoadGameDataFromJson returns unpacked text, so it is compressed again here. The detour means a
  // file that does not unpack is noticed before anything is sent.
  HttpSever::Instance()->UpdateUserInfo(userId_, ZipUtils::CompressString(text), [](bool success, const std::string&) {
    engine::Log::Debug(success ? "cloud save: uploaded" : "cloud save: the upload failed");
  });
}

// Progress values take the larger side: 300 coins here and 250 in the document leave 300. Each
// setter stores at once, so there is no rollback if a later entry throws.
void SaveManager::UpdateLocalData(const SaveData& saveData) {
  engine::Log::Debug("cloud save: applying the server's copy");
  PlayerLocalData::SetCoin(std::max(PlayerLocalData::Coin(), saveData.person.Coin()));
  PlayerLocalData::SetPlayerStar(std::max(PlayerLocalData::PlayerStar(), saveData.person.Star()));
  PlayerLocalData::SetPower(std::max(PlayerLocalData::Power(), saveData.person.Power()));
  // Takes the document's version as it is, not the larger one, so the next snapshot is numbered
  // one above the copy just merged.
  PlayerLocalData::SetSaveVersion(saveData.version);
  DataManager* catalogue = DataManager::Instance();
  for (const SongSaveData& entry : saveData.songList) {
    std::shared_ptr<SongData> song = catalogue->GetLevelDataByLevelID(entry.id);
    // Thrown before this entry changes anything, so songs are merged whole or not at all.
    if (!song) throw std::runtime_error("the save names a level the catalogue does not know");
    constexpr LevelDifficulty normal = LevelDifficulty::Normal;
    song->SetLevelScore(std::max(song->LevelScore(normal), entry.score), normal);
    song->SetLevelStar(std::max(song->LevelStar(normal), entry.star), normal);
    // Neither value of a favourite mark counts as better, so the document's replaces the local one
    // and can also clear it.
    song->SetFavorite(entry.fav);
    PlayerLocalData::UnlockSong(*song);
  }
  // Only the game's cars: other ids would only litter the record.
  for (int id : saveData.themeList)
    if (id >= 1 && id <= GameConfig::maxTheme) PlayerLocalData::SetThemeUnlock(id, 1);
}

}  // namespace tempodash
