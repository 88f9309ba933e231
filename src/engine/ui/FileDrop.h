#pragma once
// Files the player dropped on the window, as the frame sees them: the front
// end (or the headless host) reports each drop before the frame, and whoever
// takes them in (the song import) takes them all at once. A fresh event
// system starts with none.
#include <string>
#include <vector>

namespace engine {

class FileDrop {
 public:
  static void Drop(std::string path) { Pending().push_back(std::move(path)); }
  static std::vector<std::string> Take() {
    std::vector<std::string> files;
    files.swap(Pending());
    return files;
  }
  static void Reset() { Pending().clear(); }

 private:
  static std::vector<std::string>& Pending() {
    static std::vector<std::string> files;
    return files;
  }
};

}  // namespace engine
