#pragma once
// The player's progress mirrored into a save document: a fresh snapshot goes
// to the local save file once per launch (when this object first becomes
// active), and with a user id the copy on the user server is compared with it
// at start-up. The newer copy, by version number, wins; applying the server's
// copy never lowers coins, stars, energy, best results or owned cars.
//
// It lives on a persistent object named "SaveManager", made on first use of
// Instance(); destroying that object resets it. Main thread only. Neither the
// user id nor any save content ever goes to the log.
#include <string>

#include "core/PersistentManager.h"
#include "data/SaveData.h"
#include "engine/time/Routine.h"

namespace tempodash {

class SaveManager : public PersistentManager<SaveManager> {
 public:
  static constexpr const char* kObjectName = "SaveManager";
  static constexpr float kSyncDelaySeconds = 0.1f;
  // Versions rise by one a launch: a server copy this far ahead of the local
  // one (or below zero) is broken or forged, and is refused.
  static constexpr int kMaxVersionLead = 1'000'000;

  void OnEnable() override;

  // persistent data folder + "/SavaData/data.json"
  const std::string& filePath() const { return filePath_; }
  const std::string& userId() const { return userId_; }
  void SetuserId(std::string id) { userId_ = std::move(id); }

  // A document of the player record now; raises the stored "SaveVersion" by
  // one (it stays at the largest int once there).
  SaveData CreatSaveDataFromLocal();
  // Writes the packed document to the local save file, atomically. False when it cannot.
  bool SaveGameDataToJson(const SaveData& data);
  // The JSON text of the local save file; the empty text when the file is
  // missing, and also (with a log line) when it does not unpack.
  std::string LoadGameDataFromJson();

  // With a user id, asks the server for its copy kSyncDelaySeconds later and
  // merges it (see the .cpp); without one, does nothing.
  void GetGameDataFromHttp();
  // Uploads the local save file; nothing is sent while it is missing or damaged.
  void PostHttpData();
  // Merges a document into the player record, in the document's order: coins,
  // stars, energy and version, then each song, then the cars. A song the
  // catalogue does not know throws; what came before it stays merged.
  void UpdateLocalData(const SaveData& saveData);
  // The packed document of a user-server answer ("data"."per_data"); empty
  // when the answer is no JSON or holds none.
  static std::string PerDataOf(const std::string& answer);
  // Whether a server copy's version can be real beside the local one.
  static bool IsPlausibleVersion(int server, int local);

 private:
  void OnInit() override;
  engine::Routine SyncLater();
  void GetHttpData();
  void OnServerCopy(bool success, const std::string& text);

  std::string filePath_;
  std::string userId_;
  bool snapshotWritten_ = false;
};

}  // namespace tempodash
