#pragma once
// One job of the download manager: it runs on a worker thread and turns a
// DownloadUnit into a finished file. It asks the server for the size when the
// unit does not know it, resumes an earlier attempt from "<savePath>.temp"
// with a byte range, checks the digest, and only then renames the temporary
// file to savePath, so a dropped connection, a lying server or a killed
// process never leaves a partial or wrong file under the final name.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "net/DownloadUnit.h"

namespace tempodash {

enum class DownloadMacState : int { None = 0, ResetSize = 1, Download = 2, Md5 = 3, Complete = 4, Error = 5 };
const char* DownloadMacStateName(DownloadMacState state);

class DownloadFileMac {
 public:
  static constexpr int oneReadLen = 16384;
  static constexpr int Md5ReadLen = 16384;
  static constexpr int ReadWriteTimeOut = 2000;  // ms
  static constexpr int TimeOutWait = 5000;       // ms

  DownloadFileMac(std::shared_ptr<DownloadUnit> unit, std::shared_ptr<const std::atomic<bool>> cancel);

  // Runs the job once on the calling thread (state ends Complete, Error, or
  // where a step stopped without recording an error).
  void Run();

  const std::shared_ptr<DownloadUnit>& unit() const { return _downUnit; }
  int32_t curSize() const { return _curSize; }
  int32_t allSize() const { return _allSize; }
  DownloadMacState state() const { return _state; }
  int32_t tryCount() const { return _tryCount; }
  // Worker-owned; others read it only while no worker runs the job.
  const std::string& error() const { return _error; }

  // The time-outs of every job in the process (shorter ones in tests).
  static void SetTimeOuts(int timeOutWaitMs, int readWriteTimeOutMs);

 private:
  int32_t RequestSize();
  bool Transfer();
  bool CheckMd5();
  bool Finish();
  void Fail(const std::string& text);

  std::shared_ptr<DownloadUnit> _downUnit;
  std::atomic<int32_t> _curSize{0};
  std::atomic<int32_t> _allSize{0};
  std::atomic<DownloadMacState> _state{DownloadMacState::None};
  int32_t _tryCount = 0;
  std::string _error;
  std::shared_ptr<const std::atomic<bool>> cancel_;
  bool tempReady_ = false;  // the whole file is in the ".temp" file, not yet renamed
};

}  // namespace tempodash
