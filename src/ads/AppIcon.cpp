/*
 * Fills one promoted-app tile from the promotion cache and sends taps to the store. Start hides
 * the tile and calls LoadData, which picks the app and asks PromoManager for its files; the answer
 * calls RefreshIcon, RefreshGif and RefreshBanner for the parts that are there. Each of these
 * checks Usable, sets curApp again from `apps` and `index`, and shows the tile once its picture
 * has loaded. The loads end later, so callbacks hold a Ref and give up if the tile is gone. Loaded
 * pictures live in the global sprite registry under names the tile owns and must release.
 */
#include "ads/AppIcon.h"

#include <atomic>
#include <filesystem>

#include "ads/PromoManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/util/Log.h"
#include "net/FileTool.h"
#include "platform/PlatformTool.h"
#include "ui/DelayToInvoke.h"
#include "ui/GifImage.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;
using LumetraTools::FileTool;

namespace {
// Registers a loaded picture under a name of its own and releases `previous`.
std::string Keep(const engine::Sprite& loaded, std::string& previous, const char* kind) {
  // One counter serves both kinds and all tiles, giving for example "Promotion/icon/1" and then
  // "Promotion/banner/2". Two tiles showing the same app therefore never share a name, and
  // releasing one picture cannot take away the other's. The caller must put the returned name on
  // its image, since the previous one is no longer registered.
  static std::atomic<unsigned> serial{0};
  engine::Sprite sprite = loaded;
  sprite.name = std::string("Promotion/") + kind + "/" + std::to_string(++serial);
  if (!previous.empty()) engine::Sprites::Unregister(previous);
  engine::Sprites::Register(sprite);
  previous = sprite.name;
  return sprite.name;
}
}  // namespace

void AppIcon::Start() {
  // Hidden through the group's alpha and not by switching the object off: Usable demands an active
  // object, so a deactivated tile would drop the refreshes that are to reveal it.
  SetVisible(false);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    auto self = SelfRef<AppIcon>();
    button->onClick.Connect([self] {
      if (AppIcon* a = self.Get()) a->LinkToAppStore();
    });
  }
  if (engine::Text* t = nameText.Get()) t->gameObject()->SetActive(isShowName);
  SetActive(adImage, isShowAD);
  SetActive(newIconImage, isShowNewIcon);
  if (isInitData) LoadData();
}

void AppIcon::OnDestroy() {
  // An empty name means that no picture of that kind was ever registered.
  if (!lastLoadIcon.empty()) engine::Sprites::Unregister(lastLoadIcon);
  if (!lastLoadBanner.empty()) engine::Sprites::Unregister(lastLoadBanner);
}

void AppIcon::SetVisible(bool visible) {
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(visible ? 1.0f : 0.0f);
}

// Guards both the `apps[index]` access in the refresh methods and their coroutines: a tile that
// has been switched off by the time the answer comes skips the refresh.
bool AppIcon::Usable() const {
  return index >= 0 && index < static_cast<int32_t>(apps.size()) && gameObject()->activeInHierarchy();
}

void AppIcon::LoadData() {
  apps = PromoManager::Apps();
  PromoManager* promo = PromoManager::Instance();
  // Without a manager nothing is requested, and a tile hidden by Start stays hidden.
  if (!promo) return;
  // A rotating tile asks for an index on every load, so RereshData may move it on to another app;
  // a tile with a preset index reloads the same one.
  if (isDefault) index = promo->GetAppIndex();
  if (index >= 0 && index < static_cast<int32_t>(apps.size())) curApp = apps[static_cast<size_t>(index)];
  auto self = SelfRef<AppIcon>();
  promo->DownloadAppData(index, [self](bool isIcon, bool isGif, bool isBanner) {
    AppIcon* a = self.Get();
    if (!a) return;
    if (isIcon) a->RefreshIcon();
    if (isGif) a->RefreshGif();
    if (isBanner) a->RefreshBanner();
  });
}

void AppIcon::RereshData() { LoadData(); }

void AppIcon::RefreshIcon() {
  if (!Usable()) return;
  curApp = apps[static_cast<size_t>(index)];
  if (engine::Text* t = nameText.Get()) t->SetText(curApp->name);
  if (isShowNewIcon) SetActive(newIconImage, PromoManager::IsNewApp(curApp->packageName));
  auto self = SelfRef<AppIcon>();
  StartCoroutine(FileTool::IEGetSprite2dFromUrl(curApp->iconPath, [self](const engine::Sprite& sprite) {
    AppIcon* a = self.Get();
    if (!a) return;
    const std::string name = Keep(sprite, a->lastLoadIcon, "icon");
    if (engine::Image* image = a->iconImage.Get()) {
      image->SetSprite(name);
      // The template leaves this image disabled until it has a picture.
      image->SetEnabled(true);
    }
    a->SetVisible(true);
  }));
}

void AppIcon::RefreshGif() {
  if (!Usable() || !isShowGif) return;
  curApp = apps[static_cast<size_t>(index)];
  if (engine::Text* t = nameText.Get()) t->SetText(curApp->name);
  GifImage* gif = gifImage.Get();
  std::error_code ec;
  // A GIF that never arrived leaves the static icon on its own.
  if (!gif || !std::filesystem::is_regular_file(curApp->gifPath, ec)) return;
  // A reload may find the previous animation running or paused; it is stopped and cleared before
  // the new file is set.
  if (gif->nowState == GifImage::State::Playing || gif->nowState == GifImage::State::Pause) gif->Stop();
  gif->Clear();
  lastGif = curApp->gifPath;
  auto self = SelfRef<AppIcon>();
  gif->SetGifFromUrl(curApp->gifPath, true, [self] {
    AppIcon* a = self.Get();
    if (!a) return;
    a->SetVisible(true);
    // Starts the cross-fade once per tile. IconAction keeps rescheduling itself, so a second start
    // after a reload would add another chain of timers flipping the same flag.
    if (!a->iconActionBegin) {
      a->iconActionBegin = true;
      a->IconAction();
    }
  });
}

// One step of an endless cycle; `fadeIn` tells whether the next step brings the icon back. Each
// timer starts together with its fade: the icon fades out in 1 s and the next step comes after 5
// s, leaving the GIF alone for 4 s; then it fades in within 0.5 s and the step after comes 2 s
// later, leaving 1.5 s of full icon. A round takes 7 s.
void AppIcon::IconAction() {
  engine::Image* icon = iconImage.Get();
  if (!icon) return;
  // Ends a fade still under way, so that two tweens do not drive the same alpha.
  engine::Tweens::Kill(icon);
  auto self = SelfRef<AppIcon>();
  auto again = [self] {
    if (AppIcon* a = self.Get()) a->IconAction();
  };
  if (!fadeIn) {
    fadeIn = true;
    engine::UITweens::Fade(*icon, 0.0f, kFadeOut);
    StartCoroutine(DelayToInvoke::DelayToInvokeDo(again, kShowGif));
  } else {
    fadeIn = false;
    engine::UITweens::Fade(*icon, 1.0f, kFadeIn);
    StartCoroutine(DelayToInvoke::DelayToInvokeDo(again, kShowIcon));
  }
}

void AppIcon::RefreshBanner() {
  if (!Usable() || !isShowGif) return;
  curApp = apps[static_cast<size_t>(index)];
  if (engine::Text* t = nameText.Get()) t->SetText(curApp->name);
  if (!isBanner) return;
  GameObject* card = gameObject()->parent();
  if (!card) {
    engine::Log::Error("AppIcon: a banner tile needs a parent card");
    return;
  }
  SetVisible(false);
  if (GameObject* title = card->FindChild("title"))
    if (auto* text = title->GetComponent<engine::Text>()) text->SetText(curApp->name);
  if (GameObject* info = card->FindChild("Info"))
    if (auto* text = info->GetComponent<engine::Text>()) text->SetText(curApp->description);
  GameObject* install = installBtn.Get() ? installBtn.Get() : card->FindChild("touchArea");
  // Connected once only: a further handler from each refresh would open the store several times
  // for one tap. The handler reads curApp when tapped, so it also suits an app loaded later.
  if (!installWired_) {
    if (auto* button = install ? install->GetComponent<engine::Button>() : nullptr) {
      installWired_ = true;
      auto self = SelfRef<AppIcon>();
      button->onClick.Connect([self] {
        if (AppIcon* a = self.Get()) a->LinkToAppStore();
      });
    } else {
      engine::Log::Error("AppIcon: the banner has no install button");
    }
  }
  auto self = SelfRef<AppIcon>();
  // The picture goes on the parent card, which can vanish independently of the tile, so both are
  // checked when the load ends. The tile still owns the sprite's name.
  auto cardRef = card->SelfRef();
  StartCoroutine(FileTool::IEGetSprite2dFromUrl(curApp->bannerPath, [self, cardRef](const engine::Sprite& sprite) {
    AppIcon* a = self.Get();
    GameObject* c = cardRef.Get();
    if (!a || !c) return;
    const std::string name = Keep(sprite, a->lastLoadBanner, "banner");
    if (auto* image = c->GetComponent<engine::Image>()) {
      image->SetSprite(name);
      image->SetColor({1, 1, 1, 1});
    } else {
      engine::Log::Error("AppIcon: the banner's card has no image");
    }
    a->SetVisible(true);
  }));
}

void AppIcon::LinkToAppStore() {
  // Does nothing before an app is chosen or when its package name has three characters or fewer.
  if (!curApp || curApp->packageName.size() <= 3) return;
  if (PromoManager::IsNewApp(curApp->packageName)) {
    PromoManager::SetIsNewFasle(curApp->packageName);
    SetActive(newIconImage, false);
  }
  PlatformTool::Application_link(curApp->packageName, PromoManager::kStoreApp);
}

}  // namespace tempodash
