#pragma once
// A promoted-app tile: the app's icon cross-fading with its animated GIF, its
// name, an "AD" mark and a "NEW" badge until the player has opened the app's
// store page. In banner mode the tile also puts the app's banner on its
// parent's image and fills the parent's "title" and "Info" texts.
//
// A tile takes the next app of the catalogue's rotation (isDefault) or the
// app at its preset index, and loads what the promotion cache holds; a tile
// whose files are missing stays hidden.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/AppData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class GifImage;

class AppIcon : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/AppIcon";
  static constexpr float kSize = 160.0f;  // the template's square icon
  static constexpr float kFadeOut = 1.0f, kShowGif = 5.0f, kFadeIn = 0.5f, kShowIcon = 2.0f;
  static void RegisterTemplate();

  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::GameObject> adImage;
  engine::Ref<engine::GameObject> newIconImage;
  bool isDefault = true;
  bool isBanner = false;
  bool isShowName = true;
  bool isShowGif = true;
  bool isShowAD = true;
  bool isShowNewIcon = true;
  bool isInitData = true;
  int32_t index = 0;
  engine::Ref<engine::GameObject> installBtn;
  engine::Ref<GifImage> gifImage;
  engine::Ref<engine::Image> iconImage;
  std::optional<AppData> curApp;
  std::vector<AppData> apps;
  std::string lastLoadIcon;
  std::string lastLoadBanner;
  std::string lastGif;
  bool iconActionBegin = false;
  bool fadeIn = false;

  void Start() override;
  void OnDestroy() override;

  void RereshData();
  void RefreshIcon();
  void RefreshGif();
  void RefreshBanner();
  void IconAction();
  void LinkToAppStore();
  const std::optional<AppData>& GetCurApp() const { return curApp; }

 private:
  void LoadData();
  void SetVisible(bool visible);
  bool Usable() const;
  bool installWired_ = false;
};

}  // namespace tempodash
