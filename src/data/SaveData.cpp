/*
 * Converts a save document to JSON and back, and wraps the JSON text in its packed form. Pack runs
 * ToJson, the text dump and the compression. Unpack reverses this with a size limit and a check
 * that the document is an object before FromJson reads it. Failures on the reading side are
 * thrown, so a caller never receives a partly filled SaveData.
 */
#include "data/SaveData.h"

#include <stdexcept>

#include "core/ZipUtils.h"

namespace tempodash {

Json SaveData::ToJson() const {
  Json json = Json::object();
  json["isUpdate"] = isUpdate;
  json["version"] = version;
  Json p = Json::object();
  p["name"] = person.Name();
  p["avatar"] = person.Avatar();
  p["userId"] = person.UserId();
  p["openId"] = person.OpenId();
  p["coin"] = person.Coin();
  p["star"] = person.Star();
  p["power"] = person.Power();
  json["person"] = std::move(p);
  json["themeList"] = themeList;
  Json songs = Json::array();
  for (const SongSaveData& song : songList) songs.push_back(song.ToJson());
  json["songList"] = std::move(songs);
  return json;
}

SaveData SaveData::FromJson(const Json& json) {
  SaveData data;
  // Each at() makes its member mandatory. A member added or renamed here and in ToJson therefore
  // makes documents written earlier throw, unless the read allows for its absence.
  data.isUpdate = json.at("isUpdate").get<bool>();
  data.version = JsonText::Int(json.at("version"));
  const Json& p = json.at("person");
  data.person.SetName(p.at("name").get<std::string>());
  data.person.SetAvatar(p.at("avatar").get<std::string>());
  data.person.SetUserId(p.at("userId").get<std::string>());
  data.person.SetOpenId(p.at("openId").get<std::string>());
  data.person.SetCoin(JsonText::Int(p.at("coin")));
  data.person.SetStar(JsonText::Int(p.at("star")));
  data.person.SetPower(JsonText::Int(p.at("power")));
  const Json& themes = json.at("themeList");
  // Looping over a JSON object would walk its member values, and a bare number would act as a list
  // of one, so the kind is checked before the loop.
  if (!themes.is_array()) throw std::invalid_argument("themeList must be an array");
  for (const Json& id : themes) data.themeList.push_back(JsonText::Int(id));
  const Json& songs = json.at("songList");
  if (!songs.is_array()) throw std::invalid_argument("songList must be an array");
  for (const Json& song : songs) data.songList.push_back(SongSaveData::FromJson(song));
  return data;
}

std::string SaveData::Pack() const { return ZipUtils::CompressString(ToJson().dump()); }

std::string SaveData::UnpackText(std::string_view packed) {
  // Base64 carries 3 bytes in 4 and gzip never grows a text by more than a
  // little, so a packed text this long cannot hold an acceptable document.
  if (packed.size() > kMaxUnpackedBytes * 2) throw std::runtime_error("packed save document is too large");
  // The length test above cannot bound the result, since a short gzip text may expand enormously.
  // The limit is therefore passed on to the decompression too.
  return ZipUtils::DecompressString(packed, kMaxUnpackedBytes);
}

SaveData SaveData::Unpack(std::string_view packed) {
  Json json = JsonText::Parse(UnpackText(packed));
  // A list or a bare number is valid JSON as well, so parsing alone does not prove that there are
  // members to read.
  if (!json.is_object()) throw std::invalid_argument("a save document must be an object");
  return FromJson(json);
}

}  // namespace tempodash
