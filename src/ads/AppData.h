#pragma once
// One promoted app of the maker's catalogue, as the promotion list names it:
// what the tiles show, the package id the store page opens at, the files
// cached on the device and the paths they are fetched from on the
// promotion server (relative to its base address).
#include <string>

namespace tempodash {

struct AppData {
  std::string name;
  std::string packageName;
  std::string appId;
  std::string description;
  std::string gifPath;
  std::string iconPath;
  std::string bannerPath;
  std::string bigPicturePath;
  std::string gifPath_down;
  std::string iconPath_down;
  std::string bannerPath_down;
  std::string bigPicturePath_down;
};

}  // namespace tempodash
