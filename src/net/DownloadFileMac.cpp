/*
 * Carries one download through size request, transfer, digest check and rename, each step ending
 * the run when it fails. Transfer writes to a ".temp" file that survives a broken connection, so
 * that the next Run on the same path continues from its length. tempReady_ tells CheckMd5 and
 * Finish whether the bytes lie in that file or already under the final name. State and sizes are
 * atomics because the manager's pump reads them while a worker runs the job.
 */
#include "net/DownloadFileMac.h"

#include <filesystem>
#include <fstream>
#include <limits>

#include "core/MD5Utils.h"
#include "engine/util/Log.h"
#include "engine/web/WebRequest.h"

namespace tempodash {

namespace fs = std::filesystem;

namespace {

// Atomic because worker threads read them while SetTimeOuts may write; a change reaches requests
// built after it.
std::atomic<int> gTimeOutWait{DownloadFileMac::TimeOutWait};
std::atomic<int> gReadWriteTimeOut{DownloadFileMac::ReadWriteTimeOut};

// Caps a length that does not fit: 3000000000 becomes 2147483647 instead of wrapping to a negative
// size.
int32_t To32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// An absolute path without any ".." step: a name that came from the server
// cannot walk the file out of the folder its caller chose.
bool IsSafeSavePath(const std::string& path) {
  fs::path p(path);
  if (path.empty() || !p.is_absolute()) return false;
  for (auto& part : p)
    if (part == "..") return false;
  // A path that ends in a separator, such as "/data/songs/", names a folder and is refused.
  return p.has_filename();
}

// "bytes 1000-4999/5000" -> 1000; -1 when unreadable.
int64_t ContentRangeStart(const std::string& header) {
  auto space = header.find(' ');
  if (space == std::string::npos) return -1;
  try {
    return std::stoll(header.substr(space + 1));
  } catch (...) {
    return -1;
  }
}

}  // namespace

const char* DownloadMacStateName(DownloadMacState state) {
  switch (state) {
    case DownloadMacState::None: return "None";
    case DownloadMacState::ResetSize: return "ResetSize";
    case DownloadMacState::Download: return "Download";
    case DownloadMacState::Md5: return "Md5";
    case DownloadMacState::Complete: return "Complete";
    case DownloadMacState::Error: return "Error";
  }
  return "?";
}

void DownloadFileMac::SetTimeOuts(int timeOutWaitMs, int readWriteTimeOutMs) {
  gTimeOutWait = timeOutWaitMs;
  gReadWriteTimeOut = readWriteTimeOutMs;
}

DownloadFileMac::DownloadFileMac(std::shared_ptr<DownloadUnit> unit, std::shared_ptr<const std::atomic<bool>> cancel)
    : _downUnit(std::move(unit)), cancel_(std::move(cancel)) {}

void DownloadFileMac::Fail(const std::string& text) {
  _state = DownloadMacState::Error;
  _error = text;
}

// A failed digest gets one more transfer within the same run: CheckMd5 has removed the bad file,
// so the second Transfer starts from 0. Setting the state back to Download also replaces the Error
// that CheckMd5 recorded.
void DownloadFileMac::Run() {
  DownloadUnit& unit = *_downUnit;
  _state = DownloadMacState::ResetSize;
  ++_tryCount;
  // The same job object is run again after a failure, so the flag of the previous run must not
  // carry over.
  tempReady_ = false;
  if (!IsSafeSavePath(unit.savePath)) {
    Fail("Download Error unsafe save path");
    return;
  }
  if (unit.size <= 0) {
    unit.size = RequestSize();
    // After a failed request the state is Error. After a good answer without a length it stays
    // ResetSize, and the caller sees a run that stopped without an error.
    if (unit.size <= 0) return;
  }
  // _curSize and _allSize are set by the transfer once it knows how much is
  // already on disk, so a resumed job never reports a step back to 0.

  _state = DownloadMacState::Download;
  if (!Transfer()) return;
  _state = DownloadMacState::Md5;
  if (!CheckMd5()) {
    _state = DownloadMacState::Download;
    if (!Transfer()) return;
    _state = DownloadMacState::Md5;
    if (!CheckMd5()) return;
  }
  if (!Finish()) return;
  _state = DownloadMacState::Complete;
}

// Returns 0 both for a failed request and for an unannounced length; the first case also records
// the error.
int32_t DownloadFileMac::RequestSize() {
  auto request = engine::WebRequest::Head(_downUnit->downUrl);
  request.SetConnectTimeout(gTimeOutWait).SetTimeout(gTimeOutWait).SetStallTimeout(gReadWriteTimeOut);
  engine::WebRequest::Stream stream;
  stream.cancel = cancel_.get();
  engine::WebResponse r = request.Perform(&stream);
  if (!r.ok()) {
    Fail("Request File Length Error " + r.error);
    return 0;
  }
  return r.contentLength > 0 ? To32(r.contentLength) : 0;
}

bool DownloadFileMac::Transfer() {
  DownloadUnit& unit = *_downUnit;
  const fs::path target = unit.savePath;
  const fs::path temp = unit.savePath + ".temp";
  std::error_code ec;
  // A file already under the final name needs no request. If the unit has an md5, CheckMd5 still
  // tests it, and a mismatch deletes it so that Run's second Transfer fetches it anew.
  if (fs::exists(target, ec)) {
    _curSize = unit.size;
    _allSize = unit.size;
    return true;
  }
  int64_t offset = 0;
  if (fs::exists(temp, ec)) {
    offset = static_cast<int64_t>(fs::file_size(temp, ec));
    if (ec) return false;  // the resume bookkeeping failed; the pump puts the job back
    // The earlier attempt got every byte but was not renamed. Asking for a range from here would
    // start past the end of the file.
    if (offset == unit.size) {
      _curSize = To32(offset);
      _allSize = unit.size;
      tempReady_ = true;
      return true;
    }
    if (offset > unit.size) offset = 0;  // longer than the file: not a part of it
  } else {
    fs::create_directories(temp.parent_path(), ec);
  }
  _curSize = To32(offset);
  _allSize = unit.size;
  // Appending keeps the bytes of the earlier attempt; with offset 0 anything left in the temporary
  // file is cut away.
  std::ofstream out(temp, offset > 0 ? (std::ios::binary | std::ios::app) : (std::ios::binary | std::ios::trunc));
  if (!out) {
    Fail("Download Error cannot write " + temp.filename().string());
    return false;
  }

  std::string failure;   // set by the stream hooks when the answer cannot be used
  bool discardTemp = false;
  int64_t expected = -1;
  engine::WebRequest::Stream stream;
  stream.cancel = cancel_.get();
  // Checks the answer before any of its bytes reach the file. A refusal is noted in failure, which
  // the code after Perform turns into the job's error.
  stream.onHeaders = [&](const engine::WebResponse& r) {
    if (r.status < 200 || r.status >= 300) {
      failure = "HTTP " + std::to_string(r.status);
      return false;
    }
    if (offset > 0 && r.status != 206) {
      // The server ignored the range and sends the whole file: start over
      // rather than append the file to its own first part.
      engine::Log::Debug("download restarts from 0, the server ignored the range: " + unit.name);
      out.close();
      out.open(temp, std::ios::binary | std::ios::trunc);
      offset = 0;
      if (!out) {
        failure = "cannot write " + temp.filename().string();
        return false;
      }
    } else if (offset > 0 && ContentRangeStart(r.Header("content-range")) != offset) {
      failure = "the server answered another range";
      discardTemp = true;
      return false;
    }
    // The length of a ranged answer counts just the rest: offset 1000 plus 4000 announced gives
    // 5000, which must equal unit.size. Without an announced length unit.size stands in.
    expected = r.contentLength >= 0 ? offset + r.contentLength : unit.size;
    if (unit.size > 0 && expected != unit.size) {
      failure = "the server announces " + std::to_string(expected) + " bytes of " + std::to_string(unit.size);
      discardTemp = true;
      return false;
    }
    _curSize = To32(offset);
    return true;
  };
  stream.onData = [&](std::string_view bytes) {
    // Tested before the write, so a surplus block does not reach the file.
    if (expected >= 0 && offset + static_cast<int64_t>(bytes.size()) > expected) {
      failure = "more bytes than announced";
      discardTemp = true;
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      failure = "cannot write " + temp.filename().string();
      return false;
    }
    offset += static_cast<int64_t>(bytes.size());
    _curSize = To32(offset);
    return true;
  };

  auto request = engine::WebRequest::Get(unit.downUrl);
  request.SetConnectTimeout(gTimeOutWait).SetStallTimeout(gTimeOutWait);
  if (offset > 0) request.SetRange(offset);
  engine::WebResponse r = request.Perform(&stream);
  // Flushing before the stream is tested brings out write errors that were still hidden in its
  // buffer.
  out.flush();
  bool written = static_cast<bool>(out);
  out.close();

  // A reason set by a hook is kept, because it tells more than the transport error that stopping
  // the transfer may cause.
  if (failure.empty() && !r.ok()) failure = r.error.empty() ? "no answer" : r.error;
  if (failure.empty() && !written) failure = "cannot write " + temp.filename().string();
  // With 3000 of 5000 bytes received the run fails but the temporary file stays, and the next run
  // asks from 3000.
  if (failure.empty() && expected >= 0 && offset != expected)
    failure = "the answer ended after " + std::to_string(offset) + " of " + std::to_string(expected) + " bytes";
  if (!failure.empty()) {
    // Removed just when the answer showed that part and file do not belong together; resuming from
    // it would repeat the failure.
    if (discardTemp) fs::remove(temp, ec);
    engine::Log::Debug("下载出错：" + failure);
    Fail("Download Error " + failure);
    return false;
  }
  _curSize = To32(offset);
  tempReady_ = true;
  return true;
}

// An empty md5 passes at once. If the file cannot be read the digest stays empty, which counts as
// a mismatch and removes the file too. The comparison is exact, so an upper-case md5 would not
// match.
bool DownloadFileMac::CheckMd5() {
  DownloadUnit& unit = *_downUnit;
  if (unit.md5.empty()) return true;
  const std::string path = tempReady_ ? unit.savePath + ".temp" : unit.savePath;
  std::string digest;
  try {
    digest = MD5Utils::GetMD5HashFromFile(path);
  } catch (const std::exception& e) {
    engine::Log::Debug(std::string("digest failed: ") + e.what());
  }
  if (digest == unit.md5) return true;
  std::error_code ec;
  fs::remove(path, ec);
  tempReady_ = false;
  engine::Log::Debug("文件MD5校验出错：" + unit.name);
  Fail("Check MD5 Error ");
  return false;
}

bool DownloadFileMac::Finish() {
  // Transfer found the file under its final name, so there is nothing to rename.
  if (!tempReady_) return true;
  std::error_code ec;
  const fs::path target = _downUnit->savePath;
  fs::rename(_downUnit->savePath + ".temp", target, ec);  // replaces any older file in one step
  if (ec) {
    Fail("Download Error cannot store " + target.filename().string());
    return false;
  }
  tempReady_ = false;
  return true;
}

}  // namespace tempodash
