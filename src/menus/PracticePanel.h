#pragma once
// The practice dialog a song row opens: the song's sections ("0:00", "0:32",
// ...) and three speeds (100 %, 85 %, 70 %). START arms the practice plan and
// hands the song to the row's own way into a run (the loading screen); the
// dialog closes itself. It lives on the UI canvas over the song list, one at
// a time, and × or the back key closes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "level/Practice.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace tempodash {

class PracticePanel : public engine::Component {
 public:
  static constexpr const char* kName = "PracticePanel";
  static constexpr const char* kTitle = "PRACTICE";

  // Opens the dialog for `song` lasting `endMs`; `start` leads into the run.
  static PracticePanel* Open(const std::string& song, int endMs, std::function<void()> start);
  // The open dialog, or null.
  static PracticePanel* Current();

  void SelectSection(size_t index);
  void SelectRate(size_t index);
  void StartClick();
  void Close();
  // The back key's turn: closes the open dialog and takes the key (true), so
  // the panel below does not also answer it; false with no dialog open.
  static bool TakeBackKey();
  const Practice::Plan& plan() const { return plan_; }

 private:
  void Build();
  void Highlight();

  Practice::Plan plan_;
  std::vector<Practice::Section> sections_;
  std::function<void()> start_;
  std::vector<engine::Ref<engine::GameObject>> sectionButtons_, rateButtons_;
};

}  // namespace tempodash
