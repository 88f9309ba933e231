/*
 * Converts a song's record to a JSON object and back; the two directions share the same five
 * member names, so a renamed or added member has to change in both.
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
  song.id = json.at("id").get<int>();
  song.star = json.at("star").get<int>();
  song.score = json.at("score").get<int>();
  song.unlock = json.at("unlock").get<bool>();
  song.fav = json.at("fav").get<bool>();
  return song;
}

}  // namespace tempodash
