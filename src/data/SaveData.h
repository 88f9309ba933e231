#pragma once
// The cloud save: the player's coins, stars and energy, the owned cars and
// the best results of every unlocked song, with a version number that tells
// which of two copies is newer. Stored packed (JSON text, gzip, Base64) in the
// local save file and on the user server.
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonText.h"
#include "data/PersonData.h"
#include "data/SongSaveData.h"

namespace tempodash {

class SaveData {
 public:
  // A save document unpacks to a few kilobytes; anything far beyond this is a
  // broken or hostile copy and is refused before it can fill the memory.
  static constexpr size_t kMaxUnpackedBytes = 4u * 1024u * 1024u;

  bool isUpdate = false;
  int version = 0;
  PersonData person;
  std::vector<int> themeList;
  std::vector<SongSaveData> songList;

  Json ToJson() const;
  // Throws nlohmann's json errors on a missing member or a value of the wrong
  // kind, and std::out_of_range on a number beyond int.
  static SaveData FromJson(const Json& json);

  // The packed form of the document's JSON text.
  std::string Pack() const;
  // Unpacks (within kMaxUnpackedBytes) and parses a packed document. Throws
  // on a text that does not unpack or parse or does not hold a save document.
  static SaveData Unpack(std::string_view packed);
  // The JSON text inside a packed document, within kMaxUnpackedBytes; throws
  // when it does not unpack.
  static std::string UnpackText(std::string_view packed);
};

}  // namespace tempodash
