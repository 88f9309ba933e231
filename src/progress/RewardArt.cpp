/*
 * Builds the reward pictures out of tinted circles, pills and panels, and starts the coin flight.
 * The car icon is made once with neutral colours and painted later: ShowCar looks up the car's own
 * paint and passes it to ShowCarInPaint, which finds the parts by name. The names given in CarIcon
 * are therefore a contract with the painting code. FlyCoins registers the coin template itself, so
 * callers need no set-up before it.
 */
#include "progress/RewardArt.h"

#include <map>

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "level/CarTemplates.h"
#include "level/CollectCoinsEff.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

namespace {

// A null icon, a missing part or a part without an Image is skipped silently, so a misspelt part
// name shows up only as a colour that does not change.
void Tint(GameObject* icon, const char* part, const glm::vec4& color) {
  if (GameObject* o = icon ? icon->FindChild(part) : nullptr)
    if (auto* image = o->GetComponent<engine::Image>()) image->SetColor(color);
}

glm::vec4 Opaque(const glm::vec3& c) { return {c, 1.0f}; }

}  // namespace

// Parts are added from back to front, so the body covers the cabin's lower edge. Body and cabin
// start in the plain text colour until one of the ShowCar methods paints them.
GameObject* RewardArt::CarIcon(GameObject* parent, const std::string& name, const glm::vec2& size,
                               const glm::vec2& pos) {
  auto* icon = GameObject::Create(name, parent);
  icon->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, pos);
  // Proportions of a chunky toy car on a 320 x 160 box, scaled to `size`.
  const glm::vec2 k = size / glm::vec2(320.0f, 160.0f);
  // Maps a point or size from the 320 x 160 design box to the real one. For a 160 x 80 icon both
  // factors are 0.5, and the 300 x 80 body becomes 150 x 40.
  auto at = [&](float x, float y) { return glm::vec2(x, y) * k; };
  UIStyle::Picture(icon, "cabin", UIStyle::kPanelSprite, at(170, 70), at(-10, 30), UIStyle::kText);
  UIStyle::Picture(icon, "window", UIStyle::kPanelSprite, at(130, 40), at(-10, 34), {0.2f, 0.3f, 0.42f, 1.0f});
  UIStyle::Picture(icon, "body", UIStyle::kPanelSprite, at(300, 80), at(0, -22), UIStyle::kText);
  UIStyle::Picture(icon, "stripe", UIStyle::kPillSprite, at(250, 14), at(0, -18), UIStyle::kGold);
  UIStyle::Picture(icon, "light", UIStyle::kPillSprite, at(22, 14), at(136, -8), {1.0f, 0.95f, 0.7f, 1.0f});
  for (float x : {-92.0f, 92.0f}) {
    // The extra factor replaces the vertical scale by the horizontal one, so wheels stay round in
    // a stretched box. At 320 x 80 the scales are 1 and 0.5: 64 x 32 times (1, 2) gives 64 x 64.
    // The icon's height must not be zero.
    auto* wheel = UIStyle::Picture(icon, x < 0 ? "wheelBack" : "wheelFront", UIStyle::kCircleSprite,
                                   at(64, 64) * glm::vec2(1, k.x / k.y), at(x, -62), {0.08f, 0.08f, 0.1f, 1.0f});
    UIStyle::Picture(wheel->gameObject(), "hub", UIStyle::kCircleSprite, at(26, 26) * glm::vec2(1, k.x / k.y), {0, 0},
                     UIStyle::kTextMuted);
  }
  return icon;
}

void RewardArt::ShowCar(GameObject* icon, int carId) {
  const CarTemplates::Colours c = CarTemplates::ColoursOf(carId);
  ShowCarInPaint(icon, carId, Opaque(c.paint));
}

// Only the body and cabin follow the paint. The stripe keeps the accent of car `carId`, and
// window, light and wheels are left as built.
void RewardArt::ShowCarInPaint(GameObject* icon, int carId, const glm::vec4& paint) {
  const CarTemplates::Colours c = CarTemplates::ColoursOf(carId);
  Tint(icon, "body", paint);
  // The cabin is the paint at 85 percent, so it stands out from the body: 255, 215, 0 becomes
  // about 217, 183, 0. It is opaque whatever the paint's alpha, while the body takes that alpha as
  // given.
  Tint(icon, "cabin", {glm::vec3(paint) * 0.85f, 1.0f});
  Tint(icon, "stripe", Opaque(c.accent));
}

// Names are matched exactly, including case. Any other name gets a colour computed from its
// characters, so the same name has the same colour on every run.
glm::vec4 RewardArt::PaintColour(const std::string& color) {
  // The same colours the content build paints the textures and icons with.
  static const std::map<std::string, glm::ivec3> kNamed = {
      {"red", {220, 40, 50}},     {"blue", {40, 90, 230}},    {"green", {40, 180, 80}},    {"gold", {255, 215, 0}},
      {"purple", {150, 60, 210}}, {"orange", {250, 130, 20}}, {"teal", {47, 230, 202}},    {"pink", {250, 100, 170}},
      {"white", {235, 235, 240}}, {"black", {35, 35, 45}},    {"silver", {170, 175, 185}}, {"lime", {170, 240, 40}},
  };
  glm::ivec3 rgb;
  if (auto it = kNamed.find(color); it != kNamed.end()) {
    rgb = it->second;
  } else {
    // This is the 32-bit FNV-1a hash, which relies on unsigned wrap-around. Reading the characters
    // as unsigned char keeps the result the same where plain char is signed.
    uint32_t h = 2166136261u;
    for (unsigned char ch : color) h = (h ^ ch) * 16777619u;
    // Each channel comes from a differently shifted hash and lies between 64 and 255, so it is
    // never near black. A hash of 512 gives 64 + 128 = 192, then 64 + 2 = 66, then 64.
    rgb = {static_cast<int>(64 + h % 192), static_cast<int>(64 + (h >> 8) % 192),
           static_cast<int>(64 + (h >> 16) % 192)};
  }
  return {glm::vec3(rgb) / 255.0f, 1.0f};
}

GameObject* RewardArt::CashStack(GameObject* parent, const std::string& name, float size, const glm::vec2& pos) {
  auto* stack = GameObject::Create(name, parent);
  stack->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {size, size}, pos);
  const glm::vec4 rim{0.8f, 0.55f, 0.05f, 1.0f};
  // Coin size and offsets keep the stack inside its box. For a size of 100 the coins are 62 wide
  // and at most 18 off centre, so they reach 18 + 31 = 49 of the 50 available on each side.
  const float coin = size * 0.62f;
  const glm::vec2 offsets[3] = {{-size * 0.18f, -size * 0.14f}, {size * 0.18f, -size * 0.1f}, {0.0f, size * 0.14f}};
  int i = 0;
  // The upper coin comes last, so it lies over the two lower ones.
  for (const glm::vec2& o : offsets) {
    auto* c = UIStyle::Picture(stack, "coin" + std::to_string(i++), UIStyle::kCircleSprite, {coin, coin}, o, rim);
    UIStyle::Picture(c->gameObject(), "face", UIStyle::kCircleSprite, {coin * 0.8f, coin * 0.8f}, {0, 0},
                     UIStyle::kGold);
  }
  return stack;
}

// The caller gets the number's Text to write to; it reads "0" until then.
engine::Text* RewardArt::CoinPill(GameObject* parent, const std::string& name, const glm::vec2& pos) {
  auto* pill = UIStyle::Panel(parent, name, {190, 56}, pos, UIStyle::kPanelInner);
  pill->SetSprite(UIStyle::kPillSprite);
  pill->SetRaycastTarget(false);
  auto* coin = UIStyle::Picture(pill->gameObject(), "icon", UIStyle::kCircleSprite, {34, 34}, {-66, 0},
                                {0.8f, 0.55f, 0.05f, 1.0f});
  UIStyle::Picture(coin->gameObject(), "face", UIStyle::kCircleSprite, {26, 26}, {0, 0}, UIStyle::kGold);
  return UIStyle::Label(pill->gameObject(), "coinText", "0", {130, 46}, {18, 0}, UIStyle::kSmallSize,
                        engine::FontStyle::Bold, UIStyle::kGold);
}

void RewardArt::RegisterCoinTemplate() {
  // The ring sprite is registered on each call, before the check that lets the coin template
  // through only once.
  engine::Sprites::Register({kRingSprite, {64, 64}, {0, 0, 0, 0}, engine::SpriteShape::Circle, 32, 3.0f});
  if (engine::Templates::Exists(kCoinTemplate)) return;
  engine::Templates::Register(kCoinTemplate, [](GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {40, 40}, {0, 0});
    auto* rim = root.AddComponent<engine::Image>();
    rim->SetSprite(UIStyle::kCircleSprite);
    rim->SetColor({0.8f, 0.55f, 0.05f, 1.0f});
    rim->SetRaycastTarget(false);
    UIStyle::Picture(&root, "face", UIStyle::kCircleSprite, {30, 30}, {0, 0}, UIStyle::kGold);
  });
}

// Without a panel or a target nothing flies.
void RewardArt::FlyCoins(GameObject* panel, GameObject* from, GameObject* target) {
  if (!panel || !target) return;
  RegisterCoinTemplate();
  engine::Transform& frame = panel->transform();
  // The coins are placed inside the panel, so both ends are converted from world space to the
  // panel's local space. With no source, the start is the panel's local origin.
  const glm::vec3 start = from ? frame.InverseTransformPoint(from->transform().position()) : glm::vec3(0.0f);
  const glm::vec3 end = frame.InverseTransformPoint(target->transform().position());
  CollectCoinsEff::CollectCoin(panel, start, end, target, nullptr);
}

}  // namespace tempodash
