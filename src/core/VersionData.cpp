/*
 * Parses the version text and checks the required keys before the first write to `out`, so a read
 * that returns false leaves the caller's record as it was. Text that is JSON but not an object
 * ends early, with true and isObject still false.
 */
#include "core/VersionData.h"

#include <exception>

#include "core/JsonText.h"
#include "engine/util/Log.h"

namespace tempodash {

namespace {
// The JSON reader's text form of a value: a string as itself, anything else as written.
std::string TextOf(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }
}  // namespace

bool VersionData::Read(const std::string& text, VersionData& out, bool& isObject) {
  isObject = false;
  Json doc;
  try {
    doc = JsonText::Parse(text);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("start-up: the version file is not JSON: ") + e.what());
    return false;
  }
  if (!doc.is_object()) return true;
  for (const char* key : {"version", "md5", "dailysongmd5", "update"}) {
    if (!doc.contains(key)) {
      engine::Log::Warning(std::string("start-up: the version file lacks \"") + key + "\"");
      return false;
    }
  }
  isObject = true;
  out.version = TextOf(doc["version"]);
  out.md5 = TextOf(doc["md5"]);
  out.dailysongmd5 = TextOf(doc["dailysongmd5"]);
  // A JSON true and the string "true" both give this text; 1 or "True" mean no update.
  out.isNeedUpdate = TextOf(doc["update"]) == "true";
  out.manifestmd5 = doc.contains("manifestmd5") ? TextOf(doc["manifestmd5"]) : std::string();
  return true;
}

}  // namespace tempodash
