/*
 * Holds the song catalogue and the car paints in memory and reads the encrypted data they come
 * from, preferring a stored copy over the built-in one. The song lists are picked out of
 * songDataList_ on request and share its SongData objects, so a change to a song shows in all of
 * them. Data files go through one chain: a text loader decrypts, ParseThen parses, and the
 * caller's callback runs inside the loader's guard, so a callback that throws counts as a failed
 * read.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace tempodash {

namespace {
// Failed calls still have to pass a document by reference; this one lives as long as the program.
const Json& Nothing() {
  static const Json null;
  return null;
}
}  // namespace

DataManager::DataManager() {
  songDataList_.reserve(128);
  allSongList_.reserve(64);
  hotSongList_.reserve(16);
  newSongList_.reserve(16);
  favoriteSongList_.reserve(16);
}

void DataManager::OnInit() {
  LoadSongList();
  LoadPointList();
  FavoriteEvent::AddListener(DataEvent::Favorite, this,
                             [this](engine::Component*, const FavoritePayload& payload) { OnFavorite(payload); });
}

// Song list

void DataManager::AppendSongs(const Json& document) {
  // The exception lands in the text loader's guard, which deletes the file if it was a stored copy
  // and calls back with success false.
  if (!document.is_array()) throw std::invalid_argument("the song list must be an array of records");
  // A bad record ends the reading; the records before it stay.
  for (const Json& record : document) songDataList_.push_back(std::make_shared<SongData>(record));
}

void DataManager::LoadSongList() {
  const std::string stored = GameConfig::songlistPatch();
  if (engine::FileUtil::Exists(stored)) {
    // The callback can run twice. If record 50 is bad, the first run has added 49 songs and
    // throws; the second gets success false, finds the list not empty and keeps those 49, so the
    // two catalogues do not mix. Only a copy that gave no song at all brings in the built-in list.
    LoadConfigDataFromPath(stored, [this](const Json& document, bool success) {
      if (success) AppendSongs(document);
      else if (songDataList_.empty())
        LoadBuiltInSongList();  // the loader deleted the damaged copy (or could not: it stays unread)
    });
    return;
  }
  LoadBuiltInSongList();
}

void DataManager::LoadBuiltInSongList() {
  LoadConfigDataFromLocal(GameConfig::songlistLocalPatch, [this](const Json& document, bool success) {
    if (success) AppendSongs(document);
  });
}

// The call that first finds songs settles the list; later calls return it whatever `difficulty`
// they pass. The player's own songs are included at any difficulty.
const DataManager::SongList& DataManager::GetAllSongList(const std::string& difficulty) {
  if (!allSongList_.empty()) return allSongList_;
  for (const auto& song : songDataList_) {
    if (song->Difficulty() != difficulty && !song->IsMine()) continue;
    song->listIndex = static_cast<int>(allSongList_.size());
    allSongList_.push_back(song);
  }
  return allSongList_;
}

const DataManager::SongList& DataManager::GetHotSongList() {
  // Empty stands for not built yet, so a catalogue without hot songs is searched again on each
  // call.
  if (hotSongList_.empty())
    for (const auto& song : songDataList_)
      if (song->IsHotSong()) hotSongList_.push_back(song);
  return hotSongList_;
}

const DataManager::SongList& DataManager::GetNewSongList() {
  if (newSongList_.empty())
    for (const auto& song : songDataList_)
      if (song->IsNewSong()) newSongList_.push_back(song);
  return newSongList_;
}

const DataManager::SongList& DataManager::GetFavoriteSongList() {
  // A flag rather than a test for empty, because OnFavorite can empty a list that was already
  // built.
  if (!favoritesBuilt_) {
    favoritesBuilt_ = true;
    for (const auto& song : songDataList_)
      if (song->IsFavorite()) favoriteSongList_.push_back(song);
  }
  return favoriteSongList_;
}

const DataManager::SongList& DataManager::GetMineSongList() {
  if (!mineBuilt_) {
    mineBuilt_ = true;
    for (const auto& song : songDataList_)
      if (song->IsMine()) mineSongList_.push_back(song);
  }
  return mineSongList_;
}

// Adds the songs of a list stored since the last reading and returns them. Songs already loaded
// keep their objects and their old data, so pointers held elsewhere stay good.
DataManager::SongList DataManager::MergeStoredSongs() {
  SongList added;
  const std::string stored = GameConfig::songlistPatch();
  if (!engine::FileUtil::Exists(stored)) return added;
  LoadConfigDataFromPath(stored, [&](const Json& document, bool success) {
    if (!success || !document.is_array()) return;
    for (const Json& record : document) {
      std::shared_ptr<SongData> song;
      // Caught here because an exception that reached the loader would make it delete the file.
      try {
        song = std::make_shared<SongData>(record);
      } catch (const std::exception&) {
        return;  // as on the first reading, a bad record ends it
      }
      // Since new songs are appended at once, this also drops a level id that occurs twice in the
      // file.
      if (GetLevelDataByLevelID(song->LevelID())) continue;
      songDataList_.push_back(song);
      added.push_back(song);
    }
  });
  for (const auto& song : added) {
    // The cached levels of this song lack the new one; the next request rebuilds them. References
    // to the erased list end here.
    levelDic_.erase(song->SongID());
    // A list not built yet needs nothing, as its first request will find the song in
    // songDataList_.
    if (song->IsMine() && mineBuilt_) mineSongList_.push_back(song);
    if (!allSongList_.empty() && (song->IsMine() || song->Difficulty() == SongDifficulty::Normal)) {
      song->listIndex = static_cast<int>(allSongList_.size());
      allSongList_.push_back(song);
    }
  }
  return added;
}

void DataManager::OnFavorite(const FavoritePayload& payload) {
  const std::shared_ptr<SongData>& song = std::get<0>(payload);
  const bool flag = std::get<1>(payload);
  if (!song) return;
  // Build from the records first, so marks stored before this launch are not
  // lost when the first change comes before anyone asked for the list.
  GetFavoriteSongList();
  auto& list = favoriteSongList_;
  auto present = std::find(list.begin(), list.end(), song);
  if (!flag) {
    if (present != list.end()) list.erase(present);
    return;
  }
  // This is also the case when the build above has just picked up the song by its stored mark.
  if (present != list.end()) return;  // marking twice keeps one entry
  // Goes before the first entry with a larger song id: a 7 added to 3, 7, 9 lands after the 7
  // already there.
  auto at = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->SongID() > song->SongID(); });
  list.insert(at, song);
}

const DataManager::SongList& DataManager::GetLevelListBySongID(int songId) {
  auto it = levelDic_.find(songId);
  if (it != levelDic_.end()) return it->second;
  SongList levels;
  for (const auto& song : songDataList_)
    if (song->SongID() == songId) levels.push_back(song);
  // An id without songs gets an empty list, which is kept like the others until MergeStoredSongs
  // erases it.
  return levelDic_.emplace(songId, std::move(levels)).first->second;
}

std::shared_ptr<SongData> DataManager::GetLevelDataByLevelID(int levelId) const {
  for (const auto& song : songDataList_)
    if (song->LevelID() == levelId) return song;
  return nullptr;
}

DataManager::SongList DataManager::GetAllUnlockSongList() {
  SongList unlocked;
  // Reads the list as it stands, so GetAllSongList must have run before or the result is empty.
  for (const auto& song : allSongList_) {
    if (!PlayerLocalData::IsSongUnlock(*song)) continue;
    // Overwrites the position in the full list, because the objects are shared: a song at 5 that
    // is the third unlocked one now has 2.
    song->listIndex = static_cast<int>(unlocked.size());
    unlocked.push_back(song);
  }
  return unlocked;
}

// Paint list

std::vector<PaintData> DataManager::ReadPaintList(const std::string& envelope) {
  Json document = JsonText::Parse(AESUtils::AESDecrypt(envelope, GameConfig::PaintAesKey()));
  if (!document.is_array()) throw std::invalid_argument("the paint list must be an array");
  // Filled apart from themeDataList_, so an element that fails to parse leaves no half-read list
  // behind.
  std::vector<PaintData> list;
  for (const Json& element : document) list.push_back(PaintData::FromJson(element));
  return list;
}

void DataManager::LoadPointList() {
  themeDataList_.clear();
  // The player's copy comes first because it is the one UpadtePointList writes.
  const std::string& stored = PlayerLocalData::PaintList();
  if (!stored.empty()) {
    try {
      themeDataList_ = ReadPaintList(stored);
      return;
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("the player's stored paint list cannot be read (") + e.what() +
                           "); using the built-in paint list");
    }
  }
  // If this fails as well the list stays empty, and the lookups by id return null.
  try {
    std::optional<std::string> text = engine::Resources::LoadText(kBuiltInPaintList);
    if (!text) throw std::runtime_error("no such resource");
    themeDataList_ = ReadPaintList(*text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("built-in paint list ") + kBuiltInPaintList + " failed: " + e.what());
    themeDataList_.clear();
  }
}

// The pointer leads into themeDataList_ itself, so changes through it are real, but it must not be
// kept across UpadtePointList or LoadPointList, which may replace the paints.
std::vector<PaintPath>* DataManager::GetPointListById(int id) {
  for (auto& car : themeDataList_)
    if (car.Id() == id) return &car.Paint();
  return nullptr;
}

PaintPath* DataManager::GetSelectPointListById(int id) {
  auto* paints = GetPointListById(id);
  if (!paints) return nullptr;
  for (auto& p : *paints)
    if (p.IsSelect()) return &p;
  return nullptr;
}

PaintPath* DataManager::GetRandomPointListById(int id) {
  auto* paints = GetPointListById(id);
  if (!paints || paints->empty()) return nullptr;
  // Relies on Range leaving out its upper bound: with 4 paints the index runs from 0 to 3.
  return &(*paints)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(paints->size())))];
}

// Returns copies that hold only a car's locked chest paints, and leaves out cars with none.
// Passing such an entry to UpadtePointList would replace the car's full paint list with this part.
std::vector<PaintData> DataManager::GetPointListByAllLock() const {
  std::vector<PaintData> result;
  for (const auto& car : themeDataList_) {
    if (car.Id() == 5) continue;  // car 5 never comes out of a chest
    std::vector<PaintPath> locked;
    for (const auto& p : car.Paint())
      if (!p.Unlock() && p.UnlockType() == "chest") locked.push_back(p);
    if (!locked.empty()) result.emplace_back(car.Id(), std::move(locked));
  }
  return result;
}

void DataManager::UpadtePointList(const PaintData& data) {
  const PaintData entry = data;  // `data` is often one of the list's own entries
  for (auto& car : themeDataList_)
    if (car.Id() == entry.Id()) car = entry;
  // The whole list is written on each call, even when no car has the given id. ReadPaintList must
  // be able to read it back, so key and layout have to change in both places.
  Json document = Json::array();
  for (const auto& car : themeDataList_) document.push_back(car.ToJson());
  PlayerLocalData::SetPaintList(AESUtils::AESEncrypt(document.dump(), GameConfig::PaintAesKey()));
}

// Loaders

Json DataManager::DecryptDocument(const std::string& envelope) {
  // There is no guard here: a failure to decrypt or parse goes to the caller as an exception.
  return JsonText::Parse(AESUtils::AESDecrypt(envelope, GameConfig::aesKey()));
}

void DataManager::LoadConfigTextFromLocal(const std::string& fileName, const TextCallback& action) {
  engine::Log::Debug("loading built-in data file " + fileName);
  std::string error;
  try {
    std::optional<std::string> text = engine::Resources::LoadText(fileName);
    if (!text) throw std::runtime_error("no such resource");
    // The callback runs inside the try, so if it throws it is called a second time with success
    // false and must cope with its own half-done work.
    action(AESUtils::AESDecrypt(*text, GameConfig::aesKey()), true);
    return;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  engine::Log::Warning("built-in data file " + fileName + " failed: " + error);
  // Outside the guard: an exception from this call reaches the loader's caller.
  action(std::string(), false);
}

namespace {
// True when `path`, with "." and ".." resolved, names something inside the
// persistent data folder. Device paths are built from names that come from the
// content server, and this loader deletes what it cannot read.
bool InsideDataFolder(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Works on the path text alone, so the file need not exist, and symbolic links are not followed.
  fs::path root = fs::absolute(engine::Application::persistentDataPath(), ec).lexically_normal();
  if (ec) return false;
  // A trailing slash leaves an empty last part, which would match no part of a target; it is
  // dropped.
  if (!root.has_filename()) root = root.parent_path();
  fs::path target = fs::absolute(path, ec).lexically_normal();
  if (ec) return false;
  // Compares whole path parts: with the root /data/app, /data/app/song passes, while
  // /data/app2/song does not, though its text begins the same. The folder itself is refused too,
  // with or without a trailing slash.
  auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  return r == root.end() && t != target.end() && !t->empty();
}
}  // namespace

void DataManager::LoadConfigTextFromPath(const std::string& filePatch, const TextCallback& action) {
  if (!InsideDataFolder(filePatch)) {
    // Neither read nor deleted: a name that climbs out of the data folder is not ours to touch.
    engine::Log::Error("data file " + std::filesystem::path(filePatch).filename().string() +
                       " lies outside the data folder; not opened");
    action(std::string(), false);
    return;
  }
  std::string error;
  try {
    // A missing file is read as empty text; whether it was there is looked at only after a
    // failure.
    std::string text = engine::FileUtil::ReadAll(filePatch).value_or(std::string());
    action(AESUtils::AESDecrypt(text, GameConfig::aesKey()), true);
    return;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  // With no file there is no failure call either, so a caller that needs an answer checks Exists
  // first, as LoadSongList does.
  if (!engine::FileUtil::Exists(filePatch)) return;
  engine::Log::Warning("data file " + std::filesystem::path(filePatch).filename().string() + " failed (" + error +
                       "); deleting it so that it is fetched again");
  // Comes before the failure call, so the callback already finds the damaged file gone, unless it
  // could not be removed.
  engine::FileUtil::Delete(filePatch);
  action(std::string(), false);
}

namespace {
// Parses inside the text loader's guard, so a bad document or a failing reader
// ends as one failed call, exactly as a bad envelope does.
DataManager::TextCallback ParseThen(const DataManager::LoadCallback& action) {
  // Holds `action` by reference, which works because the loaders call back before they return; the
  // result must not be stored for later.
  return [&action](const std::string& text, bool success) {
    if (!success) {
      action(Nothing(), false);
      return;
    }
    // The document lives only for this call, so a callback must copy whatever it wants to keep.
    Json document = JsonText::Parse(text);
    action(document, true);
  };
}
}  // namespace

void DataManager::LoadConfigDataFromLocal(const std::string& fileName, const LoadCallback& action) {
  LoadConfigTextFromLocal(fileName, ParseThen(action));
}

void DataManager::LoadConfigDataFromPath(const std::string& filePatch, const LoadCallback& action) {
  LoadConfigTextFromPath(filePatch, ParseThen(action));
}

}  // namespace tempodash
