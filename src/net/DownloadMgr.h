#pragma once
// The threaded, resumable downloader of the game. Units are queued on the
// main thread; up to MAX_THREAD_COUNT worker threads take them from a queue
// and run their jobs; failed jobs go back to the end of the queue and are
// tried again without limit, each after a wait that doubles up to a minute.
// One save path has one job and so one writer: a unit for a path already
// queued or on its way joins that job. Progress, completion and error callbacks run only
// on the main thread, inside Update(), which whoever wants results calls once
// per frame (several callers per frame only deliver results earlier).
//
//   auto unit = std::make_shared<DownloadUnit>("songlist", url, path);
//   unit->completeFun.push_back([](DownloadUnit& u) { ... });
//   DownloadMgr::Instance().DownloadAsync(unit);
//   ... every frame: DownloadMgr::Instance().Update();
//
// A plain object created on first use. DestroyInstance stops every worker and
// forgets every job; the next Instance() starts afresh (tests, process exit).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/DownloadFileMac.h"
#include "net/DownloadUnit.h"

namespace tempodash {

class DownloadMgr {
 public:
  static constexpr int MAX_THREAD_COUNT = 20;

  static DownloadMgr& Instance();
  static void DestroyInstance();
  ~DownloadMgr();

  // Main thread. A null unit is ignored.
  void DownloadAsync(std::shared_ptr<DownloadUnit> info);
  // On the calling thread, up to three runs; true once the file is complete.
  // No callbacks are delivered.
  bool DownloadSync(std::shared_ptr<DownloadUnit> info);
  void DeleteDownload(const std::shared_ptr<DownloadUnit>& info);
  // Withdraws every unit, stops the running transfers and returns once their
  // files are closed (their ".temp" files stay for a later resume).
  void ClearAllDownloads();
  // The per-frame pump (main thread).
  void Update();
  // Blocks until a job has ended (a result may wait for Update()) or `most`
  // has passed: for a caller with nothing to do between pumps, which then
  // hears of each file as soon as it is done instead of at its next poll.
  void WaitForResults(std::chrono::milliseconds most);

  // For diagnostics and tests.
  size_t RunningCount() const;
  size_t ReadyCount() const;

 private:
  struct Worker {
    std::thread thread;
    std::atomic<bool> ended{false};
    std::shared_ptr<DownloadFileMac> job;  // guarded by _lock
  };
  using Job = std::shared_ptr<DownloadFileMac>;

  DownloadMgr();
  void StartWorker();
  void WorkerLoop(Worker* worker);
  // Under _lock: the first job a worker may run now (dropping withdrawn ones).
  Job TakeJob();
  // Under _lock: the job is done with; another for its path may be queued.
  void Forget(const Job& job);
  void Requeue(const Job& job);
  bool AnyJobDue() const;
  static bool Withdrawn(const DownloadUnit& unit);
  static bool AllWithdrawn(const DownloadFileMac& job);

  static std::mutex _lock;  // guards the four collections and every unit's isDelete
  std::deque<Job> _readyList;
  std::map<int, std::shared_ptr<Worker>> _runningList;
  std::vector<std::shared_ptr<DownloadUnit>> _completeList;
  // With the error text as it was when the job failed: by the time the pump
  // reports it, another worker may be running the job again.
  std::vector<std::pair<Job, std::string>> _errorList;
  std::map<std::string, Job> jobsByPath_;  // queued or running jobs, by save path
  std::map<std::string, int> writing_;  // save paths a worker is running a job for
  std::condition_variable jobEnded_;
  std::shared_ptr<std::atomic<bool>> shutdown_;
  int nextWorkerId_ = 0;
};

}  // namespace tempodash
