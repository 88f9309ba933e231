/*
 * Builds particle settings for a run's events and hangs them as child objects under a car or track
 * object. A look is either a function returning settings or one that fills a holder with several
 * emitters, and Add turns settings into an object that starts inactive. Emitters nested inside an
 * effect are switched on while building, so they wait only for their parent: activating that one
 * object starts the whole group. BuildCar puts the effects into CarControler's fields, and
 * SetCatchColor later recolours two of them through those fields, so it does nothing useful before
 * BuildCar has run.
 */
#include "level/RunEffects.h"

#include "engine/object/GameObject.h"
#include "level/CarControler.h"

namespace tempodash {

namespace {
using engine::GameObject;
using PS = engine::ParticleSystem;
using Settings = PS::Settings;

// White at the given alpha, so a colour-over-life key made from it changes opacity without adding
// a tint.
glm::vec4 Fade(float alpha = 1.0f) { return {1, 1, 1, alpha}; }

// A one-shot burst: `count` particles at once, no emission by rate.
Settings OneShot(int count) {
  Settings s;
  s.looping = false;
  s.duration = 0.1f;
  s.rateOverTime = 0.0f;
  s.bursts = {{0.0f, count}};
  // The cap equals the burst, so one play just fits. A caller wanting more particles should pass a
  // larger count rather than edit the burst alone.
  s.maxParticles = count;
  return s;
}

// Leaves the colours unset, because BuildCar finishes by calling SetCatchColor, which supplies
// them.
Settings CatchSparks() {
  Settings s = OneShot(22);
  s.space = PS::Space::Local;  // they stay at the car's nose while it races on
  s.direction = {0, 0.7f, 1};
  s.coneAngle = 75.0f;
  s.speed = {3.0f, 6.5f};
  s.drag = 4.0f;
  s.gravity = {0, -6, 0};
  s.lifetime = {0.3f, 0.55f};
  s.size = {0.1f, 0.17f};
  s.sprite = PS::Sprite::Spark;
  s.stretch = 0.05f;
  s.colorOverLife = {{0.0f, Fade()}, {0.6f, Fade(0.9f)}, {1.0f, Fade(0.0f)}};
  return s;
}

Settings CatchRing() {
  Settings s = OneShot(1);
  s.space = PS::Space::Local;
  s.speed = 0.0f;
  s.lifetime = 0.3f;
  s.size = 1.1f;  // smaller and quicker than the shield's bubble, so the two never read alike
  // With a size of 1.1, the ring grows from 0.33 to 1.98 over its 0.3 seconds.
  s.sizeOverLife = {{0.0f, 0.3f}, {1.0f, 1.8f}};
  s.colorOverLife = {{0.0f, Fade()}, {1.0f, Fade(0.0f)}};
  s.sprite = PS::Sprite::Ring;
  // Without the depth test the car's body cannot hide part of the ring.
  s.depthTest = false;
  return s;
}

Settings StarShower() {
  Settings s = OneShot(10);
  s.space = PS::Space::Local;
  s.coneAngle = 50.0f;
  s.speed = {2.5f, 4.5f};
  s.gravity = {0, -7, 0};
  s.drag = 1.0f;
  s.lifetime = {0.6f, 0.9f};
  s.size = {0.3f, 0.45f};
  s.rotation = {0.0f, 360.0f};
  // The range spans zero, so some stars turn one way and some the other.
  s.spin = {-300.0f, 300.0f};
  s.colors = {{1.0f, 0.84f, 0.0f, 1}, {1.0f, 0.95f, 0.55f, 1}};
  s.colorOverLife = {{0.0f, Fade()}, {0.7f, Fade()}, {1.0f, Fade(0.0f)}};
  s.sprite = PS::Sprite::Star;
  return s;
}

Settings LandingDust() {
  Settings s = OneShot(18);
  s.space = PS::Space::Local;  // a puff round the wheels, not left on the road behind the camera
  s.radius = 0.4f;
  s.coneAngle = 80.0f;
  s.speed = {1.5f, 3.0f};
  s.gravity = {0, -4, 0};
  s.drag = 3.0f;
  s.lifetime = {0.5f, 0.8f};
  s.size = {0.25f, 0.45f};
  s.sizeOverLife = {{0.0f, 0.6f}, {1.0f, 1.6f}};
  s.colors = {{0.75f, 0.72f, 0.68f, 0.6f}};
  s.colorOverLife = {{0.0f, Fade()}, {1.0f, Fade(0.0f)}};
  // Grey dust has to cover what is behind it instead of adding light to it, hence alpha blending.
  s.blend = PS::Blend::Alpha;
  return s;
}

Settings Blast() {
  Settings s = OneShot(50);
  s.coneAngle = 180.0f;
  s.radius = 0.3f;
  s.speed = {3.0f, 9.0f};
  s.drag = 2.5f;
  s.gravity = {0, -6, 0};
  s.lifetime = {0.4f, 0.9f};
  s.size = {0.35f, 0.7f};
  s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.3f}};
  s.colors = {{1.0f, 0.95f, 0.7f, 1}, {1.0f, 0.6f, 0.15f, 1}, {1.0f, 0.3f, 0.05f, 1}};
  // These later keys are not plain white: they pull the burst towards orange and then dark red
  // while it fades out.
  s.colorOverLife = {{0.0f, Fade()}, {0.4f, {1.0f, 0.6f, 0.35f, 0.9f}}, {1.0f, {0.3f, 0.1f, 0.05f, 0.0f}}};
  return s;
}

// A single motionless particle that swells and fades within a quarter of a second. The scale keys
// apply to `size`, so the crash's 4.0 runs from 2.0 to 4.8.
Settings Flash(float size, const glm::vec4& colour) {
  Settings s = OneShot(1);
  s.speed = 0.0f;
  s.lifetime = 0.25f;
  s.size = size;
  s.sizeOverLife = {{0.0f, 0.5f}, {1.0f, 1.2f}};
  s.colors = {colour};
  s.colorOverLife = {{0.0f, Fade()}, {1.0f, Fade(0.0f)}};
  return s;
}

Settings MetalSparks() {
  Settings s = OneShot(36);
  s.coneAngle = 180.0f;
  s.speed = {6.0f, 12.0f};
  s.drag = 1.5f;
  s.gravity = {0, -9.8f, 0};
  s.lifetime = {0.5f, 1.0f};
  s.size = {0.1f, 0.16f};
  s.colors = {{1.0f, 0.95f, 0.7f, 1}, {1.0f, 0.75f, 0.3f, 1}};
  s.colorOverLife = {{0.0f, Fade()}, {1.0f, Fade(0.0f)}};
  s.sprite = PS::Sprite::Spark;
  s.stretch = 0.04f;
  return s;
}

Settings Smoke() {
  Settings s;
  s.rateOverTime = 14.0f;
  // At 14 a second and at most 2.2 seconds of life, about 31 puffs are alive at once, so the cap
  // leaves room.
  s.maxParticles = 60;
  s.radius = 0.3f;
  s.coneAngle = 20.0f;
  s.speed = {0.6f, 1.2f};
  s.gravity = {0, 0.6f, 0};  // it rises as it cools
  s.drag = 0.5f;
  s.lifetime = {1.4f, 2.2f};
  s.size = {0.5f, 0.8f};
  s.sizeOverLife = {{0.0f, 0.6f}, {1.0f, 2.4f}};
  s.rotation = {0.0f, 360.0f};
  s.spin = {-40.0f, 40.0f};
  s.colors = {{0.16f, 0.15f, 0.15f, 0.6f}, {0.3f, 0.28f, 0.27f, 0.5f}};
  s.colorOverLife = {{0.0f, Fade(0.0f)}, {0.15f, Fade()}, {1.0f, Fade(0.0f)}};
  s.blend = PS::Blend::Alpha;
  return s;
}

// The shield: rings pulsing out from the car and sparkles swirling round it.
void Shield(GameObject& effect) {
  const glm::vec4 cyan{0.45f, 0.9f, 1.0f, 1.0f};
  Settings ring;
  ring.space = PS::Space::Local;
  ring.rateOverTime = 2.5f;
  // One ring at time zero makes the shield visible at once; by rate alone the rings come 0.4
  // seconds apart.
  ring.bursts = {{0.0f, 1}};
  ring.duration = 1.2f;
  ring.maxParticles = 8;
  ring.speed = 0.0f;
  ring.lifetime = 1.2f;
  ring.size = 2.5f;
  ring.sizeOverLife = {{0.0f, 0.85f}, {1.0f, 1.1f}};
  ring.colors = {cyan};
  ring.colorOverLife = {{0.0f, Fade(0.0f)}, {0.3f, Fade(0.85f)}, {1.0f, Fade(0.0f)}};
  ring.sprite = PS::Sprite::Ring;
  ring.depthTest = false;
  RunEffects::Add(effect, "bubble", glm::vec3(0.0f), ring)->gameObject()->SetActive(true);

  Settings swirl;
  swirl.space = PS::Space::Local;
  swirl.rateOverTime = 40.0f;
  // 40 a second living up to 1.2 seconds makes about 48 sparkles, below this cap.
  swirl.maxParticles = 80;
  swirl.coneAngle = 95.0f;
  swirl.speed = 6.5f;
  swirl.drag = 6.0f;  // they fly out to about a car's length and hang there
  swirl.orbit = 200.0f;
  swirl.lifetime = {0.8f, 1.2f};
  swirl.size = {0.1f, 0.2f};
  swirl.colors = {cyan, {1, 1, 1, 1}};
  swirl.colorOverLife = {{0.0f, Fade(0.0f)}, {0.2f, Fade()}, {1.0f, Fade(0.0f)}};
  RunEffects::Add(effect, "swirl", glm::vec3(0.0f), swirl)->gameObject()->SetActive(true);
}

// Fever: twin neon ribbons left behind the rear wheels and a glow round the car.
void FeverTrail(GameObject& effect) {
  Settings trail;
  trail.rateOverTime = 0.0f;
  trail.rateOverDistance = 9.0f;  // an unbroken ribbon at any speed, and none while the car stands
  // Nine particles per unit lie about 0.11 apart, well inside their 0.45 size, so they overlap.
  // With 0.4 seconds of life the cap is reached only near 69 units a second; beyond that the
  // ribbon could thin out.
  trail.maxParticles = 250;
  trail.radius = 0.05f;
  trail.speed = {0.0f, 0.3f};
  trail.lifetime = 0.4f;
  trail.size = 0.45f;
  trail.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.15f}};
  trail.colors = {{1.0f, 0.3f, 0.75f, 1}, {0.35f, 0.85f, 1.0f, 1}};
  trail.colorOverLife = {{0.0f, Fade(0.9f)}, {1.0f, Fade(0.0f)}};
  for (float side : {-1.0f, 1.0f}) {
    // Each side gets its own seed so the ribbons do not draw identical random values. Add copies
    // the settings, so changing the shared struct for the second pass leaves the first ribbon
    // alone.
    trail.seed = side < 0 ? 11 : 12;
    RunEffects::Add(effect, side < 0 ? "trailL" : "trailR", {side * 0.32f, 0.0f, 0.0f}, trail)
        ->gameObject()
        ->SetActive(true);
  }
  Settings glow;
  glow.space = PS::Space::Local;
  glow.rateOverTime = 8.0f;
  glow.bursts = {{0.0f, 2}};
  glow.maxParticles = 12;
  glow.speed = 0.0f;
  glow.lifetime = 0.6f;
  glow.size = {1.9f, 2.2f};
  glow.sizeOverLife = {{0.0f, 0.8f}, {1.0f, 1.1f}};
  glow.colors = {{1.0f, 0.35f, 0.8f, 0.45f}};
  glow.colorOverLife = {{0.0f, Fade(0.0f)}, {0.4f, Fade()}, {1.0f, Fade(0.0f)}};
  // Raised so that it glows round the car's back rather than being cut by the road.
  RunEffects::Add(effect, "glow", {0.0f, 0.7f, 0.8f}, glow)->gameObject()->SetActive(true);
}

// Streaks from far ahead that rush past the car and the chase camera.
void SpeedStreaks(GameObject& effect) {
  Settings s;
  s.space = PS::Space::Local;
  s.rateOverTime = 70.0f;
  s.maxParticles = 60;
  s.radius = 4.5f;
  // Streaks start on the shell of the 4.5 radius instead of throughout it, which keeps most of
  // them away from the middle of the view.
  s.onSurface = true;
  s.direction = {0, 0, -1};
  s.coneAngle = 0.0f;
  s.speed = {40.0f, 55.0f};
  // At 40 to 55 units a second a streak covers 20 to 27.5 units in this time. Starting 12 ahead of
  // the holder, it ends 8 to 15.5 behind it; a shorter life or slower speed could make it vanish
  // before passing the car.
  s.lifetime = 0.5f;
  s.size = 0.06f;
  s.sprite = PS::Sprite::Spark;
  s.stretch = 0.025f;
  s.colors = {{1.0f, 0.8f, 0.95f, 0.7f}, {0.7f, 0.95f, 1.0f, 0.7f}};
  s.colorOverLife = {{0.0f, Fade(0.0f)}, {0.2f, Fade()}, {1.0f, Fade(0.3f)}};
  RunEffects::Add(effect, "streaks", {0.0f, 1.0f, 12.0f}, s)->gameObject()->SetActive(true);
}
}  // namespace

engine::ParticleSystem* RunEffects::Add(GameObject& parent, const std::string& name, const glm::vec3& at,
                                        const Settings& settings) {
  GameObject* o = GameObject::Create(name, &parent);
  o->transform().SetLocalPosition(at);
  // Switched off before the component is attached, so the system cannot start playing with default
  // settings before the real ones are assigned below.
  o->SetActive(false);
  auto* ps = o->AddComponent<PS>();
  ps->settings = settings;
  return ps;
}

void RunEffects::BuildCar(GameObject& root, CarControler& car, bool robot) {
  // Makes an empty, inactive object for effects built from several emitters, so that one switch
  // governs the group.
  auto holder = [&root](const std::string& name, glm::vec3 at) {
    GameObject* o = GameObject::Create(name, &root);
    o->transform().SetLocalPosition(at);
    o->SetActive(false);
    return o;
  };
  car.dropParticleSystem = Add(root, "dropParticle", {0, 0.1f, 0}, LandingDust())->gameObject();
  car.carBoomParticleSystem = Add(root, "boomParticle", {0, 0.5f, 0}, Blast())->gameObject();
  Add(*car.carBoomParticleSystem, "flash", glm::vec3(0.0f), Flash(4.0f, {1.0f, 0.85f, 0.6f, 1}))
      ->gameObject()
      ->SetActive(true);
  car.smokeParticleSystem = Add(root, "smokeParticle", {0, 0.8f, 0}, Smoke())->gameObject();
  car.spreadParticleSystem = Add(root, "spreadParticle", {0, 0.5f, 0.6f}, CatchSparks())->gameObject();
  car.clickParticleSystem = Add(root, "clickParticle", {0, 0.6f, 0.8f}, CatchRing())->gameObject();
  car.starParticleSystem = Add(root, "starParticle", {0, 0.8f, 0.6f}, StarShower())->gameObject();
  // Not stored in a CarControler field here, unlike its neighbours, so its name under the root is
  // what identifies it.
  GameObject* hitSparks = Add(root, "hitSparks", {0, 0.5f, 0.5f}, MetalSparks())->gameObject();
  Add(*hitSparks, "flash", glm::vec3(0.0f), Flash(2.5f, {0.8f, 0.9f, 1.0f, 1}))->gameObject()->SetActive(true);
  car.invincibleEffect = holder("invincibleEffect", {0, 0.5f, 0});
  Shield(*car.invincibleEffect);
  car.waveEffect = holder("waveEffect", {0, 0.2f, -0.8f});
  FeverTrail(*car.waveEffect);
  // For a robot, speedEffect is left as it was, so code using that field has to allow for a car
  // without it.
  if (!robot) {
    car.speedEffect = holder("speedEffect", {0, 0.5f, -1.2f});
    SpeedStreaks(*car.speedEffect);
  }
  // Has to come after both catch effects exist, since missing ones are skipped and would keep no
  // colours.
  SetCatchColor(car, glm::vec4(1.0f));
}

// Gives both catch effects two colours: the note's own, forced opaque, and one halfway to white.
// Pure red (1, 0, 0) yields (1, 0.5, 0.5) as the second. A missing object or particle system is
// passed over.
void RunEffects::SetCatchColor(CarControler& car, const glm::vec4& color) {
  const glm::vec4 hot = glm::mix(color, glm::vec4(1.0f), 0.5f);
  for (GameObject* o : {car.spreadParticleSystem, car.clickParticleSystem})
    if (o)
      if (auto* ps = o->GetComponent<PS>()) ps->settings.colors = {glm::vec4(glm::vec3(color), 1), hot};
}

GameObject* RunEffects::CoinSparkles(GameObject& parent, const std::string& name, const glm::vec3& at) {
  Settings s = OneShot(14);
  s.coneAngle = 180.0f;
  s.radius = 0.4f;
  s.speed = {1.5f, 3.5f};
  s.drag = 2.5f;
  s.gravity = {0, -2, 0};
  s.lifetime = {0.5f, 0.9f};
  s.size = {0.12f, 0.3f};
  s.rotation = {0.0f, 360.0f};
  s.spin = {-200.0f, 200.0f};
  s.colors = {{1.0f, 0.75f, 0.05f, 0.75f}, {1.0f, 0.84f, 0.2f, 0.75f}, {1, 0.95f, 0.7f, 0.75f}};
  s.colorOverLife = {{0.0f, Fade()}, {0.6f, Fade()}, {1.0f, Fade(0.0f)}};
  s.sprite = PS::Sprite::Star;
  return Add(parent, name, at, s)->gameObject();
}

// Builds two linked systems: a launcher that sends up one rocket per `period`, and a child that
// emits 150 sparks wherever a rocket dies. Rockets live up to 1.15 seconds and only four fit, so a
// period below about 0.29 seconds would run into that cap.
GameObject* RunEffects::Fireworks(GameObject& parent, const std::string& name, const glm::vec3& at,
                                  std::vector<glm::vec4> colours, float period, uint32_t seed) {
  Settings rocket;
  rocket.seed = seed;
  rocket.duration = period;
  rocket.rateOverTime = 0.0f;
  rocket.bursts = {{0.0f, 1}};
  rocket.maxParticles = 4;
  rocket.radius = 3.0f;
  rocket.coneAngle = 18.0f;
  rocket.speed = {13.0f, 15.0f};
  rocket.gravity = {0, -9.8f, 0};
  rocket.lifetime = {0.9f, 1.15f};  // it bursts about at the top of its climb
  rocket.size = 0.35f;
  rocket.colors = {{1.0f, 0.9f, 0.7f, 1}};
  rocket.sprite = PS::Sprite::Spark;
  rocket.stretch = 0.06f;
  PS* launcher = Add(parent, name, at, rocket);

  Settings burst;
  burst.seed = seed + 100;
  burst.playOnEnable = false;  // it only bursts where a rocket dies
  burst.rateOverTime = 0.0f;
  // Holds six full bursts of 150 with some room to spare.
  burst.maxParticles = 1000;
  burst.coneAngle = 180.0f;
  burst.speed = {9.0f, 11.0f};
  burst.drag = 1.3f;
  burst.gravity = {0, -3.0f, 0};
  burst.lifetime = {1.2f, 1.8f};
  burst.size = {0.6f, 0.9f};
  burst.colors = std::move(colours);
  // Each burst takes a single colour from the list instead of mixing them all.
  burst.oneColorPerEmit = true;
  burst.colorOverLife = {{0.0f, Fade()}, {0.6f, Fade()}, {1.0f, Fade(0.0f)}};
  burst.sprite = PS::Sprite::Spark;
  burst.stretch = 0.07f;
  PS* bursts = Add(*launcher->gameObject(), "burst", glm::vec3(0.0f), burst);
  bursts->gameObject()->SetActive(true);
  // Set on the launcher's own settings because Add has already copied `rocket`; changing that
  // local now would have no effect.
  launcher->settings.onDeath = bursts->SelfRef<PS>();
  launcher->settings.onDeathCount = 150;
  return launcher->gameObject();
}

}  // namespace tempodash
