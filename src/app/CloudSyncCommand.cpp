/*
 * Takes the sync's options while the command line is read, then runs the sync without a game loop.
 * Run loads the local data first, starts the sync with a callback, and steps engine frames itself
 * until that callback has set the two flags or the time limit passes.
 */
#include "app/CloudSyncCommand.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "core/JsonText.h"
#include "data/CloudAccount.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "data/SaveManager.h"
#include "engine/Engine.h"

namespace tempodash {

bool CloudSyncCommand::Parse(int argc, char** argv, int& i) {
  std::string arg = argv[i];
  if (arg == "--cloud-sync") {
    requested_ = true;
    return true;
  }
  // A "--link" at the very end of the line is refused, and `i` stays on it.
  if (arg == "--link" && i + 1 < argc) {
    link_ = argv[++i];
    return true;
  }
  return false;
}

int CloudSyncCommand::Run(std::ostream& out, std::ostream& err) const {
  PlayerLocalData::InitData();
  DataManager::Instance()->GetAllSongList("normal");
  SaveManager::Instance();
  CloudAccount* account = CloudAccount::Instance();
  bool finished = false, ok = false;
  auto done = [&](bool result) {
    finished = true;
    ok = result;
  };
  if (!link_.empty()) account->Link(link_, done);
  else account->SignInAndSync(done);
  const auto start = std::chrono::steady_clock::now();
  engine::Engine* engine = engine::Engine::Instance();
  // The limit counts real time, while each pass tells the engine that a sixtieth of a second went
  // by. A callback that fires before this point skips the loop.
  while (!finished &&
         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kTimeLimitSeconds) {
    engine->Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!finished) err << "tempodash: the user server did not answer in time\n";
  else if (!ok) err << "tempodash: the cloud sync did not complete (no user server, offline, or a refused code)\n";
  Json line = Json::object();
  line["userId"] = account->UserId();
  line["linkCode"] = account->LinkCode();
  line["coins"] = PlayerLocalData::Coin();
  line["stars"] = PlayerLocalData::PlayerStar();
  line["version"] = PlayerLocalData::GetSaveVersion();
  out << line.dump() << "\n";
  return finished && ok ? 0 : 1;
}

}  // namespace tempodash
