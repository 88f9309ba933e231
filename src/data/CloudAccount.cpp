/*
 * Keeps the player's account and progress in step with the user server through asynchronous calls.
 * Signing in or linking stores an account id; Sync then fetches the server's copy, OnServerCopy
 * merges and compares it, Upload sends the record if it holds more, and End closes the round.
 * busy_ admits one sync at a time, and syncAgain_ remembers that another was asked for meanwhile.
 * The server callbacks hold a SelfRef and look the manager up when the answer arrives, because it
 * may be gone by then.
 */
#include "data/CloudAccount.h"

#include <openssl/rand.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "core/JsonText.h"
#include "core/Settings.h"
#include "data/HttpSever.h"
#include "data/PlayerLocalData.h"
#include "data/SaveManager.h"
#include "data/SongData.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/util/Log.h"

namespace tempodash {

using engine::PlayerPrefs;

namespace {

// Two digits per byte, high half first: 0xA7 becomes "a7", and 16 bytes give 32 characters. Empty
// when the random source fails.
std::string RandomHex(size_t bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) return "";
  std::string out;
  for (unsigned char c : raw) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// The answer's "data" object, or an empty object.
Json AnswerData(const std::string& text) {
  // Bad JSON, a missing "data" and a "data" of another kind all end in the same empty object, so
  // callers need only test the member they want.
  try {
    Json answer = JsonText::Parse(text);
    if (answer.is_object() && answer.contains("data") && answer["data"].is_object()) return answer["data"];
  } catch (const std::exception&) {
  }
  return Json::object();
}

// A member that is absent or not a string reads as empty, so a user_id sent as a number counts as
// no id.
std::string TextMember(const Json& data, const char* name) {
  auto it = data.find(name);
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void Finish(const CloudAccount::Done& done, bool ok) {
  if (done) done(ok);
}

}  // namespace

bool CloudAccount::Configured() { return !Settings::Get().userUrl.empty(); }

void CloudAccount::OnInit() {
  userId_ = PlayerPrefs::GetString(kUserKey);
  linkCode_ = PlayerPrefs::GetString(kLinkKey);
  if (!userId_.empty()) SaveManager::Instance()->SetuserId(userId_);
}

// A new id is only made here, not stored; SignIn stores it after a good answer.
std::string CloudAccount::InstallId() {
  std::string id = PlayerPrefs::GetString(kInstallKey);
  return id.empty() ? RandomHex(16) : id;
}

void CloudAccount::Adopt(const std::string& userId, const std::string& linkCode) {
  userId_ = userId;
  PlayerPrefs::SetString(kUserKey, userId_);
  // An answer without a link code leaves the one already known in place.
  if (!linkCode.empty()) {
    linkCode_ = linkCode;
    PlayerPrefs::SetString(kLinkKey, linkCode_);
  }
  SaveManager::Instance()->SetuserId(userId_);
}

void CloudAccount::SignInAndSync(Done done) {
  SignIn([ref = SelfRef<CloudAccount>(), done](bool ok) {
    CloudAccount* self = ref.Get();
    if (!ok || !self) return Finish(done, false);
    self->Sync(done);
  });
}

void CloudAccount::SignIn(Done done) {
  // With an account known, `done` runs at once, before this call returns.
  if (!userId_.empty()) return Finish(done, true);
  if (!Configured()) return Finish(done, false);
  // Both are kept only once the server has answered, so an offline launch leaves the record as it was.
  std::string name = PlayerPrefs::GetString(kNameKey);
  if (name.empty()) name = "Driver " + RandomHex(2);
  const std::string install = InstallId();
  auto answered = [ref = SelfRef<CloudAccount>(), done, install, name](bool ok, const std::string& text) {
    CloudAccount* self = ref.Get();
    if (!self) return;
    Json data = AnswerData(text);
    std::string id = TextMember(data, "user_id");
    // An answer that reports success but carries no user_id is a failure too, and nothing is
    // stored.
    if (!ok || id.empty()) {
      engine::Log::Debug("cloud save: sign-in failed");
      return Finish(done, false);
    }
    PlayerPrefs::SetString(kInstallKey, install);
    PlayerPrefs::SetString(kNameKey, name);
    self->Adopt(id, TextMember(data, "openid"));
    Finish(done, true);
  };
  HttpSever::Instance()->QuickLogin(install, name, answered);
}

void CloudAccount::Link(const std::string& code, Done done) {
  if (code.empty() || !Configured()) return Finish(done, false);
  HttpSever::Instance()->ThridLogin(code, PlayerPrefs::GetString(kNameKey),
                                    [ref = SelfRef<CloudAccount>(), done, code](bool ok, const std::string& text) {
                                      CloudAccount* self = ref.Get();
                                      if (!self) return;
                                      std::string id = TextMember(AnswerData(text), "user_id");
                                      if (!ok || id.empty()) {
                                        engine::Log::Debug("cloud save: the link code was not accepted");
                                        return Finish(done, false);
                                      }
                                      // The accepted code is also kept as this device's own link
                                      // code, since it now shares that account.
                                      self->Adopt(id, code);
                                      // From here `done` reports the sync: if that fails it hears
                                      // false, although the new account is kept.
                                      self->Sync(done);
                                    });
}

SaveData CloudAccount::Look() {
  // Building the document counts a snapshot, so the version is read before and put back after. At
  // version 7 the look carries 7 and the record stays at 7.
  const int version = PlayerLocalData::GetSaveVersion();
  SaveData look = SaveManager::Instance()->CreatSaveDataFromLocal();
  PlayerLocalData::SetSaveVersion(version);
  look.version = version;
  return look;
}

// Not an ordering: 10 coins with 2 stars and 5 coins with 3 stars exceed each other, and a sync
// then both merges and uploads.
bool CloudAccount::Exceeds(const SaveData& a, const SaveData& b) {
  if (a.person.Coin() > b.person.Coin() || a.person.Star() > b.person.Star() || a.person.Power() > b.person.Power())
    return true;
  for (int id : a.themeList)
    if (std::find(b.themeList.begin(), b.themeList.end(), id) == b.themeList.end()) return true;
  for (const SongSaveData& song : a.songList) {
    auto other =
        std::find_if(b.songList.begin(), b.songList.end(), [&](const SongSaveData& s) { return s.id == song.id; });
    // A song the other copy lacks counts only if it was played to some result; an entry with zero
    // score and stars carries nothing worth a transfer.
    if (other == b.songList.end()) {
      if (song.score > 0 || song.star > 0) return true;
    } else if (song.score > other->score || song.star > other->star) {
      return true;
    }
  }
  return false;
}

void CloudAccount::Sync(Done done) {
  if (userId_.empty()) return Finish(done, false);
  if (busy_) {
    // A result while a sync runs: one more sync follows it, so the result is not left behind.
    syncAgain_ = true;
    // The follow-up sync runs without this `done`, so its caller gets the answer now.
    return Finish(done, false);
  }
  // Every path from here on that finds the manager alive must reach End, or later syncs would only
  // be noted and not run.
  busy_ = true;
  SaveManager::Instance()->SetuserId(userId_);
  HttpSever::Instance()->GetUserInfo(userId_, [ref = SelfRef<CloudAccount>(), done](bool ok, const std::string& text) {
    if (CloudAccount* self = ref.Get()) self->OnServerCopy(ok, text, done);
  });
}

void CloudAccount::OnServerCopy(bool success, const std::string& text, Done done) {
  if (!success) {
    engine::Log::Debug("cloud save: the server's copy could not be fetched");
    return End(done, false);
  }
  std::string perData = TextMember(AnswerData(text), "per_data");
  if (perData.empty()) return Upload(done);
  SaveData server;
  try {
    server = SaveData::Unpack(perData);
  } catch (const std::exception&) {
    engine::Log::Debug("cloud save: the server's copy does not unpack; the record replaces it");
    return Upload(done);
  }
  SaveData local = Look();
  // One larger value is enough even in an older copy: a server copy at version 3 with more coins
  // is still merged into a record at version 9.
  if (server.version > local.version || Exceeds(server, local)) {
    try {
      SaveManager::Instance()->UpdateLocalData(server);
    } catch (const std::exception&) {
      // A copy from a newer catalogue: keep it on the server for the device that knows its songs.
      engine::Log::Debug("cloud save: the server's copy names songs this catalogue lacks; left as it is");
      return End(done, false);
    }
    // The larger number wins, so merging version 3 into 9 leaves 9.
    PlayerLocalData::SetSaveVersion(std::max(local.version, server.version));
    local = Look();
  }
  // When the server lacks nothing the sync ends without an upload, and no new snapshot is counted.
  if (Exceeds(local, server)) return Upload(done);
  End(done, true);
}

void CloudAccount::End(const Done& done, bool ok) {
  // Cleared before `done` runs, so that the callback can start a sync of its own. If it does, the
  // Sync below finds busy_ set and is noted again for later.
  busy_ = false;
  Finish(done, ok);
  if (syncAgain_) {
    syncAgain_ = false;
    Sync();
  }
}

void CloudAccount::Upload(Done done) {
  SaveManager* save = SaveManager::Instance();
  // Unlike Look, this keeps the counted-up version, which marks the upload as a new snapshot.
  SaveData snapshot = save->CreatSaveDataFromLocal();
  save->SaveGameDataToJson(snapshot);
  HttpSever::Instance()->UpdateUserInfo(
      userId_, snapshot.Pack(), [ref = SelfRef<CloudAccount>(), done](bool ok, const std::string&) {
        engine::Log::Debug(ok ? "cloud save: uploaded" : "cloud save: the upload failed");
        if (CloudAccount* self = ref.Get()) self->End(done, ok);
      });
}

int CloudAccount::DifficultyNumber(const std::string& difficulty) {
  if (difficulty == SongDifficulty::Hard) return 1;
  if (difficulty == SongDifficulty::Online) return 2;
  if (difficulty == SongDifficulty::Endless) return 3;
  // An unknown text ends up with the normal number.
  return 0;
}

void CloudAccount::AfterResult(const SongData& song, int score) {
  if (userId_.empty()) return;
  const int board = song.RecordKey().BoardNumber(DifficultyNumber(song.Difficulty()));
  // A zero score is not posted, but the sync still runs; it does not wait for the board's answer.
  if (score > 0)
    HttpSever::Instance()->PostScore(userId_, song.LevelID(), board, score, [](bool ok, const std::string&) {
      if (!ok) engine::Log::Debug("world board: the score was not taken");
    });
  Sync();
}

}  // namespace tempodash
