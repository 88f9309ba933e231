// Arbitrary text as a user-server answer, as the save document inside it
// and as a save document on its own: reading either refuses it or gives a
// document, and merging a document into the record never lowers what the
// player has and never crashes, whatever its numbers and levels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/JsonText.h"
#include "data/DataManager.h"
#include "data/HttpSever.h"
#include "data/PlayerLocalData.h"
#include "data/SaveData.h"
#include "data/SaveManager.h"
#include "fuzz/FuzzWorld.h"

using namespace tempodash;

namespace {

void Merge(const SaveData& document) {
  const int coin = PlayerLocalData::Coin(), star = PlayerLocalData::PlayerStar(), power = PlayerLocalData::Power();
  try {
    SaveManager::Instance()->UpdateLocalData(document);
  } catch (const std::exception&) {
    // A level the catalogue does not know: the merge stops there.
  }
  if (PlayerLocalData::Coin() < coin || PlayerLocalData::PlayerStar() < star || PlayerLocalData::Power() < power)
    std::abort();
  // The merged record snapshots and reads back as a document.
  SaveData snapshot = SaveManager::Instance()->CreatSaveDataFromLocal();
  if (SaveData::Unpack(snapshot.Pack()).version != snapshot.version) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
  world.Reset();
  fuzz::FuzzWorld::WriteSmallSongList();
  PlayerLocalData::InitData();
  DataManager::Instance();
  HttpSever::CheckDataCode(text);
  if (const std::string packed = SaveManager::PerDataOf(text); !packed.empty()) {
    try {
      Merge(SaveData::Unpack(packed));
    } catch (const std::exception&) {
    }
  }
  SaveData document;
  try {
    Json json = JsonText::Parse(text);
    if (!json.is_object()) return 0;
    document = SaveData::FromJson(json);
  } catch (const std::exception&) {
    return 0;
  }
  // What reads must write back as the same text.
  if (SaveData::FromJson(document.ToJson()).ToJson() != document.ToJson()) std::abort();
  Merge(document);
  return 0;
}
