/*
 * Queues downloads, runs them on worker threads and hands the results back to the main thread.
 * DownloadAsync puts a job in _readyList and may start a worker; WorkerLoop picks jobs with
 * TakeJob, runs them without holding _lock, then files the outcome in _completeList or _errorList,
 * or requeues the job. Update drains those lists, calls the callbacks with _lock released, joins
 * ended workers and starts replacements. The lock is not recursive, so callbacks, joins and
 * StartWorker must stay outside the locked sections.
 */
#include "net/DownloadMgr.h"

#include <algorithm>

#include "engine/util/Log.h"
#include "engine/web/NetworkReachability.h"

namespace tempodash {

namespace {
std::unique_ptr<DownloadMgr>& Slot() {
  static std::unique_ptr<DownloadMgr> instance;
  return instance;
}

bool NetworkReachable() { return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable; }

// How long ClearAllDownloads waits for stopped transfers to close their files;
// a stopped transfer notices within one poll of the web layer.
constexpr auto kCloseWait = std::chrono::seconds(5);
}  // namespace

std::mutex DownloadMgr::_lock;

DownloadMgr& DownloadMgr::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new DownloadMgr());
  return *slot;
}

void DownloadMgr::DestroyInstance() { Slot().reset(); }

// Each manager gets a flag of its own, so the one set by a destroyed manager does not stop the
// jobs of the next.
DownloadMgr::DownloadMgr() : shutdown_(std::make_shared<std::atomic<bool>>(false)) {}

DownloadMgr::~DownloadMgr() {
  *shutdown_ = true;  // running transfers stop at their next poll
  // The map is emptied under the lock but joined outside it, because a worker needs _lock to leave
  // WorkerLoop. The joins must finish before the members go, since the threads still use them.
  std::map<int, std::shared_ptr<Worker>> workers;
  {
    std::lock_guard lock(_lock);
    workers.swap(_runningList);
  }
  for (auto& [id, w] : workers)
    if (w->thread.joinable()) w->thread.join();
}

bool DownloadMgr::Withdrawn(const DownloadUnit& unit) {
  return unit.isDelete || (unit.owner.RawPointer() != nullptr && !unit.owner.Alive());
}

bool DownloadMgr::AllWithdrawn(const DownloadFileMac& job) {
  // Looks at isDelete only: a queued job whose units' owners are gone still runs, and Withdrawn
  // merely keeps its results from being reported.
  return std::all_of(job.units.begin(), job.units.end(), [](auto& u) { return u->isDelete; });
}

void DownloadMgr::DownloadAsync(std::shared_ptr<DownloadUnit> info) {
  if (!info) return;
  {
    std::lock_guard lock(_lock);
    auto it = jobsByPath_.find(info->savePath);
    if (it != jobsByPath_.end() && !it->second->cancelled()) {
      // One writer per file: the unit is served by the job already under way.
      it->second->units.push_back(std::move(info));
      return;
    }
    auto job = std::make_shared<DownloadFileMac>(info, shutdown_);
    jobsByPath_[info->savePath] = job;
    _readyList.push_back(std::move(job));
    // At the limit the job just waits in the queue: a worker takes it after completing another, or
    // Update starts a new worker for it.
    if (_runningList.size() >= MAX_THREAD_COUNT) return;
  }
  StartWorker();
}

void DownloadMgr::StartWorker() {
  auto worker = std::make_shared<Worker>();
  {
    std::lock_guard lock(_lock);
    // Registered before the thread starts, so the map keeps the Worker alive for the raw pointer
    // the thread uses.
    _runningList[++nextWorkerId_] = worker;
  }
  Worker* raw = worker.get();
  worker->thread = std::thread([this, raw] { WorkerLoop(raw); });
}

void DownloadMgr::Forget(const Job& job) {
  auto it = jobsByPath_.find(job->unit()->savePath);
  // The identity check matters after ClearAllDownloads: an old job dropped late must not erase the
  // entry of a newer job for the same path.
  if (it != jobsByPath_.end() && it->second == job) jobsByPath_.erase(it);
}

void DownloadMgr::Requeue(const Job& job) {
  job->notBefore =
      DownloadFileMac::Clock::now() + std::chrono::milliseconds(DownloadFileMac::RetryDelayMs(job->tryCount()));
  _readyList.push_back(job);
}

DownloadMgr::Job DownloadMgr::TakeJob() {
  auto now = DownloadFileMac::Clock::now();
  for (auto it = _readyList.begin(); it != _readyList.end();) {
    Job job = *it;
    if (AllWithdrawn(*job)) {
      Forget(job);
      it = _readyList.erase(it);
      continue;
    }
    // A job waiting out its retry delay, or whose file a stopped job is still
    // closing, stays in the queue for a later worker.
    if (job->notBefore > now || writing_.count(job->unit()->savePath)) {
      ++it;
      continue;
    }
    _readyList.erase(it);
    return job;
  }
  return nullptr;
}

bool DownloadMgr::AnyJobDue() const {
  auto now = DownloadFileMac::Clock::now();
  return std::any_of(_readyList.begin(), _readyList.end(),
                     [&](const Job& job) { return job->notBefore <= now && !writing_.count(job->unit()->savePath); });
}

void DownloadMgr::WorkerLoop(Worker* worker) {
  for (;;) {
    Job job;
    {
      std::lock_guard lock(_lock);
      if (!*shutdown_) job = TakeJob();
      worker->job = job;
      // Marks the path as being written until Run has returned or thrown; meanwhile TakeJob and
      // AnyJobDue pass over other jobs for it.
      if (job) ++writing_[job->unit()->savePath];
    }
    if (!job) break;
    bool escaped = false;
    try {
      job->Run();
    } catch (const std::exception& e) {
      // The job stays recorded for this thread; the pump puts it back.
      engine::Log::Debug(std::string("Error DownloadMacState ") + e.what() + " " + job->unit()->name);
      escaped = true;
    }
    std::unique_lock lock(_lock);
    if (--writing_[job->unit()->savePath] == 0) writing_.erase(job->unit()->savePath);
    // Woken waiters recheck their conditions only once this thread releases _lock, by which time
    // the result lists below are filled.
    jobEnded_.notify_all();
    if (escaped) break;
    DownloadMacState state = job->state();
    // Tested before the state, so a transfer that completes despite a cancel is not reported.
    if (job->cancelled()) {
      worker->job.reset();  // cleared: nobody waits for it any more
      break;
    }
    if (state == DownloadMacState::Complete) {
      for (auto& unit : job->units) {
        if (unit->size <= 0) unit->size = job->unit()->size;
        _completeList.push_back(unit);
      }
      Forget(job);
      worker->job.reset();
      continue;
    }
    if (state == DownloadMacState::Error) {
      int tries = job->tryCount();
      int32_t most = job->unit()->maxTries;
      bool givesUp = most > 0 && tries >= most;
      if (givesUp) Forget(job);
      else Requeue(job);
      // With maxTries 5, attempts 1, 2 and 4 are requeued silently, attempt 3 is reported and
      // requeued, and attempt 5 is reported and forgotten. With maxTries 0 only attempts 3, 10 and
      // 100 are reported.
      if (givesUp || tries == 3 || tries == 10 || tries == 100) _errorList.emplace_back(job, job->error());
      worker->job.reset();
      // The worker ends after a failure instead of taking the next job; Update starts
      // replacements, and only while the network is reachable.
      break;
    }
    // Neither Complete nor Error: worker->job stays set, so Update requeues the job when it
    // collects this worker.
    engine::Log::Debug(std::string("Error DownloadMacState ") + DownloadMacStateName(state) + " " + job->unit()->name);
    break;
  }
  // The thread's last use of the Worker. Once this is set, Update may take it off the map and join
  // the thread.
  worker->ended = true;
}

bool DownloadMgr::DownloadSync(std::shared_ptr<DownloadUnit> info) {
  if (!info) return false;
  // This job stays out of the queue and the path map. A run that ends incomplete is repeated at
  // once, without the retry delay, while an exception ends the call.
  DownloadFileMac job(info, shutdown_);
  for (int i = 0; i < 3; ++i) {
    try {
      job.Run();
    } catch (const std::exception& e) {
      engine::Log::Debug(std::string("Error DownloadSync ") + DownloadMacStateName(job.state()) + " " + info->name +
                         " " + e.what());
      return false;
    }
    if (job.state() == DownloadMacState::Complete) return true;
  }
  return false;
}

void DownloadMgr::DeleteDownload(const std::shared_ptr<DownloadUnit>& info) {
  if (!info) return;
  std::lock_guard lock(_lock);
  // Only the mark is set here. TakeJob drops a queued job once all its units are marked; other
  // units sharing the job still get their results.
  info->isDelete = true;
}

void DownloadMgr::ClearAllDownloads() {
  std::unique_lock lock(_lock);
  for (auto& job : _readyList)
    for (auto& unit : job->units) unit->isDelete = true;
  _readyList.clear();
  // Paths whose files may still be open. The wait below releases _lock so that workers can clear
  // them from writing_; if it times out, TakeJob still holds back new jobs for those paths.
  std::vector<std::string> closing;
  for (auto& [id, w] : _runningList) {
    if (!w->job) continue;
    for (auto& unit : w->job->units) unit->isDelete = true;
    w->job->Cancel();
    closing.push_back(w->job->unit()->savePath);
  }
  jobsByPath_.clear();
  for (auto& unit : _completeList) unit->isDelete = true;
  // The next request for one of these files must find it closed.
  jobEnded_.wait_for(lock, kCloseWait, [&] {
    return std::none_of(closing.begin(), closing.end(), [&](auto& path) { return writing_.count(path) > 0; });
  });
}

void DownloadMgr::Update() {
  // 1. Completions.
  std::vector<std::shared_ptr<DownloadUnit>> completed;
  {
    std::lock_guard lock(_lock);
    completed.swap(_completeList);
  }
  for (auto& unit : completed) {
    if (Withdrawn(*unit)) continue;
    {
      std::lock_guard lock(_lock);
      unit->isDelete = true;  // a unit is reported once
    }
    try {
      for (auto& f : unit->progressFun) f(*unit, unit->size, unit->size);
      for (auto& f : unit->completeFun) f(*unit);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("UpdateComplete ") + e.what());
    }
  }

  // 2. Progress of the jobs being run.
  std::vector<std::pair<Job, std::vector<std::shared_ptr<DownloadUnit>>>> running;
  {
    std::lock_guard lock(_lock);
    // The unit lists are copied because a callback may call DownloadAsync, which can append to
    // job->units during the iteration.
    for (auto& [id, w] : _runningList)
      if (w->job) running.emplace_back(w->job, w->job->units);
  }
  for (auto& [job, units] : running) {
    int32_t all = job->allSize();
    if (all <= 0) continue;
    int32_t cur = job->curSize();
    for (auto& unit : units) {
      if (Withdrawn(*unit)) continue;
      for (auto& f : unit->progressFun) f(*unit, cur, all);
    }
  }

  // 3. Errors (the 3rd, 10th and 100th attempt of a job, and the last one of a
  // unit that gives up).
  std::vector<std::pair<std::vector<std::shared_ptr<DownloadUnit>>, std::string>> failed;
  {
    std::lock_guard lock(_lock);
    for (auto& [job, message] : _errorList) failed.emplace_back(job->units, message);
    _errorList.clear();
  }
  for (auto& [units, message] : failed) {
    for (auto& unit : units) {
      if (Withdrawn(*unit)) continue;
      for (auto& f : unit->errorFun) f(*unit, message);
    }
  }

  // 4. Worker upkeep: collect ended workers, put back what they held, and
  // start at most one new worker when a job is due.
  std::vector<std::shared_ptr<Worker>> ended;
  bool wantWorker = false;
  {
    std::lock_guard lock(_lock);
    if (_readyList.empty() && _runningList.empty()) return;
    for (auto it = _runningList.begin(); it != _runningList.end();) {
      if (it->second->ended) {
        if (it->second->job) Requeue(it->second->job);
        ended.push_back(it->second);
        it = _runningList.erase(it);
      } else {
        ++it;
      }
    }
    // Evaluated after the ended workers are removed, so their places already count as free.
    wantWorker = _runningList.size() < MAX_THREAD_COUNT && AnyJobDue();
  }
  for (auto& w : ended)
    if (w->thread.joinable()) w->thread.join();
  if (wantWorker && NetworkReachable()) StartWorker();
}

void DownloadMgr::WaitForResults(std::chrono::milliseconds most) {
  std::unique_lock lock(_lock);
  // A job requeued without a report, such as a first failure with no limit on tries, does not end
  // the wait.
  jobEnded_.wait_for(lock, most, [&] { return !_completeList.empty() || !_errorList.empty(); });
}

size_t DownloadMgr::RunningCount() const {
  std::lock_guard lock(_lock);
  return _runningList.size();
}

size_t DownloadMgr::ReadyCount() const {
  std::lock_guard lock(_lock);
  return _readyList.size();
}

}  // namespace tempodash
