/*
 * Update drives the whole import once a frame: it takes dropped files, runs the timer of the
 * finished card, starts the next queued file when none is running, then polls the child and reads
 * its lines. A non-null current_ means an import is in progress, and it stays set until Finish,
 * the common end for success, failure, time-out and a child that would not start. Finish records
 * the outcome, frees the slot and updates the song list and the card. Everything the job needs
 * between frames lives in Job.
 */
#include "menus/ImportController.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/DataManager.h"
#include "engine/io/Application.h"
#include "engine/io/ChildProcess.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/FileDrop.h"
#include "engine/util/Log.h"
#include "menus/ImportCard.h"
#include "menus/MainView.h"
#include "ui/UIManager.h"

namespace tempodash {

namespace fs = std::filesystem;

namespace {

// Applies to successful imports only; Finish does not start the timer for a failure.
constexpr float kDoneCardSeconds = 4.0f;

// The extension is lowered first, so "Song.MP3" passes as ".mp3". Only the folder scan uses this
// filter; Enqueue takes a path as it is and leaves the verdict to the import program.
bool IsAudioFile(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".mp3" || ext == ".wav" || ext == ".ogg" || ext == ".flac";
}

// Turns a parse error into the fallback, so a stray line of output or a damaged stored list does
// not throw into the frame loop.
Json ParseOr(const std::string& text, Json fallback) {
  try {
    return JsonText::Parse(text);
  } catch (const std::exception&) {
    return fallback;
  }
}

// The import program's reason, without its program-name prefix: its last line on standard error.
std::string Reason(const std::string& errorText) {
  std::string text = errorText;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // For "decoding\ntempodash: bad file\n" the loop above drops the last newline, this finds the
  // one after "decoding", and the prefix is then cut, leaving "bad file".
  const size_t line = text.rfind('\n');
  if (line != std::string::npos) text = text.substr(line + 1);
  const std::string prefix = "tempodash: ";
  if (text.compare(0, prefix.size(), prefix) == 0) text = text.substr(prefix.size());
  return text;
}

}  // namespace

// The import in progress. Share and stage are kept here because a frame may bring no new line, and
// record stays null until the child prints one with a SongName.
struct ImportController::Job {
  std::string path;
  std::string shown;  // the file's name as the player knows it
  std::string triedKey;
  engine::ChildProcess child;
  Json record;
  double share = 0.0;
  std::string stage;
  // A steady clock, so that a change of the system time cannot end an import early or extend it.
  std::chrono::steady_clock::time_point started;
};

// The path is worked out on the first call and returned by reference, so a caller can replace it
// for later starts. If the link to the running program cannot be read, the bare program name is
// used.
std::string& ImportController::programPath() {
  static std::string path = [] {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("tempodash-import") : (self.parent_path() / "tempodash-import").string();
  }();
  return path;
}

// Defined here rather than in the header because the unique_ptr to Job needs the complete type to
// destroy it.
ImportController::ImportController() = default;
ImportController::~ImportController() = default;

void ImportController::OnInit() {}

void ImportController::OnDestroy() {
  PersistentManager::OnDestroy();
  if (!current_ || !current_->child.running()) return;
  const std::string suffix = ".import-" + std::to_string(current_->child.pid());
  current_->child.Stop();
  // The import writes each file under NAME.import-PID and renames it at the end.
  std::error_code ec;
  const fs::path data = engine::Application::persistentDataPath();
  // Paths are gathered first and removed after the walk, so the directory is not changed under the
  // iterator.
  std::vector<fs::path> leftovers;
  for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Depth 2 reaches files two folders below the data folder. The size test demands a real name
    // in front of the suffix.
    if (it.depth() <= 2 && name.size() > suffix.size() && name.ends_with(suffix)) leftovers.push_back(it->path());
  }
  for (const fs::path& p : leftovers) fs::remove(p, ec);
  current_.reset();
}

void ImportController::Enqueue(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  // The empty key marks a file that did not come from MyMusic/: it is never remembered as tried,
  // so the same file can be queued again.
  queue_.emplace_back(ec ? path : absolute.string(), std::string());
}

void ImportController::ScanMyMusic() {
  const fs::path folder = fs::path(engine::Application::persistentDataPath()) / kFolder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::vector<fs::path> files;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && IsAudioFile(it->path())) files.push_back(it->path());
  // Directory order is unspecified; sorting makes the import order predictable.
  std::sort(files.begin(), files.end());
  const std::set<std::string> tried = Tried();
  for (const fs::path& file : files) {
    const auto size = fs::file_size(file, ec);
    if (ec) continue;
    const auto mtime = fs::last_write_time(file, ec).time_since_epoch().count();
    if (ec) continue;
    // A key looks like "a.mp3|4096|<time>", so a file that is edited or renamed gets a new key and
    // is tried again.
    const std::string key = file.filename().string() + "|" + std::to_string(size) + "|" + std::to_string(mtime);
    if (tried.count(key)) continue;
    // A key is stored as tried only when its import ends, so a scan in the meantime must also look
    // at the queue and the running job or it would queue the file twice.
    const bool waiting = std::any_of(queue_.begin(), queue_.end(), [&](const auto& q) { return q.second == key; }) ||
                         (current_ && current_->triedKey == key);
    if (!waiting) queue_.emplace_back(file.string(), key);
  }
}

std::set<std::string> ImportController::Tried() const {
  std::set<std::string> keys;
  const Json list = ParseOr(engine::PlayerPrefs::GetString(kTriedKey, "[]"), Json::array());
  if (list.is_array())
    for (const Json& k : list)
      if (k.is_string()) keys.insert(k.get<std::string>());
  return keys;
}

void ImportController::RememberTried(const std::string& key) {
  if (key.empty()) return;
  std::set<std::string> keys = Tried();
  keys.insert(key);
  Json list = Json::array();
  for (const std::string& k : keys) list.push_back(k);
  engine::PlayerPrefs::SetString(kTriedKey, list.dump());
}

ImportCard* ImportController::EnsureCard() {
  if (ImportCard* card = card_.Get()) return card;
  UIManager* ui = UIManager::Instance();
  if (!ui) return nullptr;
  ImportCard* card = ImportCard::Create(ui->gameObject());
  card_ = card->SelfRef<ImportCard>();
  auto self = SelfRef<ImportController>();
  card->onDismiss = [self] {
    if (ImportController* c = self.Get()) {
      // The dismissal counts only while an import runs. Putting away a finished card must not
      // silence the next one, and the line below stops its timer.
      c->cardDismissed_ = c->busy();
      c->doneShownFor_ = -1.0f;
    }
  };
  return card;
}

void ImportController::StartNext() {
  // Goes round again only when a start fails: Finish then clears current_ and the next file gets
  // its turn in the same frame.
  while (!current_ && !queue_.empty()) {
    auto [path, key] = queue_.front();
    queue_.pop_front();
    auto job = std::make_unique<Job>();
    job->path = path;
    job->shown = fs::path(path).filename().string();
    job->triedKey = key;
    job->started = std::chrono::steady_clock::now();
    job->stage = "starting";
    std::string error;
    const std::vector<std::string> argv = {
        programPath(), "--import",    path, "--data-dir", engine::Application::persistentDataPath(),
        "--progress",  "--background"};
    // Installed before Start, because Finish reads the file's name and key from current_ if the
    // start fails.
    current_ = std::move(job);
    cardDismissed_ = false;
    if (!current_->child.Start(argv, error)) {
      engine::Log::Warning("the song import cannot start: " + error);
      Finish(false, "cannot import " + current_->shown + ": the import could not start", Json());
      continue;
    }
    if (ImportCard* card = EnsureCard()) card->ShowWorking(current_->shown, 0.0, current_->stage);
  }
}

void ImportController::Finish(bool ok, const std::string& message, const Json& record) {
  last_ = {current_ ? current_->shown : std::string(), ok, message, record};
  if (current_) RememberTried(current_->triedKey);
  // On success the record argument refers to a field of this job, so it is copied into last_ above
  // and must not be read after this line.
  current_.reset();
  ++finished_;
  if (ok) {
    // The song was stored with its cover and level files before its record: the catalogue can take it now.
    if (DataManager* dm = DataManager::Instance()) dm->MergeStoredSongs();
    if (UIManager* ui = UIManager::Instance())
      if (MainView* view = ui->GetPanel<MainView>(UIType::MAIN);
          view && view->gameObject()->activeInHierarchy() && view->songList.ReloadData)
        view->songList.ReloadData(view->curSongType);
  }
  // A finished import always says how it went, even when the player put its card away.
  if (ImportCard* card = EnsureCard()) {
    const std::string title = ok ? "Added to Mine" : "Not imported";
    card->ShowDone(title, message, ok);
  }
  // Zero starts the timer that hides the card; -1 leaves it off, so the reason for a failure stays
  // until the player closes it or another import takes the card over.
  doneShownFor_ = ok ? 0.0f : -1.0f;
  cardDismissed_ = false;
}

void ImportController::Update() {
  for (std::string& file : engine::FileDrop::Take()) Enqueue(file);
  if (doneShownFor_ >= 0.0f) {
    doneShownFor_ += engine::Time::deltaTime;
    if (doneShownFor_ >= kDoneCardSeconds) {
      doneShownFor_ = -1.0f;
      // If the next import has already started, the card is showing its progress and must stay.
      if (ImportCard* card = card_.Get(); card && !current_) card->Hide();
    }
  }
  if (!current_) StartNext();
  if (!current_) return;
  Job& job = *current_;
  job.child.Poll();
  // Lines are taken before running() is tested, so that a record read in the same poll that sees
  // the child end is not lost.
  for (const std::string& line : job.child.TakeLines()) {
    const Json j = ParseOr(line, Json());
    if (!j.is_object()) continue;
    if (j.contains("progress") && j["progress"].is_number()) {
      job.share = j["progress"].get<double>();
      job.stage = j.value("stage", std::string());
    } else if (j.contains("SongName")) {
      job.record = j;
    }
  }
  if (job.child.running()) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - job.started).count() > kTimeLimitSeconds) {
      job.child.Stop();
      Finish(false, "cannot import " + job.shown + ": the import took too long", Json());
      return;
    }
    if (!cardDismissed_)
      if (ImportCard* card = EnsureCard()) card->ShowWorking(job.shown, job.share, job.stage);
    return;
  }
  // A zero exit code is not enough: without a record there is no song to name, and the file is
  // reported as failed.
  if (job.child.exitCode() == 0 && job.record.is_object()) {
    const std::string name = job.record.value("SongName", std::string());
    Finish(true, "\"" + name + "\" is in the Mine tab", job.record);
    return;
  }
  std::string reason = Reason(job.child.errorText());
  if (reason.empty()) reason = "cannot import " + job.shown + ": the import stopped before it was done";
  Finish(false, reason, Json());
}

}  // namespace tempodash
