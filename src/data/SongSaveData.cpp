/*
 * Turns a saved song into a JSON object and back, with the same five member names on both sides.
 */
#include "data/SongSaveData.h"

namespace tempodash {

Json SongSaveData::ToJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["star"] = star;
  json["score"] = score;
  json["unlock"] = unlock;
  json["fav"] = fav;
  return json;
}

SongSaveData SongSaveData::FromJson(const Json& json) {
  SongSaveData song;
  song.id = JsonText::Int(json.at("id"));
  song.star = JsonText::Int(json.at("star"));
  song.score = JsonText::Int(json.at("score"));
  // The flags must be JSON booleans: a 1 or 0 throws here.
  song.unlock = json.at("unlock").get<bool>();
  song.fav = json.at("fav").get<bool>();
  return song;
}

}  // namespace tempodash
