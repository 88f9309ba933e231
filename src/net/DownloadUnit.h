#pragma once
// One download asked of the download manager: where from, where to, what the
// finished file must look like, and who wants to hear about it. The caller
// creates and fills it on the main thread; the manager's workers only read
// the address fields and write `size` once the finished file's size is known.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tempodash {

class DownloadUnit;
using DonwloadErrorCallBack = std::function<void(DownloadUnit& unit, const std::string& message)>;
using DonwloadProgressCallBack = std::function<void(DownloadUnit& unit, int32_t current, int32_t total)>;
using DonwloadCompleteCallBack = std::function<void(DownloadUnit& unit)>;

class DownloadUnit {
 public:
  DownloadUnit() = default;
  DownloadUnit(std::string name_, std::string url, std::string path, int32_t size_ = 0, std::string md5_ = {})
      : name(std::move(name_)), downUrl(std::move(url)), savePath(std::move(path)), size(size_), md5(std::move(md5_)) {}

  std::string name;  // label for logs and callbacks
  std::string downUrl;  // absolute http or https URL
  std::string savePath;  // absolute path of the finished file
  int32_t size = 0;  // total bytes; 0 or less: asked from the server
  std::string md5;  // expected digest, 32 lower-case hex digits; empty: no check
  bool isDelete = false;  // withdrawn: nothing more is reported
  // Give up after this many failed attempts (the error callbacks hear the
  // last one); 0 or less: retry without limit, as the game does.
  int32_t maxTries = 0;
  // Every callback of a list runs, in the order added, on the main thread inside
  // DownloadMgr::Update.
  std::vector<DonwloadErrorCallBack> errorFun;
  std::vector<DonwloadProgressCallBack> progressFun;
  std::vector<DonwloadCompleteCallBack> completeFun;
  // When set, nothing is reported once this behaviour is gone (a song row
  // scrolled away, a panel destroyed while its file was on the way).
  engine::Ref<engine::Component> owner;
};

}  // namespace tempodash
