/*
 * Carries one download from request to finished file, as a chain of steps that each return false
 * to end the attempt. Run settles what the file must be, lets Transfer fill the ".temp" file, has
 * CheckMd5 judge it and Finish rename it. tempReady_ tells the later steps whether the content
 * lies in ".temp" or already under the final name. The same object runs again after a failure, and
 * what is left in ".temp" decides where the next request starts.
 */
#include "net/DownloadFileMac.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "core/MD5Utils.h"
#include "engine/util/Log.h"
#include "engine/web/WebRequest.h"
#include "net/ContentManifest.h"

namespace tempodash {

namespace fs = std::filesystem;

namespace {

// Atomic, because the static setters may run while workers read them. A transfer reads its limits
// when it builds its request.
std::atomic<int> gTimeOutWait{DownloadFileMac::TimeOutWait};
std::atomic<int> gReadWriteTimeOut{DownloadFileMac::ReadWriteTimeOut};
std::atomic<int> gMinRate{DownloadFileMac::MinRate};
std::atomic<int> gMinRateWindow{DownloadFileMac::MinRateWindow};
std::atomic<int> gRetryFirst{DownloadFileMac::RetryDelayFirst};
std::atomic<int> gRetryMost{DownloadFileMac::RetryDelayMost};

constexpr int64_t kMaxFile = std::numeric_limits<int32_t>::max();

// Progress counters are 32-bit: an unknown size of -1 shows as 0, and anything above the largest
// int32 shows as that value.
int32_t To32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kMaxFile)); }

// An absolute path without any ".." step: a name that came from the server
// cannot walk the file out of the folder its caller chose.
bool IsSafeSavePath(const std::string& path) {
  fs::path p(path);
  if (path.empty() || !p.is_absolute()) return false;
  for (auto& part : p)
    if (part == "..") return false;
  // A path ending in a slash names a folder and has no file name, so it is refused.
  return p.has_filename();
}

// "bytes 1000-4999/5000" -> {1000, 5000}; -1 for a part that is absent or "*".
std::pair<int64_t, int64_t> ContentRange(const std::string& header) {
  std::pair<int64_t, int64_t> out{-1, -1};
  auto space = header.find(' ');
  if (space == std::string::npos) return out;
  auto slash = header.find('/', space);
  // stoll stops at the first character that is not a digit, so "1000-4999/5000" yields 1000. Text
  // without a number throws, and whatever was not read by then stays -1.
  try {
    if (header[space + 1] != '*') out.first = std::stoll(header.substr(space + 1));
    if (slash != std::string::npos && header.compare(slash + 1, 1, "*") != 0)
      out.second = std::stoll(header.substr(slash + 1));
  } catch (...) {
  }
  return out;
}

// An error page where a data file, picture or song is expected.
bool IsWebPage(const engine::WebResponse& r, const fs::path& target) {
  std::string type = r.Header("content-type");
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string ext = target.extension().string();
  if (ext == ".html" || ext == ".htm") return false;
  // A prefix test, since the type is often followed by parameters, as in "text/html;
  // charset=utf-8".
  return type.rfind("text/html", 0) == 0 || type.rfind("application/xhtml", 0) == 0;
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

void DownloadFileMac::SetMinRate(int bytesPerSecond, int windowMs) {
  gMinRate = bytesPerSecond;
  gMinRateWindow = windowMs;
}

void DownloadFileMac::SetRetryDelays(int firstMs, int mostMs) {
  gRetryFirst = firstMs;
  gRetryMost = mostMs;
}

// With the default delays, before jitter, try 1 waits 1000 ms, try 4 waits 8000, and try 7 would
// reach 64000 but is cut to 60000. Jitter comes after the cut, so the longest wait is about 75000
// ms.
int DownloadFileMac::RetryDelayMs(int32_t tryCount) {
  int64_t delay = gRetryFirst;
  for (int32_t i = 1; i < tryCount && delay < gRetryMost; ++i) delay *= 2;
  delay = std::min<int64_t>(delay, gRetryMost);
  // One generator per thread, so workers need no lock to draw from it.
  thread_local std::minstd_rand random(std::random_device{}());
  std::uniform_real_distribution<double> jitter(0.75, 1.25);
  return static_cast<int>(static_cast<double>(delay) * jitter(random));
}

DownloadFileMac::DownloadFileMac(std::shared_ptr<DownloadUnit> unit, std::shared_ptr<const std::atomic<bool>> shutdown)
    : _downUnit(std::move(unit)), shutdown_(std::move(shutdown)) {
  units.push_back(_downUnit);
}

// Polled by the running transfer through its stream's cancelled hook. A null shutdown_ leaves
// Cancel as the one way to stop the job.
bool DownloadFileMac::Stopped() const { return cancelled_ || (shutdown_ && *shutdown_); }

void DownloadFileMac::Fail(const std::string& text) {
  _state = DownloadMacState::Error;
  _error = text;
}

void DownloadFileMac::Run() {
  DownloadUnit& unit = *_downUnit;
  _state = DownloadMacState::ResetSize;
  ++_tryCount;
  // learnedSize_ is not reset here: a resumed attempt compares it with the size the server
  // announces now.
  tempReady_ = false;
  if (!IsSafeSavePath(unit.savePath)) {
    Fail("Download Error unsafe save path");
    return;
  }
  if (!Expectations()) return;

  _state = DownloadMacState::Download;
  if (!Transfer()) return;
  _state = DownloadMacState::Md5;
  // A failed check has deleted the file it read, so the second Transfer cannot pick up the same
  // bad bytes. This gives a stale file under the final name, or a part resumed from an older
  // version, one fresh download within the attempt. A second mismatch ends it in Error.
  if (!CheckMd5()) {
    _state = DownloadMacState::Download;
    if (!Transfer()) return;
    _state = DownloadMacState::Md5;
    if (!CheckMd5()) return;
  }
  if (!Finish()) return;
  if (unit.size <= 0) unit.size = _allSize;
  _state = DownloadMacState::Complete;
}

// What the finished file must be: what the caller said, else what the content
// server's manifest says.
bool DownloadFileMac::Expectations() {
  DownloadUnit& unit = *_downUnit;
  expectSize_ = unit.size > 0 ? unit.size : 0;
  expectMd5_ = unit.md5;
  // Either value from the caller is enough to leave the manifest out; the two sources are not
  // mixed.
  if (expectSize_ > 0 || !expectMd5_.empty()) return true;
  ContentManifest::Entry entry;
  switch (ContentManifest::Instance().Find(unit.downUrl, entry)) {
    // With nothing to compare against, the file is accepted on the answer's own headers and
    // length.
    case ContentManifest::Lookup::NotCovered: return true;
    case ContentManifest::Lookup::Found:
      expectSize_ = entry.size;
      expectMd5_ = entry.md5;
      return true;
    case ContentManifest::Lookup::Unavailable: break;
  }
  Fail("Download Error the content manifest cannot be read");
  return false;
}

bool DownloadFileMac::Transfer() {
  DownloadUnit& unit = *_downUnit;
  const fs::path target = unit.savePath;
  const fs::path temp = unit.savePath + ".temp";
  std::error_code ec;
  // A file already under the final name replaces the download. tempReady_ stays false, so CheckMd5
  // reads that file and Finish has nothing to rename.
  if (fs::exists(target, ec)) {
    int64_t size = expectSize_ > 0 ? expectSize_ : static_cast<int64_t>(fs::file_size(target, ec));
    _curSize = To32(size);
    _allSize = To32(size);
    return true;
  }
  // A second round only after a 416: the ".temp" is dropped and the file
  // asked for from its first byte.
  for (int round = 0; round < 2; ++round) {
    int64_t offset = 0;
    if (fs::exists(temp, ec)) {
      offset = static_cast<int64_t>(fs::file_size(temp, ec));
      if (ec) return false;  // the resume bookkeeping failed; the pump puts the job back
      // A ".temp" of exactly the expected length needs no request, for instance after an earlier
      // rename failed. CheckMd5 still judges its content when a digest is known.
      if (expectSize_ > 0 && offset == expectSize_) {
        _curSize = To32(offset);
        _allSize = To32(offset);
        tempReady_ = true;
        return true;
      }
      if (expectSize_ > 0 && offset > expectSize_) offset = 0;  // longer than the file: not a part of it
    } else {
      fs::create_directories(temp.parent_path(), ec);
    }
    Outcome outcome = TransferFrom(offset);
    if (outcome == Outcome::Done) return true;
    if (outcome == Outcome::Failed) return false;
    fs::remove(temp, ec);
    engine::Log::Debug("download restarts from 0, the server refused the range: " + unit.name);
  }
  Fail("Download Error the server refuses every range");
  return false;
}

// Here offset is both the place to resume from and, through the hooks' reference to it, the
// running count of bytes on disk. A positive offset opens ".temp" for appending; 0 empties it. The
// headers hook must accept the answer before any byte is written, and the verdict falls after
// Perform returns.
DownloadFileMac::Outcome DownloadFileMac::TransferFrom(int64_t offset) {
  DownloadUnit& unit = *_downUnit;
  const fs::path temp = unit.savePath + ".temp";
  std::error_code ec;
  _curSize = To32(offset);
  _allSize = To32(expectSize_ > 0 ? expectSize_ : learnedSize_);
  std::ofstream out(temp, offset > 0 ? (std::ios::binary | std::ios::app) : (std::ios::binary | std::ios::trunc));
  if (!out) {
    Fail("Download Error cannot write " + temp.filename().string());
    return Outcome::Failed;
  }

  std::string failure;  // set by the stream hooks when the answer cannot be used
  bool discardTemp = false;
  bool restart = false;
  int64_t expected = -1;  // the whole file's size as this answer tells it; -1: unknown
  engine::WebRequest::Stream stream;
  stream.cancelled = [this] { return Stopped(); };
  stream.onHeaders = [&](const engine::WebResponse& r) {
    // The range starts at or past the end of the server's file, as when ".temp" is already whole
    // but its size was unknown. At offset 0 no range was sent, so a 416 counts as an ordinary HTTP
    // failure below.
    if (r.status == 416 && offset > 0) {
      restart = true;
      return false;
    }
    if (r.status < 200 || r.status >= 300) {
      failure = "HTTP " + std::to_string(r.status);
      return false;
    }
    if (IsWebPage(r, unit.savePath)) {
      failure = "the server sent a web page (" + r.Header("content-type") + ")";
      return false;
    }
    int64_t total = r.contentLength;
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
    } else if (r.status == 206) {
      auto [start, whole] = ContentRange(r.Header("content-range"));
      // A 206 with no readable Content-Range gives -1 and is refused too, since its bytes could
      // land in the wrong place.
      if (start != offset) {
        failure = "the server answered another range";
        discardTemp = true;
        return false;
      }
      // Content-Length covers only the part sent: resuming at 1000 with 4000 bytes to come makes a
      // file of 5000.
      total = whole >= 0 ? whole : (r.contentLength >= 0 ? offset + r.contentLength : -1);
    }
    if (total > kMaxFile) {
      failure = "the file is too large (" + std::to_string(total) + " bytes)";
      return false;
    }
    if (expectSize_ > 0 && total >= 0 && total != expectSize_) {
      failure = "the server announces " + std::to_string(total) + " bytes of " + std::to_string(expectSize_);
      discardTemp = true;
      return false;
    }
    // Needed only when no size is expected; otherwise the check above has already compared the
    // total.
    if (expectSize_ <= 0 && offset > 0 && learnedSize_ > 0 && total >= 0 && total != learnedSize_) {
      // The file changed on the server since the part on disk was fetched.
      failure = "the file changed size from " + std::to_string(learnedSize_) + " to " + std::to_string(total);
      learnedSize_ = total;
      discardTemp = true;
      return false;
    }
    // Left at -1 when nobody knows the size, which turns off the length check after the transfer.
    expected = total >= 0 ? total : (expectSize_ > 0 ? expectSize_ : -1);
    if (total >= 0) learnedSize_ = total;
    _curSize = To32(offset);
    _allSize = To32(expected);
    return true;
  };
  stream.onData = [&](std::string_view bytes) {
    // Tested before the write, so surplus bytes do not reach the disk.
    int64_t limit = expected >= 0 ? expected : kMaxFile;
    if (offset + static_cast<int64_t>(bytes.size()) > limit) {
      failure = "more bytes than announced";
      discardTemp = true;
      return false;
    }
    // Each block goes to disk as it arrives, in one write however large the
    // network's block is: never the whole file in memory.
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
  request.SetConnectTimeout(gTimeOutWait).SetStallTimeout(gTimeOutWait).SetMinRate(gMinRate, gMinRateWindow);
  if (offset > 0) request.SetRange(offset);
  engine::WebResponse r = request.Perform(&stream);
  // Buffered bytes may fail to reach the disk only now, so the stream is flushed before its state
  // is read.
  out.flush();
  bool written = static_cast<bool>(out);
  out.close();

  // Comes before the look at r.ok(), so the stop requested by the headers hook is not reported as
  // a failed download.
  if (restart) return Outcome::Restart;
  // A reason set by a hook is kept, as it says more than the request's own error.
  if (failure.empty() && !r.ok()) failure = r.error.empty() ? "no answer" : r.error;
  if (failure.empty() && !written) failure = "cannot write " + temp.filename().string();
  if (failure.empty() && expected >= 0 && offset != expected)
    failure = "the answer ended after " + std::to_string(offset) + " of " + std::to_string(expected) + " bytes";
  if (!failure.empty()) {
    // The part is dropped only when it no longer fits the server's file. After a plain break at
    // 3000 of 5000 bytes it stays, and the next attempt asks for the range from 3000.
    if (discardTemp) fs::remove(temp, ec);
    engine::Log::Debug("下载出错：" + failure);
    Fail("Download Error " + failure);
    return Outcome::Failed;
  }
  if (expected < 0) learnedSize_ = offset;  // an answer without a length: its end is the file's end
  _curSize = To32(offset);
  _allSize = To32(offset);
  tempReady_ = true;
  return Outcome::Done;
}

bool DownloadFileMac::CheckMd5() {
  DownloadUnit& unit = *_downUnit;
  if (expectMd5_.empty()) return true;
  const std::string path = tempReady_ ? unit.savePath + ".temp" : unit.savePath;
  std::string digest;
  // If hashing throws, digest stays empty and cannot equal the expected one, so an unreadable file
  // is treated like a wrong one and removed.
  try {
    digest = MD5Utils::GetMD5HashFromFile(path);
  } catch (const std::exception& e) {
    engine::Log::Debug(std::string("digest failed: ") + e.what());
  }
  if (digest == expectMd5_) return true;
  std::error_code ec;
  fs::remove(path, ec);
  tempReady_ = false;
  engine::Log::Debug("文件MD5校验出错：" + unit.name);
  Fail("Check MD5 Error ");
  return false;
}

bool DownloadFileMac::Finish() {
  if (!tempReady_) return true;
  std::error_code ec;
  const fs::path target = _downUnit->savePath;
  fs::rename(_downUnit->savePath + ".temp", target, ec);  // replaces any older file in one step
  // The ".temp" file is left in place, so a later attempt that knows the size can go straight to
  // the digest and rename.
  if (ec) {
    Fail("Download Error cannot store " + target.filename().string());
    return false;
  }
  tempReady_ = false;
  return true;
}

}  // namespace tempodash
