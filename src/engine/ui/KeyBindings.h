#pragma once
// Which keyboard keys do what: each action (steer left and right, pause, back,
// confirm, restart) has one or more keys, named as the desktop names them
// ("Left", "A", "Escape", "Return"). The bindings live in the player's record
// under one key as a JSON object of action name to key names; a missing or
// damaged value (not JSON, a wrong type, an unknown key name, an action left
// without keys) gives that action its default keys, so a bad record never
// leaves the player without a way to steer or leave a screen.
//
// The front end resolves key names to its own key codes and installs a check
// for them; when the settings ask for a new key, the front end hands the next
// key pressed to Capture(). Main thread only.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class InputAction { SteerLeft, SteerRight, Pause, Back, Confirm, Restart };

class KeyBindings {
 public:
  static constexpr const char* kRecordKey = "KeyBindings";
  static constexpr int kActionCount = 6;
  static constexpr std::array<InputAction, kActionCount> kActions{InputAction::SteerLeft, InputAction::SteerRight,
                                                                  InputAction::Pause,     InputAction::Back,
                                                                  InputAction::Confirm,   InputAction::Restart};

  // "steerLeft", ... : the names in the record.
  static const char* Name(InputAction action);
  // "Steer left", ... : the names the settings show.
  static const char* Label(InputAction action);
  static std::vector<std::string> Defaults(InputAction action);

  // The keys of an action, read from the record (defaults where it is damaged).
  static std::vector<std::string> Keys(InputAction action);
  // The action a key name triggers; false when none.
  static bool ActionOf(const std::string& key, InputAction& out);
  // Binds `key` alone to `action` and stores it; another action that had the
  // key loses it (and gets its defaults back if that left it without any).
  static void Bind(InputAction action, const std::string& key);
  // Every action back to its defaults, stored.
  static void ResetAll();

  // The next key pressed goes to `action` (the settings' "press a key").
  static void BeginCapture(InputAction action);
  static void CancelCapture();
  static bool Capturing(InputAction* action = nullptr);
  // The front end offers a pressed key; true when it was taken for a binding.
  static bool Capture(const std::string& key);
  // Which names are keys at all: the front end sets its check once; without
  // one (null), any non-empty name.
  static void SetKeyNameCheck(std::function<bool(const std::string&)> check);

 private:
  using Table = std::array<std::vector<std::string>, kActionCount>;
  static Table Load();
  static void Store(const Table& table);
};

}  // namespace engine
