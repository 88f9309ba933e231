#pragma once
// What the game asks of its host beyond drawing and sound: whether an app is
// installed, whether the app services it depends on are available, and the
// store pages of apps, the game's own among them. The desktop has no other
// apps installed (unless told otherwise, as a test does) and no app services
// to fix; it has no store app, so a store page opens in the browser at the
// deployment's store address followed by the app's package id.
//
// Package ids reach this from the promotion list too, so only a plain package
// id (letters, digits, '.', '_') is ever put into an address.
#include <functional>
#include <string>
#include <vector>

namespace tempodash {

class PlatformTool {
 public:
  static bool InstalledApk(const std::string& pkgName);
  // The packages InstalledApk answers yes for (none by default).
  static void SetInstalledApps(std::vector<std::string> packages);
  // The app-services dependency check: answers (ok, status text) some time
  // later; the desktop answers at once that they are available.
  static void CheckAppServices(const std::function<void(bool ok, const std::string& status)>& answer);
  // Opens the store page of `appPkg`; `marketPkg` names the phone's store app
  // and is not used. False when the id was refused or nothing was opened.
  static bool Application_link(const std::string& appPkg, const std::string& marketPkg);
  // The store page of the game itself.
  static bool RateForUs();

  static bool IsPackageId(const std::string& id);
  // The address the store page of `appPkg` opens at (empty for a refused id).
  static std::string StorePage(const std::string& appPkg);
};

}  // namespace tempodash
