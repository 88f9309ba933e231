#pragma once
// Brings the player's own songs in while the game runs: files dropped on the
// window, the audio files in the data folder's MyMusic/ (looked at on launch
// and whenever the main view's song list opens), and the files named by
// `tempodash --import FILE...`. One file at a time goes to the import program
// (tempodash-import) as a child process, started from an argument list, so
// the analysis never holds up a frame and any file name reaches it as it is;
// the controller reads the program's progress once a frame and shows it on
// the import card. A song that arrives joins the catalogue (the All and Mine
// tabs) at once; a file that cannot be imported gets its reason on the card,
// and the song list stays as it was: the program puts a song in the stored
// list only once every file of it is in place.
//
// Each file of MyMusic/ is tried once: the controller remembers it by name,
// size and modification time in the record, whatever the outcome, so a file
// that is no song does not ask again on every launch.
//
// An import still running when the controller goes (the game quits) is
// stopped; the files it had begun to write under temporary names are removed.
//
// It lives on the persistent object "ImportController", made on first use.
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "core/JsonText.h"
#include "core/PersistentManager.h"
#include "engine/object/Ref.h"

namespace engine {
class ChildProcess;
}

namespace tempodash {

class ImportCard;

class ImportController : public PersistentManager<ImportController> {
 public:
  static constexpr const char* kObjectName = "ImportController";
  static constexpr const char* kFolder = "MyMusic";
  static constexpr const char* kTriedKey = "MyMusicTried";
  // An import that runs longer than this is stopped and reported as failed.
  static constexpr double kTimeLimitSeconds = 300.0;

  // The import program; by default tempodash-import beside the running program.
  static std::string& programPath();

  ImportController();
  ~ImportController() override;

  // Queues one file; it is imported after those before it.
  void Enqueue(const std::string& path);
  // Queues the files of MyMusic/ not tried before (and makes the folder when it is missing).
  void ScanMyMusic();

  bool busy() const { return current_ != nullptr; }
  size_t queued() const { return queue_.size(); }
  ImportCard* card() const { return card_.Get(); }

  // The last import that ended: whether a song came of it, and the song's
  // record (as the import program prints it) or the reason it did not.
  struct Outcome {
    std::string file;
    bool ok = false;
    std::string message;
    Json record;
  };
  const Outcome& last() const { return last_; }
  int finished() const { return finished_; }

  void Update() override;
  void OnDestroy() override;

 private:
  struct Job;
  void OnInit() override;
  void StartNext();
  void Finish(bool ok, const std::string& message, const Json& record);
  ImportCard* EnsureCard();
  std::set<std::string> Tried() const;
  void RememberTried(const std::string& key);

  std::deque<std::pair<std::string, std::string>> queue_;  // path, MyMusic key (empty for other files)
  std::unique_ptr<Job> current_;
  engine::Ref<ImportCard> card_;
  bool cardDismissed_ = false;
  float doneShownFor_ = -1.0f;
  Outcome last_;
  int finished_ = 0;
};

}  // namespace tempodash
