/*
 * Launches ten coins, each with its own tween sequence that pops it up, flies it to the end point,
 * destroys it and bounces the counter. The call returns at once and the sequences carry on alone,
 * so they hold refs to the objects they touch at the end.
 */
#include "level/CollectCoinsEff.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "ui/AudioManager.h"

namespace tempodash {

using engine::Ease;
using engine::Tweens;

void CollectCoinsEff::CollectCoin(engine::GameObject* parent, const glm::vec3& starPos, const glm::vec3& endPos,
                                  engine::GameObject* scaleObj, std::function<void()> /*actionEnd*/) {
  if (!parent) return;
  auto scaleRef = scaleObj ? engine::MakeRef(scaleObj) : engine::Ref<engine::GameObject>();
  for (int i = 0; i < 10; ++i) {
    const int b = engine::Random::Range(-100, 100);
    const int c = engine::Random::Range(-40, 40);
    engine::GameObject* coin = engine::Templates::Instantiate("Prefabs/coin", parent);
    if (!coin) coin = engine::GameObject::Create("coin", parent);
    // The scatter is fixed here once, since the start position, the hop and the path all use the
    // same height.
    const float e = starPos.y + static_cast<float>(c) + 10.0f;
    engine::Transform& t = coin->transform();
    t.SetLocalPosition({starPos.x + static_cast<float>(b), e, starPos.z});
    t.SetLocalScale(glm::vec3(0.0f));
    // The path is given in the parent's space and taken to world space, as the curve is drawn there.
    engine::Transform& frame = parent->transform();
    const glm::vec3 p1 = frame.TransformPoint({endPos.x - 10.0f, (endPos.y - e) * 0.6f, endPos.z});
    const glm::vec3 p2 = frame.TransformPoint({endPos.x - 10.0f, (endPos.y - e) * 0.9f, endPos.z});
    const glm::vec3 p3 = frame.TransformPoint(endPos);
    // The local path follows the parent's frame: back from world to local.
    std::vector<glm::vec3> path{frame.InverseTransformPoint(p1), frame.InverseTransformPoint(p2),
                                frame.InverseTransformPoint(p3)};
    auto seq = Tweens::NewSequence();
    // Coin i waits twice for i * 0.02 s around 0.8 s of movement: coin 0 lands at 0.8 s, coin 9 at
    // 0.36 + 0.8 = 1.16 s.
    seq.AppendInterval(static_cast<float>(i) * 0.02f)
        .Append(Tweens::Scale(t, 1.5f, 0.2f).SetEase(Ease::OutBack))
        .Append(Tweens::LocalMove(t, {starPos.x + static_cast<float>(b), e + 10.0f, starPos.z}, 0.2f)
                    .SetEase(Ease::OutBack))
        .AppendInterval(static_cast<float>(i) * 0.02f)
        .Append(Tweens::LocalPath(t, std::move(path), 0.4f).SetEase(Ease::InSine))
        .AppendCallback([ref = engine::MakeRef(coin), scaleRef] {
          if (ref) engine::GameObject::Destroy(ref.Get());
          AudioManager::Instance()->PlaySound("getCash", false, false);
          if (engine::GameObject* s = scaleRef.Get()) {
            // Coins land 0.04 s apart but a bounce lasts 0.2 s, so the running one is ended first;
            // otherwise several tweens would pull at the same scale.
            Tweens::Kill(&s->transform());
            s->transform().SetLocalScale(glm::vec3(0.8f));
            Tweens::Scale(s->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack);
          }
        });
  }
}

}  // namespace tempodash
