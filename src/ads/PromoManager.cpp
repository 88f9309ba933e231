/*
 * Keeps a filtered list of promoted apps and fills a file cache for their pictures. Start works
 * out the addresses and folders, parses the list file left on disk, then downloads a new one and
 * parses again; ParsePathXml drops unusable or installed apps and assigns the cache paths. Screens
 * draw an index with GetAppIndex and pass it to DownloadAppData, whose three requests all go
 * through Fetch. Fetch answers at once from the cache or shares one download among the callers
 * waiting for the same file.
 */
#include "ads/PromoManager.h"

#include <algorithm>
#include <filesystem>

#include <pugixml.hpp>

#include "core/Settings.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "net/FileTool.h"
#include "platform/PlatformTool.h"

namespace tempodash {

namespace fs = std::filesystem;
using LumetraTools::FileTool;

namespace {
// Leaves out ':', '%', '?' and the backslash, so a path cannot carry a scheme, an escape, a query
// or a Windows separator.
bool IsPathChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == '/';
}
bool Exists(const std::string& path) {
  // The error_code overload reports an unreadable path as false instead of throwing; a directory
  // is false too.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}
// A missing element reads as an empty string, so an incomplete gift still yields an entry for
// ParsePathXml to judge.
std::string ChildText(const pugi::xml_node& gift, const char* name) { return gift.child(name).text().as_string(); }
}  // namespace

const std::vector<AppData>& PromoManager::Apps() {
  // Static, so the returned reference stays valid without a service. With one, the reference is to
  // the live list, which every parse replaces: do not keep its elements across a parse.
  static const std::vector<AppData> none;
  PromoManager* p = Instance();
  return p ? p->appList : none;
}

bool PromoManager::IsSafeServerPath(const std::string& path) {
  if (path.empty() || path.size() > 512 || path.front() == '/') return false;
  for (char c : path)
    if (!IsPathChar(c)) return false;
  size_t start = 0;
  // The bound includes size() so that a trailing slash is caught: for "a/" the second round starts
  // at 2 and finds an empty segment, which is refused. "a/b.xml" passes with segments "a" and
  // "b.xml".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

void PromoManager::Init() {
  isInit = true;
  engine::Log::Debug("推广管理器初始化");
}

void PromoManager::Start() {
  const Settings& settings = Settings::Get();
  downUrl = settings.promoUrl;
  // Server paths are appended directly and may not begin with a slash, so the base must end with
  // one.
  if (!downUrl.empty() && downUrl.back() != '/') downUrl += '/';
  urlXML = settings.promoXmlUrl.empty() ? downUrl + kXmlServerPath : settings.promoXmlUrl;
  savePath = engine::Application::persistentDataPath() + kSaveFolder;
  xmlPath = savePath + kXmlFile;
  std::error_code ec;
  fs::create_directories(savePath, ec);
  // Parsed before the download so that apps are available at once, even if the new list never
  // arrives.
  ParsePathXml();
  DownloadXML(true);
}

void PromoManager::DownloadXML(bool parse) {
  auto self = SelfRef<PromoManager>();
  StartCoroutine(FileTool::DownLoadFile(urlXML, xmlPath,
                                        [self, parse](bool) {
                                          PromoManager* p = self.Get();
                                          // The download's result is not looked at: whatever list
                                          // file is at xmlPath afterwards gets parsed.
                                          if (!p || !parse) return;
                                          p->ParsePathXml();
                                          engine::Log::Debug("推广列表下载完成");
                                        },
                                        {}));
}

void PromoManager::ParseXml(const std::string& path) {
  // With no file the current list is kept; on a first launch it stays empty until the download
  // ends.
  if (!Exists(path)) return;
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_file(path.c_str());
  if (!result)
    engine::Log::Error(std::string("promotion list is damaged: ") + result.description() + " at byte " +
                       std::to_string(result.offset));
  // A damaged file still yields the elements read before the damage.
  appList.clear();
  // Finds gift elements at any depth, so the list's outer structure does not matter.
  for (const pugi::xpath_node& hit : doc.select_nodes("//gift")) {
    const pugi::xml_node gift = hit.node();
    AppData app;
    app.name = ChildText(gift, "title");
    app.description = ChildText(gift, "info");
    app.packageName = ChildText(gift, "packagename");
    app.appId = app.packageName;
    app.iconPath_down = ChildText(gift, "icon_imagePath");
    app.gifPath_down = ChildText(gift, "icon_gifPath");
    app.bannerPath_down = ChildText(gift, "icon_bannerPath");
    appList.push_back(std::move(app));
  }
}

void PromoManager::ParsePathXml() {
  ParseXml(xmlPath);
  std::vector<AppData> kept;
  for (AppData& app : appList) {
    // The id becomes part of the cache file names below, so it has to be checked before they are
    // built.
    if (!PlatformTool::IsPackageId(app.packageName)) {
      engine::Log::Warning("promotion list: refused an app with a malformed package id");
      continue;
    }
    bool safe = true;
    // An empty path is allowed, since an app may lack a picture, but one bad path drops the whole
    // app.
    for (const std::string* p : {&app.iconPath_down, &app.gifPath_down, &app.bannerPath_down})
      if (!p->empty() && !IsSafeServerPath(*p)) safe = false;
    if (!safe) {
      engine::Log::Warning("promotion list: refused " + app.packageName + ": a file path leaves the promotion folder");
      continue;
    }
    // Checked only while parsing: an app installed later stays listed until the next parse.
    if (PlatformTool::InstalledApk(app.packageName)) continue;
    app.iconPath = savePath + app.packageName + "_icon_.bytes";
    app.gifPath = savePath + app.packageName + "_gif_.bytes";
    app.bannerPath = savePath + app.packageName + "_banner_.bytes";
    kept.push_back(std::move(app));
  }
  appList = std::move(kept);
  engine::Log::Debug("推广列表解析完成: " + std::to_string(appList.size()));
}

int PromoManager::GetAppIndex() {
  if (appList.empty()) {
    engine::Log::Debug("推广列表为空");
    return 0;
  }
  // Drawing without putting back hands out each index once per cycle. With three apps, drawing 1
  // from 0, 1, 2 leaves 0 and 2; after three draws the pool is refilled. At the first call
  // indexNums2 is empty, so the pool is built by counting up from 0.
  if (indexNums1.empty()) {
    if (indexNums2.size() == appList.size()) {
      indexNums1 = indexNums2;
    } else {
      indexNums1.clear();
      for (int i = 0; i < static_cast<int>(appList.size()); ++i) indexNums1.push_back(i);
    }
    indexNums2.clear();
  }
  const int k = indexNums1.size() == 1 ? 0 : engine::Random::Range(0, static_cast<int>(indexNums1.size()) - 1);
  const int index = indexNums1[static_cast<size_t>(k)];
  indexNums2.push_back(index);
  indexNums1.erase(indexNums1.begin() + k);
  appIndex = index;
  return index;
}

void PromoManager::DownloadAppData(int index, const AppAction& action) {
  // GetAppIndex returns 0 even for an empty list, so the range has to be checked here.
  if (index < 0 || index >= static_cast<int>(appList.size())) return;
  // A copy, because action can run inside the calls below and might change appList.
  const AppData app = appList[static_cast<size_t>(index)];
  DownloadAppIcon(app, action);
  DownloadAppGIF(app, action);
  DownloadAppBanner(app, action);
}

void PromoManager::DownloadAppIcon(const AppData& app, const AppAction& action) {
  Fetch(app.iconPath_down, app.iconPath, [action] {
    if (action) action(true, false, false);
  });
}

void PromoManager::DownloadAppGIF(const AppData& app, const AppAction& action) {
  Fetch(app.gifPath_down, app.gifPath, [action] {
    if (action) action(false, true, false);
  });
}

void PromoManager::DownloadAppBanner(const AppData& app, const AppAction& action) {
  Fetch(app.bannerPath_down, app.bannerPath, [action] {
    if (action) action(false, false, true);
  });
}

void PromoManager::Fetch(const std::string& serverPath, const std::string& cachePath, std::function<void()> done) {
  // Nothing to fetch (no such file on the server, or a path that was never set): the
  // tile asks the cache at once and finds what is there.
  if (Exists(cachePath) || cachePath.empty() || serverPath.empty() || !IsSafeServerPath(serverPath)) {
    done();
    return;
  }
  auto& waiting = pending_[cachePath];
  waiting.push_back(std::move(done));
  // Only the first request for a file starts a download; later ones just wait in the list.
  if (waiting.size() > 1) return;
  auto self = SelfRef<PromoManager>();
  StartCoroutine(FileTool::DownLoadFile(downUrl + serverPath, cachePath,
                                        [self, cachePath](bool) {
                                          PromoManager* p = self.Get();
                                          if (!p) return;
                                          // The entry is taken out before the callbacks run, so
                                          // one that asks for the same file again starts a new
                                          // entry instead of changing the list being walked. They
                                          // run after a failed download too.
                                          auto node = p->pending_.extract(cachePath);
                                          if (node.empty()) return;
                                          for (auto& fn : node.mapped()) fn();
                                        },
                                        {}));
}

// An app counts as new until SetIsNewFasle stores 1 for its package; the mark survives restarts.
bool PromoManager::IsNewApp(const std::string& pkg) { return engine::PlayerPrefs::GetInt(kNewKey + pkg, 0) != 1; }

void PromoManager::SetIsNewFasle(const std::string& pkg) { engine::PlayerPrefs::SetInt(kNewKey + pkg, 1); }

int PromoManager::GetNewAppNum() const {
  return static_cast<int>(
      std::count_if(appList.begin(), appList.end(), [](const AppData& a) { return IsNewApp(a.packageName); }));
}

}  // namespace tempodash
