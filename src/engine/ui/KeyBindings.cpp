/*
 * Maps input actions to key names and keeps the mapping as one JSON record in the player
 * preferences. No table is held in memory: each lookup rebuilds it from the defaults and the
 * record, and each change writes the whole table back. Rebinding from a menu takes two steps,
 * where an action is first marked as waiting and the next acceptable key is then bound to it. The
 * waiting action and the optional key name check are process-wide.
 */
#include "engine/ui/KeyBindings.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/io/PlayerPrefs.h"

namespace engine {

namespace {
int Index(InputAction action) { return static_cast<int>(action); }

std::optional<InputAction>& CaptureTarget() {
  static std::optional<InputAction> target;
  return target;
}

std::function<bool(const std::string&)>& NameCheck() {
  static std::function<bool(const std::string&)> check;
  return check;
}

// Without a check installed, every non-empty name passes.
bool Valid(const std::string& key) {
  if (key.empty()) return false;
  auto& check = NameCheck();
  return !check || check(key);
}
}  // namespace

// These strings are the field names of the stored record. Changing one makes Load miss the saved
// keys and use that action's defaults.
const char* KeyBindings::Name(InputAction action) {
  switch (action) {
    case InputAction::SteerLeft: return "steerLeft";
    case InputAction::SteerRight: return "steerRight";
    case InputAction::Pause: return "pause";
    case InputAction::Back: return "back";
    case InputAction::Confirm: return "confirm";
    case InputAction::Restart: return "restart";
  }
  return "";
}

const char* KeyBindings::Label(InputAction action) {
  switch (action) {
    case InputAction::SteerLeft: return "Steer left";
    case InputAction::SteerRight: return "Steer right";
    case InputAction::Pause: return "Pause";
    case InputAction::Back: return "Back";
    case InputAction::Confirm: return "Confirm";
    case InputAction::Restart: return "Restart";
  }
  return "";
}

std::vector<std::string> KeyBindings::Defaults(InputAction action) {
  switch (action) {
    case InputAction::SteerLeft: return {"Left", "A"};
    case InputAction::SteerRight: return {"Right", "D"};
    case InputAction::Pause: return {"P"};
    case InputAction::Back: return {"Escape", "B"};
    case InputAction::Confirm: return {"Return", "Space"};
    case InputAction::Restart: return {"R"};
  }
  return {};
}

KeyBindings::Table KeyBindings::Load() {
  Table table;
  // Defaults go in first, so whatever the record lacks or spells badly still has keys.
  for (InputAction a : kActions) table[Index(a)] = Defaults(a);
  if (!PlayerPrefs::HasKey(kRecordKey)) return table;
  // The last argument turns exceptions off: malformed text yields a discarded value, which fails
  // the object test below.
  nlohmann::json stored = nlohmann::json::parse(PlayerPrefs::GetString(kRecordKey), nullptr, false);
  if (!stored.is_object()) return table;
  for (InputAction a : kActions) {
    auto it = stored.find(Name(a));
    if (it == stored.end() || !it->is_array()) continue;
    std::vector<std::string> keys;
    bool sound = true;
    for (auto& k : *it) {
      // One bad entry rejects the action's whole list, while other actions keep their stored keys.
      if (!k.is_string() || !Valid(k.get<std::string>())) {
        sound = false;
        break;
      }
      keys.push_back(k.get<std::string>());
    }
    if (sound && !keys.empty()) table[Index(a)] = std::move(keys);
  }
  return table;
}

void KeyBindings::Store(const Table& table) {
  nlohmann::json out = nlohmann::json::object();
  for (InputAction a : kActions) out[Name(a)] = table[Index(a)];
  PlayerPrefs::SetString(kRecordKey, out.dump());
}

std::vector<std::string> KeyBindings::Keys(InputAction action) { return Load()[Index(action)]; }

// When several actions hold the key, the first in kActions order wins. `out` is left untouched
// when none does.
bool KeyBindings::ActionOf(const std::string& key, InputAction& out) {
  Table table = Load();
  for (InputAction a : kActions) {
    const auto& keys = table[Index(a)];
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
      out = a;
      return true;
    }
  }
  return false;
}

// Gives `action` this key alone and takes it from whichever action had it. From the defaults,
// binding SteerLeft to "B" drops "Left" and "A" and leaves Back with "Escape".
void KeyBindings::Bind(InputAction action, const std::string& key) {
  if (!Valid(key)) return;
  Table table = Load();
  for (InputAction a : kActions) {
    auto& keys = table[Index(a)];
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
  }
  table[Index(action)] = {key};
  for (InputAction a : kActions) {
    auto& keys = table[Index(a)];
    if (!keys.empty()) continue;
    keys = Defaults(a);
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
  }
  Store(table);
}

// Writes the defaults over the record without reading it, so a damaged record is replaced as well.
void KeyBindings::ResetAll() {
  Table table;
  for (InputAction a : kActions) table[Index(a)] = Defaults(a);
  Store(table);
}

// A second call before a key arrives replaces the waiting action.
void KeyBindings::BeginCapture(InputAction action) { CaptureTarget() = action; }
void KeyBindings::CancelCapture() { CaptureTarget().reset(); }

// `action` may be null when only the yes or no matters.
bool KeyBindings::Capturing(InputAction* action) {
  if (!CaptureTarget()) return false;
  if (action) *action = *CaptureTarget();
  return true;
}

// A rejected key leaves the capture waiting, so the player can press another. True means the key
// was consumed.
bool KeyBindings::Capture(const std::string& key) {
  if (!CaptureTarget() || !Valid(key)) return false;
  // Copied out first, because the reset destroys the stored value.
  InputAction action = *CaptureTarget();
  CaptureTarget().reset();
  Bind(action, key);
  return true;
}

// Load applies the check to stored names too, so a new check can send an action back to its
// defaults at the next lookup. An empty function removes the check.
void KeyBindings::SetKeyNameCheck(std::function<bool(const std::string&)> check) { NameCheck() = std::move(check); }

}  // namespace engine
