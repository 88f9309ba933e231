#pragma once
// The catalogue service: the song list and the paint list, loaded once when the
// object is created, and the lists the menus show. It lives on a persistent
// object named "DataManager", made on first use of Instance(); destroying that
// object resets it. Its two static loaders open every encrypted data file of
// the game: they decrypt and parse synchronously and call back before they
// return, with the document and true, or with nothing and false.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonText.h"
#include "core/PersistentManager.h"
#include "data/PaintData.h"
#include "data/SongData.h"

namespace tempodash {

class DataManager : public PersistentManager<DataManager> {
 public:
  static constexpr const char* kObjectName = "DataManager";
  using SongList = std::vector<std::shared_ptr<SongData>>;
  // `document` is null on failure.
  using LoadCallback = std::function<void(const Json& document, bool success)>;

  static constexpr const char* kBuiltInPaintList = "GameData/Paint";

  DataManager();

  // The lists themselves; callers must not change them.
  const SongList& SongDataList() const { return songDataList_; }
  const SongList& AllSongList() const { return allSongList_; }
  const SongList& HotSongList() const { return hotSongList_; }
  const SongList& NewSongList() const { return newSongList_; }
  const SongList& FavoriteSongList() const { return favoriteSongList_; }
  const std::map<int, SongList>& LevelDic() const { return levelDic_; }

  // The stored copy of the song list, else the built-in one (see the .cpp).
  void LoadSongList();
  // Built on the first call (records of `difficulty` and the player's own
  // songs, with listIndex set); afterwards only MergeStoredSongs adds to it.
  const SongList& GetAllSongList(const std::string& difficulty);
  const SongList& GetHotSongList();
  const SongList& GetNewSongList();
  const SongList& GetFavoriteSongList();
  // The player's own songs (SongData::IsMine), in list order.
  const SongList& GetMineSongList();
  // Reads the stored song list again and adds the records this catalogue does
  // not hold yet (a song imported meanwhile) to it and to the lists already
  // built; the records already held stay as they are. Returns the added songs.
  SongList MergeStoredSongs();
  const SongList& GetLevelListBySongID(int songId);
  std::shared_ptr<SongData> GetLevelDataByLevelID(int levelId) const;
  // A new list of the unlocked normal songs with listIndex set; empty before
  // the first GetAllSongList call.
  SongList GetAllUnlockSongList();

  // The paint list (named the point list in its operations).
  std::vector<PaintData>& ThemeDataList() { return themeDataList_; }
  void SetThemeDataList(std::vector<PaintData> list) { themeDataList_ = std::move(list); }
  // The player's stored list, else the built-in "GameData/Paint". A stored
  // list that does not decrypt or parse is reported and the built-in one used.
  void LoadPointList();
  std::vector<PaintPath>* GetPointListById(int id);
  PaintPath* GetSelectPointListById(int id);
  PaintPath* GetRandomPointListById(int id);
  // Per car except car 5, the chest paints not yet unlocked (a new list).
  std::vector<PaintData> GetPointListByAllLock() const;
  // Replaces the car's entry and saves the whole list into the player record.
  void UpadtePointList(const PaintData& data);

  // Opens the built-in resource `fileName` (path without extension). Any error,
  // including one thrown by `action` itself, ends in action(null, false).
  static void LoadConfigDataFromLocal(const std::string& fileName, const LoadCallback& action);
  // Opens the device file `filePatch`. On any error: if the file is gone,
  // nothing is called; otherwise the damaged file is deleted (so it is fetched
  // again) and action(null, false) runs. A path that leads out of the
  // persistent data folder is neither read nor deleted: action(null, false).
  static void LoadConfigDataFromPath(const std::string& filePatch, const LoadCallback& action);
  // The same two loaders for readers that parse the plain text themselves: the
  // same guard, the same delete-on-damage rule; an error thrown by `action`
  // counts as a failed load.
  using TextCallback = std::function<void(const std::string& text, bool success)>;
  static void LoadConfigTextFromLocal(const std::string& fileName, const TextCallback& action);
  static void LoadConfigTextFromPath(const std::string& filePatch, const TextCallback& action);
  // Decrypts an envelope with the data-file key and parses it; throws on failure.
  static Json DecryptDocument(const std::string& envelope);

 private:
  void OnInit() override;
  void AppendSongs(const Json& document);
  // The built-in "GameData/SongList_v2". Asking for it directly, not through
  // LoadSongList again, keeps a damaged copy that cannot be deleted (a
  // read-only folder) from sending the load round in circles.
  void LoadBuiltInSongList();
  void OnFavorite(const FavoritePayload& payload);
  // Reads an encrypted paint list; throws on any failure.
  static std::vector<PaintData> ReadPaintList(const std::string& envelope);

  SongList songDataList_;
  SongList allSongList_;
  SongList hotSongList_;
  SongList newSongList_;
  SongList favoriteSongList_;
  SongList mineSongList_;
  bool mineBuilt_ = false;
  std::map<int, SongList> levelDic_;
  std::vector<PaintData> themeDataList_;
  bool favoritesBuilt_ = false;
};

}  // namespace tempodash
