/*
 * Reads the --prefs request from the command line and prints the stored player values. Parse keeps
 * the action and key, and Run first lets the player record initialise itself, so its output
 * includes what that step stored. Both output forms share FloatText, which keeps a float's digits
 * the same in each.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cstdlib>
#include <ostream>
#include <variant>

#include "core/JsonText.h"
#include "data/PlayerLocalData.h"
#include "engine/io/PlayerPrefs.h"

namespace tempodash {

namespace {
// A float as the shortest decimal text that reads back as the same float.
std::string FloatText(float value) {
  // The shortest form of a float fits well within 32 characters, so the conversion cannot run out
  // of room.
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

Json ToJson(const engine::KeyValueStore::Value& value) {
  if (auto* i = std::get_if<int32_t>(&value)) return *i;
  // Going through text gives 0.1 for a stored 0.1f, where a direct cast to double would print as
  // 0.10000000149011612.
  if (auto* f = std::get_if<float>(&value)) return std::strtod(FloatText(*f).c_str(), nullptr);
  return std::get<std::string>(value);
}

std::string ToText(const engine::KeyValueStore::Value& value) {
  if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return FloatText(*f);
  return std::get<std::string>(value);
}
}  // namespace

bool PrefsCommand::Parse(int argc, char** argv, int& i, std::string& error) {
  if (i + 1 >= argc) {
    error = "--prefs needs list or get KEY";
    return false;
  }
  action_ = argv[++i];
  if (action_ == "list") return true;
  if (action_ == "get" && i + 1 < argc) {
    key_ = argv[++i];
    return true;
  }
  error = action_ == "get" ? "--prefs get needs KEY" : "--prefs needs list or get KEY, not \"" + action_ + "\"";
  // An empty action keeps requested() false after a failed parse.
  action_.clear();
  return false;
}

int PrefsCommand::Run(std::ostream& out, std::ostream& err) const {
  PlayerLocalData::InitData();
  auto entries = engine::PlayerPrefs::Store().All();
  if (action_ == "list") {
    Json object = Json::object();
    for (const auto& [key, value] : entries) object[key] = ToJson(value);
    // Invalid UTF-8 in a stored string is replaced, where the default handler would throw.
    out << object.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    return 0;
  }
  auto it = entries.find(key_);
  if (it == entries.end()) {
    err << "tempodash: no stored value \"" << key_ << "\"\n";
    return 1;
  }
  out << ToText(it->second) << "\n";
  return 0;
}

}  // namespace tempodash
