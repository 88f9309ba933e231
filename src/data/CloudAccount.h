#pragma once
// The player's account on the user server. On the first launch with a user
// server configured it signs in with a random install id (kept in the record;
// never a hardware id) and keeps the returned account id and link code in
// the record; the account id becomes SaveManager's user id. "Use another
// device's code" signs in to that device's account instead.
//
// The sync brings both copies to the larger values: the server's copy is
// merged in when it is newer or holds anything the record lacks, and the
// record is uploaded (as a new snapshot) when it holds anything the server's
// copy lacks, so two devices that sync in turn end with the same progress and
// neither lowers the other's. Offline or without a server nothing changes,
// nothing waits and the game plays on.
//
// A persistent manager on an object named "CloudAccount"; main thread only.
// Neither the ids nor the link code ever go to the log.
#include <functional>
#include <string>

#include "core/PersistentManager.h"
#include "data/SaveData.h"

namespace tempodash {

class SongData;

class CloudAccount : public PersistentManager<CloudAccount> {
 public:
  static constexpr const char* kObjectName = "CloudAccount";
  static constexpr const char* kInstallKey = "CloudInstallId";
  static constexpr const char* kUserKey = "CloudUserId";
  static constexpr const char* kLinkKey = "CloudLinkCode";
  static constexpr const char* kNameKey = "CloudUserName";
  using Done = std::function<void(bool ok)>;

  // A user server is configured (its address is not empty).
  static bool Configured();
  const std::string& UserId() const { return userId_; }
  // The code another device types to share this account; empty until known.
  const std::string& LinkCode() const { return linkCode_; }
  bool Busy() const { return busy_; }

  // Signs in when no account is known yet, then syncs. `done` gets whether both worked.
  void SignInAndSync(Done done = {});
  // Signs in to the account of `code`; only on success does the record switch
  // accounts, and the sync follows.
  void Link(const std::string& code, Done done = {});
  void Sync(Done done = {});
  // After a run: the world board hears the score and the progress is synced.
  void AfterResult(const SongData& song, int score);

  // 0 normal, 1 hard, 2 online, 3 endless: the world board's difficulty number
  // of a run mode (a song's easy and hard levels: LevelRecordKey::BoardNumber).
  static int DifficultyNumber(const std::string& difficulty);
  // True when `a` holds anything larger than `b` (coins, stars, energy, a
  // car, a song's best score or stars).
  static bool Exceeds(const SaveData& a, const SaveData& b);

 private:
  void OnInit() override;
  void SignIn(Done done);
  void OnServerCopy(bool success, const std::string& text, Done done);
  void Upload(Done done);
  // The sync is over: `done` hears it, and a sync asked for meanwhile starts.
  void End(const Done& done, bool ok);
  void Adopt(const std::string& userId, const std::string& linkCode);
  // The record as a document, without counting a snapshot.
  static SaveData Look();
  static std::string InstallId();

  std::string userId_;
  std::string linkCode_;
  bool busy_ = false;
  bool syncAgain_ = false;
};

}  // namespace tempodash
