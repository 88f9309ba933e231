#pragma once
// The catalogue service. Its two static loaders open every encrypted data file
// of the game: they decrypt and parse synchronously and call back before they
// return, with the document and true, or with nothing and false.
#include <functional>
#include <string>

#include "core/JsonText.h"
#include "engine/object/Component.h"

namespace tempodash {

class DataManager : public engine::Component {
 public:
  // `document` is null on failure.
  using LoadCallback = std::function<void(const Json& document, bool success)>;

  // Opens the built-in resource `fileName` (path without extension). Any error,
  // including one thrown by `action` itself, ends in action(null, false).
  static void LoadConfigDataFromLocal(const std::string& fileName, const LoadCallback& action);
  // Opens the device file `filePatch`. On any error: if the file is gone,
  // nothing is called; otherwise the damaged file is deleted (so it is fetched
  // again) and action(null, false) runs.
  static void LoadConfigDataFromPath(const std::string& filePatch, const LoadCallback& action);
  // The same two loaders for readers that parse the plain text themselves: the
  // same guard, the same delete-on-damage rule; an error thrown by `action`
  // counts as a failed load.
  using TextCallback = std::function<void(const std::string& text, bool success)>;
  static void LoadConfigTextFromLocal(const std::string& fileName, const TextCallback& action);
  static void LoadConfigTextFromPath(const std::string& filePatch, const TextCallback& action);
  // Decrypts an envelope with the data-file key and parses it; throws on failure.
  static Json DecryptDocument(const std::string& envelope);
};

}  // namespace tempodash
