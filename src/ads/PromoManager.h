#pragma once
// The catalogue of the maker's other apps. On its first activation it reads
// the promotion list cached by the previous launch, then fetches a fresh copy
// from the promotion server and reads that. Apps already installed on the
// device are dropped. Each app's icon, animated GIF and banner are fetched on
// demand into a cache folder and kept there, so a file is fetched once.
//
// Everything in the list comes from outside: an app whose package id is not
// a plain id, or whose server paths would leave the server's promotion
// folder, is refused and logged, so nothing in the list can make a cache
// path or a fetched address point anywhere else.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/AppData.h"
#include "ads/Singleton.h"

namespace tempodash {

class PromoManager : public Singleton<PromoManager> {
 public:
  static constexpr const char* kSaveFolder = "/Promotion/savePath/";
  static constexpr const char* kXmlFile = "Game.xml";
  static constexpr const char* kXmlServerPath = "V2/GameAndroid.xml";
  static constexpr const char* kNewKey = "appIsNew";
  static constexpr const char* kStoreApp = "com.android.vending";

  // One flag set per call: which of the app's files is now in the cache (or failed to come).
  using AppAction = std::function<void(bool isIcon, bool isGif, bool isBanner)>;

  std::function<void()> RefreshIcon, RefreshGif, RefreshBanner;
  std::vector<AppData> appList;
  std::vector<int> indexNums1;  // rotation pool
  std::vector<int> indexNums2;  // handed out in this cycle
  int appIndex = -1;
  bool isInit = false;
  std::string urlXML;
  std::string savePath;
  std::string xmlPath;
  std::string downUrl;

  static PromoManager* Instance() { return GetInstance(); }
  // The catalogue, or an empty one while there is no promotion service.
  static const std::vector<AppData>& Apps();

  void Init() override;
  void Start() override;

  void ParsePathXml();
  void DownloadXML(bool parse);
  void ParseXml(const std::string& path);
  int GetAppIndex();
  void DownloadAppData(int index, const AppAction& action);
  void DownloadAppIcon(const AppData& app, const AppAction& action);
  void DownloadAppGIF(const AppData& app, const AppAction& action);
  void DownloadAppBanner(const AppData& app, const AppAction& action);
  static bool IsNewApp(const std::string& pkg);
  static void SetIsNewFasle(const std::string& pkg);
  int GetNewAppNum() const;

  // A server path that stays inside the promotion folder: relative, plain
  // segments of letters, digits, '.', '_' and '-', none of them "." or "..".
  static bool IsSafeServerPath(const std::string& path);

 private:
  void Fetch(const std::string& serverPath, const std::string& cachePath, std::function<void()> done);
  // Downloads in flight by cache file: a second request for the same file
  // waits for the first instead of writing the same file at the same time.
  std::map<std::string, std::vector<std::function<void()>>> pending_;
};

}  // namespace tempodash
