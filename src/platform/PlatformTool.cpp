/*
 * Answers questions about the host from a settable list and fixed replies, and opens store pages
 * along one path: RateForUs calls Application_link, which takes its address from StorePage, which
 * accepts only ids that pass IsPackageId. A refused id becomes an empty address and ends as a
 * false result.
 */
#include "platform/PlatformTool.h"

#include <algorithm>

#include "core/Settings.h"
#include "engine/util/Log.h"
#include "platform/UrlOpener.h"

namespace tempodash {

namespace {
bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

// One list shared by the query and its setter, built on first use so that start-up order does not
// matter.
std::vector<std::string>& Installed() {
  static std::vector<std::string> installed;
  return installed;
}
}  // namespace

bool PlatformTool::InstalledApk(const std::string& pkgName) {
  const std::vector<std::string>& installed = Installed();
  return std::find(installed.begin(), installed.end(), pkgName) != installed.end();
}

void PlatformTool::SetInstalledApps(std::vector<std::string> packages) { Installed() = std::move(packages); }

void PlatformTool::CheckAppServices(const std::function<void(bool, const std::string&)>& answer) {
  if (answer) answer(true, "Available");
}

// Dots are checked only at the front: "com.a" passes, while ".com" and "a/b" are refused.
bool PlatformTool::IsPackageId(const std::string& id) {
  if (id.empty() || id.size() > 255 || id.front() == '.') return false;
  for (char c : id)
    if (!IsIdChar(c)) return false;
  return true;
}

std::string PlatformTool::StorePage(const std::string& appPkg) {
  if (!IsPackageId(appPkg)) return {};
  // The id is joined on unescaped, which works because characters such as '/', '?' and '%' were
  // refused above.
  return Settings::Get().storeUrl + appPkg;
}

bool PlatformTool::Application_link(const std::string& appPkg, const std::string&) {
  const std::string page = StorePage(appPkg);
  if (page.empty()) {
    engine::Log::Warning("PlatformTool: refused a store link for a malformed package id");
    return false;
  }
  return UrlOpener::Open(page);
}

bool PlatformTool::RateForUs() { return Application_link(Settings::Get().packName, "com.android.vending"); }

}  // namespace tempodash
