#pragma once
// One job of the download manager: it runs on a worker thread and turns a
// DownloadUnit into a finished file. The answer's own headers give the size
// when the unit does not know it (no separate size request); an earlier
// attempt is resumed from "<savePath>.temp" with a byte range; the size and
// digest are checked (the caller's, else the content server's manifest), and
// only then is the temporary file renamed to savePath, so a dropped
// connection, a lying server or a killed process never leaves a partial or
// wrong file under the final name.
//
// Several units asking for one save path share one job (one writer per file);
// the manager keeps that list under its lock.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DownloadUnit.h"

namespace tempodash {

enum class DownloadMacState : int { None = 0, ResetSize = 1, Download = 2, Md5 = 3, Complete = 4, Error = 5 };
const char* DownloadMacStateName(DownloadMacState state);

class DownloadFileMac {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr int oneReadLen = 16384;
  static constexpr int Md5ReadLen = 16384;
  static constexpr int ReadWriteTimeOut = 2000;  // ms
  static constexpr int TimeOutWait = 5000;  // ms
  // A transfer slower than this on average over the window has failed: a
  // drip of a byte every few seconds must not hold a worker for good.
  static constexpr int MinRate = 1024;  // bytes per second
  static constexpr int MinRateWindow = 15000;  // ms
  // The wait before a failed job runs again doubles from the first to the
  // last figure (each drawn within a quarter either side), so a file missing
  // on the server costs it one request a minute, not hundreds a second.
  static constexpr int RetryDelayFirst = 1000;  // ms
  static constexpr int RetryDelayMost = 60000;  // ms

  DownloadFileMac(std::shared_ptr<DownloadUnit> unit, std::shared_ptr<const std::atomic<bool>> shutdown);

  // Runs the job once on the calling thread (state ends Complete, Error, or
  // where a step stopped without recording an error).
  void Run();
  // Any thread: the running transfer stops at its next poll and the job
  // ends in Error; the manager drops it.
  void Cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_.load(); }

  const std::shared_ptr<DownloadUnit>& unit() const { return _downUnit; }
  int32_t curSize() const { return _curSize; }
  int32_t allSize() const { return _allSize; }
  DownloadMacState state() const { return _state; }
  int32_t tryCount() const { return _tryCount; }
  // Worker-owned; others read it only while no worker runs the job.
  const std::string& error() const { return _error; }
  // The wait before the next attempt after `tryCount` failures, jitter included.
  static int RetryDelayMs(int32_t tryCount);

  // Every unit served by this job, the first one included (the manager's lock).
  std::vector<std::shared_ptr<DownloadUnit>> units;
  // Not to be run again before this (the manager's lock).
  Clock::time_point notBefore{};

  // The limits of every job in the process (shorter ones in tests).
  static void SetTimeOuts(int timeOutWaitMs, int readWriteTimeOutMs);
  static void SetMinRate(int bytesPerSecond, int windowMs);
  static void SetRetryDelays(int firstMs, int mostMs);

 private:
  enum class Outcome { Done, Failed, Restart };
  bool Expectations();
  bool Transfer();
  Outcome TransferFrom(int64_t offset);
  bool CheckMd5();
  bool Finish();
  void Fail(const std::string& text);
  bool Stopped() const;

  std::shared_ptr<DownloadUnit> _downUnit;
  std::atomic<int32_t> _curSize{0};
  std::atomic<int32_t> _allSize{0};
  std::atomic<DownloadMacState> _state{DownloadMacState::None};
  int32_t _tryCount = 0;
  std::string _error;
  std::shared_ptr<const std::atomic<bool>> shutdown_;
  std::atomic<bool> cancelled_{false};
  int64_t expectSize_ = 0;  // the caller's or the manifest's size; 0: unknown
  std::string expectMd5_;  // the caller's or the manifest's digest; empty: none
  int64_t learnedSize_ = 0;  // the size the server announced last
  bool tempReady_ = false;  // the whole file is in the ".temp" file, not yet renamed
};

}  // namespace tempodash
