/*
 * Moves jobs from a ready queue through worker threads into result lists, which Update drains and
 * reports. A worker keeps its job in worker->job until the outcome is stored, so Update can read
 * its progress and requeue it if the worker ends without an outcome. Shared lists are swapped or
 * copied under _lock and the callbacks run after it is released. A callback may therefore call
 * back into the manager, which would otherwise deadlock on the mutex.
 */
#include "net/DownloadMgr.h"

#include "engine/util/Log.h"
#include "engine/web/NetworkReachability.h"

namespace tempodash {

namespace {
std::unique_ptr<DownloadMgr>& Slot() {
  static std::unique_ptr<DownloadMgr> instance;
  return instance;
}

bool NetworkReachable() {
  return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable;
}
}  // namespace

std::mutex DownloadMgr::_lock;

// The null check takes no lock, so first use and DestroyInstance belong on the same thread.
DownloadMgr& DownloadMgr::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new DownloadMgr());
  return *slot;
}

void DownloadMgr::DestroyInstance() { Slot().reset(); }

DownloadMgr::DownloadMgr() : shutdown_(std::make_shared<std::atomic<bool>>(false)) {}

DownloadMgr::~DownloadMgr() {
  *shutdown_ = true;  // running transfers stop at their next block
  std::map<int, std::shared_ptr<Worker>> workers;
  {
    // The joins must happen outside the lock, since a finishing worker needs it to store its
    // result. The local map keeps each Worker alive until its thread has ended.
    std::lock_guard lock(_lock);
    workers.swap(_runningList);
  }
  for (auto& [id, w] : workers)
    if (w->thread.joinable()) w->thread.join();
}

// An owner that was set and is now gone withdraws the unit; a unit that never had an owner is not
// affected.
bool DownloadMgr::Withdrawn(const DownloadUnit& unit) {
  return unit.isDelete || (unit.owner.RawPointer() != nullptr && !unit.owner.Alive());
}

void DownloadMgr::DownloadAsync(std::shared_ptr<DownloadUnit> info) {
  if (!info) return;
  auto job = std::make_shared<DownloadFileMac>(std::move(info), shutdown_);
  {
    std::lock_guard lock(_lock);
    _readyList.push_back(std::move(job));
    // At the limit the job just waits in the queue for a worker that becomes free.
    if (_runningList.size() >= MAX_THREAD_COUNT) return;
  }
  StartWorker();
}

void DownloadMgr::StartWorker() {
  auto worker = std::make_shared<Worker>();
  {
    std::lock_guard lock(_lock);
    // Recorded before the thread starts, so the map owns the Worker that the thread reaches
    // through a raw pointer.
    _runningList[++nextWorkerId_] = worker;
  }
  Worker* raw = worker.get();
  worker->thread = std::thread([this, raw] { WorkerLoop(raw); });
}

void DownloadMgr::WorkerLoop(Worker* worker) {
  for (;;) {
    Job job;
    {
      std::lock_guard lock(_lock);
      while (!_readyList.empty() && !job) {
        job = _readyList.front();
        _readyList.pop_front();
        // A deleted job is dropped here without running. A vanished owner is not checked on this
        // thread, so such a job still runs and Update merely stays silent about it.
        if (job->unit()->isDelete) job.reset();
      }
      worker->job = job;
    }
    if (!job || *shutdown_) break;
    try {
      job->Run();
    } catch (const std::exception& e) {
      // The job stays recorded for this thread; the pump puts it back.
      engine::Log::Debug(std::string("Error DownloadMacState ") + e.what() + " " + job->unit()->name);
      break;
    }
    DownloadMacState state = job->state();
    if (state == DownloadMacState::Complete) {
      std::lock_guard lock(_lock);
      // Stored and released under one lock, so Update does not find the job still running after it
      // has taken the completion.
      _completeList.push_back(job->unit());
      worker->job.reset();
      continue;
    }
    if (state == DownloadMacState::Error) {
      std::lock_guard lock(_lock);
      // The job goes behind the others in the queue, and this worker ends. The retry falls to
      // another worker or to one that Update starts.
      _readyList.push_back(job);
      int tries = job->tryCount();
      if (tries == 3 || tries == 10 || tries == 100) _errorList.emplace_back(job, job->error());
      worker->job.reset();
      break;
    }
    // The run stopped without an error, for example in ResetSize. The job stays in worker->job,
    // and Update puts it back in the queue.
    engine::Log::Debug(std::string("Error DownloadMacState ") + DownloadMacStateName(state) + " " + job->unit()->name);
    break;
  }
  // Must be the last access to the Worker, because Update may then take its job, erase it and join
  // the thread.
  worker->ended = true;
}

bool DownloadMgr::DownloadSync(std::shared_ptr<DownloadUnit> info) {
  if (!info) return false;
  DownloadFileMac job(info, shutdown_);
  // Reuses one job, so a second or third run resumes from the temporary file; an exception ends
  // the attempts at once.
  for (int i = 0; i < 3; ++i) {
    try {
      job.Run();
    } catch (const std::exception& e) {
      engine::Log::Debug(std::string("Error DownloadSync ") + DownloadMacStateName(job.state()) + " " + info->name + " " +
                         e.what());
      return false;
    }
    if (job.state() == DownloadMacState::Complete) return true;
  }
  return false;
}

void DownloadMgr::DeleteDownload(const std::shared_ptr<DownloadUnit>& info) {
  if (!info) return;
  std::lock_guard lock(_lock);
  // Just sets the flag: a transfer under way continues, but its result is not reported.
  info->isDelete = true;
}

void DownloadMgr::ClearAllDownloads() {
  std::lock_guard lock(_lock);
  for (auto& job : _readyList) job->unit()->isDelete = true;
  for (auto& [id, w] : _runningList)
    if (w->job) w->job->unit()->isDelete = true;
  for (auto& unit : _completeList) unit->isDelete = true;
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
      // The flag stays set, so the same unit queued again is dropped unless the caller clears it
      // first.
      unit->isDelete = true;  // a unit is reported once
    }
    try {
      // A last report of size out of size fills a progress bar even when the file arrived between
      // two calls.
      for (auto& f : unit->progressFun) f(*unit, unit->size, unit->size);
      for (auto& f : unit->completeFun) f(*unit);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("UpdateComplete ") + e.what());
    }
  }

  // 2. Progress of the jobs being run.
  std::vector<Job> running;
  {
    std::lock_guard lock(_lock);
    for (auto& [id, w] : _runningList)
      if (w->job) running.push_back(w->job);
  }
  for (auto& job : running) {
    DownloadUnit& unit = *job->unit();
    int32_t all = job->allSize();
    // allSize is 0 until Transfer has looked at the disk, so there is no total to report yet.
    if (Withdrawn(unit) || unit.progressFun.empty() || all <= 0) continue;
    int32_t cur = job->curSize();
    for (auto& f : unit.progressFun) f(unit, cur, all);
  }

  // 3. Errors (the 3rd, 10th and 100th attempt of a job).
  std::vector<std::pair<Job, std::string>> failed;
  {
    std::lock_guard lock(_lock);
    failed.swap(_errorList);
  }
  for (auto& [job, message] : failed) {
    DownloadUnit& unit = *job->unit();
    if (Withdrawn(unit) || unit.errorFun.empty()) continue;
    for (auto& f : unit.errorFun) f(unit, message);
  }

  // 4. Worker upkeep: collect ended workers, put back what they held, and
  // start at most one new worker.
  std::vector<std::shared_ptr<Worker>> ended;
  bool wantWorker = false;
  {
    std::lock_guard lock(_lock);
    if (_readyList.empty() && _runningList.empty()) return;
    for (auto it = _runningList.begin(); it != _runningList.end();) {
      if (it->second->ended) {
        if (it->second->job) _readyList.push_back(it->second->job);
        ended.push_back(it->second);
        it = _runningList.erase(it);
      } else {
        ++it;
      }
    }
    wantWorker = _runningList.size() < MAX_THREAD_COUNT && !_readyList.empty();
  }
  for (auto& w : ended)
    if (w->thread.joinable()) w->thread.join();
  // One start per call: three waiting jobs gain up to three workers over three calls. While the
  // network is unreachable they stay queued.
  if (wantWorker && NetworkReachable()) StartWorker();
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
