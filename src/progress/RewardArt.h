#pragma once
// The pictures the reward screens share, drawn flat in the house style: a
// car seen from the side in its own colours (or in a paint), a paint swatch,
// a stack of cash, the coin counter pill, and the coins that fly from a
// reward to that counter.
#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class RewardArt {
 public:
  static constexpr const char* kCoinTemplate = "Prefabs/coin";
  static constexpr const char* kRingSprite = "UI/ring";  // a circle's outline

  // A car icon: body, cabin, window, stripe and two wheels under one object.
  static engine::GameObject* CarIcon(engine::GameObject* parent, const std::string& name, const glm::vec2& size,
                                     const glm::vec2& pos);
  // Paints an icon made by CarIcon as car `carId`.
  static void ShowCar(engine::GameObject* icon, int carId);
  // Paints an icon made by CarIcon in a paint: the body takes the paint's colour.
  static void ShowCarInPaint(engine::GameObject* icon, int carId, const glm::vec4& paint);
  // The colour a paint's name stands for (the paint list names its paints by colour).
  static glm::vec4 PaintColour(const std::string& color);
  // A small stack of gold coins.
  static engine::GameObject* CashStack(engine::GameObject* parent, const std::string& name, float size,
                                       const glm::vec2& pos);
  // The coin counter: a dark pill with a coin and a gold number. Returns the number.
  static engine::Text* CoinPill(engine::GameObject* parent, const std::string& name, const glm::vec2& pos);

  // Registers the flying coin (an existing one is kept) and the ring sprite.
  static void RegisterCoinTemplate();
  // Ten coins burst from `from` (the panel's centre when null) inside `panel`
  // and fly to `target`, which bounces as they land.
  static void FlyCoins(engine::GameObject* panel, engine::GameObject* from, engine::GameObject* target);
};

}  // namespace tempodash
