/*
 * Describes each track object as a list of simple shapes, every entry giving shape, colour,
 * position, size and, where needed, a rotation in degrees. The functions keep no state: the same
 * colours give the same list. Obstacles take their colours from Paint::Of, while the note reads
 * the theme directly. Standing objects have the road at y 0; the gear, hammer head and rotor are
 * built round their own centre so that they can turn there. Many parts differ by a hundredth or so
 * in size or depth, which keeps one surface visible in front of another.
 */
#include "level/TrackModels.h"

#include <cmath>

#include <glm/glm.hpp>

namespace tempodash {

namespace {
using S = ContentShapes;

// Yellow and black tape, `n` bands along a part's height.
void Tape(TrackModels::Parts& parts, const TrackModels::Paint& paint, int n, const glm::vec3& centre,
          const glm::vec3& size, const glm::vec3& euler = glm::vec3(0.0f)) {
  // The bands divide the height evenly round the centre. Six bands on a height of 1.2 are 0.2 high
  // each, with centres from -0.5 to 0.5. Even bands take the hazard colour, so a single band is a
  // plain plate of it.
  for (int i = 0; i < n; ++i) {
    glm::vec3 at = centre + glm::vec3(0, size.y * ((static_cast<float>(i) + 0.5f) / static_cast<float>(n) - 0.5f), 0);
    parts.push_back({S::Box(),
                     i % 2 == 0 ? paint.hazard : paint.dark,
                     at,
                     {size.x, size.y / static_cast<float>(n), size.z},
                     euler});
  }
}
}  // namespace

TrackModels::Paint TrackModels::Paint::Of(const ThemePalette& look) {
  // The values follow the field order of Paint. The lamp is the obstacle red times 1.8 and may
  // pass 1, with its alpha kept at 1.
  return {look.obstacle,
          look.hazard,
          look.hazardDark,
          {0.62f, 0.65f, 0.7f, 1.0f},
          glm::vec4(glm::vec3(look.obstacle) * 1.8f, 1.0f)};
}

// A ring in the theme's note colour round a bright core.
TrackModels::Parts TrackModels::Note(const ThemePalette& look) {
  // The core is flattened to a depth of 0.36, yet still stands out of the thin disc on both sides.
  return {{S::Ring(), look.note, {0, 0, 0}, glm::vec3(1.0f)},
          {S::Sphere(), look.noteCore, {0, 0, 0}, {0.62f, 0.62f, 0.36f}},
          {S::Disc(), look.note, {0, 0, 0.01f}, glm::vec3(0.9f)}};
}

TrackModels::Parts TrackModels::Star() {
  // The paler star is smaller but deeper, 1.9 against 1.6, so it shows on both faces instead of
  // vanishing inside the gold one.
  return {{S::Star(), kGold, {0, 0, 0}, {1.0f, 1.0f, 1.6f}},
          {S::Star(), glm::vec4(1.0f, 0.97f, 0.75f, 1.0f), {0, 0, 0}, {0.55f, 0.55f, 1.9f}}};
}

// A gold disc, its rim a little darker.
TrackModels::Parts TrackModels::Coin() {
  // The inner disc is 0.02 thicker than the rim and so rises 0.01 from each face. The coin lies
  // flat here; its template turns it upright.
  return {{S::Cylinder(), kGold * 0.8f, {0, 0, 0}, {0.5f, 0.08f, 0.5f}},
          {S::Cylinder(), kGold, {0, 0, 0}, {0.38f, 0.1f, 0.38f}}};
}

// A black ball with red spikes, a glowing red belt and a lit fuse.
TrackModels::Parts TrackModels::Bomb(const Paint& p) {
  Parts parts{{S::Sphere(), p.dark, {0, 0.4f, 0}, glm::vec3(0.62f)},
              {S::Cylinder(), p.lamp, {0, 0.4f, 0}, {0.66f, 0.08f, 0.66f}},
              {S::Cylinder(), p.grey, {0, 0.75f, 0}, {0.16f, 0.12f, 0.16f}},
              {S::Box(), p.hazard, {0, 0.86f, 0}, {0.04f, 0.14f, 0.04f}},
              {S::Sphere(), glm::vec4(1.6f, 1.3f, 0.4f, 1.0f), {0, 0.95f, 0}, glm::vec3(0.1f)}};
  for (int i = 0; i < 6; ++i) {
    float a = 60.0f * static_cast<float>(i);
    glm::vec3 out{std::cos(glm::radians(a)), 0, std::sin(glm::radians(a))};
    // The -90 lays the cone on its side, pointing along x, and the turn by -a then points it
    // outwards: at 60 degrees that is (0.5, 0, 0.87).
    parts.push_back({S::Cone(), p.red, glm::vec3(0, 0.4f, 0) + out * 0.36f, {0.14f, 0.22f, 0.14f}, {0, -a, -90}});
  }
  parts.push_back({S::Cone(), p.red, {0, 0.4f + 0.33f, 0.12f}, {0.12f, 0.18f, 0.12f}, {30, 0, 0}});
  return parts;
}

// A board in hazard tape on two legs, a warning lamp on top.
TrackModels::Parts TrackModels::Barrier(const Paint& p) {
  Parts parts{{S::Box(), p.grey, {-0.22f, 0.3f, 0.05f}, {0.06f, 0.6f, 0.06f}},
              {S::Box(), p.grey, {0.22f, 0.3f, 0.05f}, {0.06f, 0.6f, 0.06f}},
              {S::Box(), p.dark, {-0.22f, 0.03f, 0.05f}, {0.12f, 0.06f, 0.4f}},
              {S::Box(), p.dark, {0.22f, 0.03f, 0.05f}, {0.12f, 0.06f, 0.4f}},
              {S::Box(), p.red, {0, 0.66f, 0}, {0.64f, 0.5f, 0.1f}},
              {S::Cylinder(), p.dark, {0, 0.95f, 0}, {0.14f, 0.08f, 0.14f}},
              {S::Sphere(), p.lamp, {0, 1.02f, 0}, glm::vec3(0.13f)}};
  // Four stripes at x -0.24, -0.08, 0.08 and 0.24 on each face. The back ones tilt the other way,
  // so that they lean alike when seen from either side.
  for (int i = 0; i < 4; ++i) {
    float x = -0.24f + 0.16f * static_cast<float>(i);
    parts.push_back({S::Box(), p.hazard, {x, 0.66f, -0.055f}, {0.07f, 0.52f, 0.015f}, {0, 0, 35}});
    parts.push_back({S::Box(), p.hazard, {x, 0.66f, 0.055f}, {0.07f, 0.52f, 0.015f}, {0, 0, -35}});
  }
  parts.push_back({S::Box(), p.dark, {0, 0.93f, 0}, {0.66f, 0.05f, 0.12f}});
  parts.push_back({S::Box(), p.dark, {0, 0.39f, 0}, {0.66f, 0.05f, 0.12f}});
  return parts;
}

// A red drum with dark hoops and a hazard-striped lid.
TrackModels::Parts TrackModels::Bucket(const Paint& p) {
  Parts parts{{S::Cylinder(), p.red, {0, 0.42f, 0}, {0.52f, 0.84f, 0.52f}},
              {S::Cylinder(), p.dark, {0, 0.2f, 0}, {0.55f, 0.05f, 0.55f}},
              {S::Cylinder(), p.dark, {0, 0.62f, 0}, {0.55f, 0.05f, 0.55f}},
              {S::Cylinder(), p.hazard, {0, 0.86f, 0}, {0.5f, 0.04f, 0.5f}},
              {S::Box(), p.dark, {0, 0.885f, 0}, {0.1f, 0.02f, 0.5f}, {0, 45, 0}},
              {S::Box(), p.dark, {0, 0.885f, 0}, {0.1f, 0.02f, 0.5f}, {0, -45, 0}}};
  // One hazard plate on the side facing the oncoming car. The dark bar added next sits 0.01
  // further out, or the plate would cover it.
  Tape(parts, p, 1, {0, 0.42f, -0.255f}, {0.3f, 0.18f, 0.02f});
  parts.push_back({S::Box(), p.dark, {0, 0.42f, -0.265f}, {0.06f, 0.14f, 0.01f}});
  return parts;
}

// A steel wheel with twelve square teeth, a hazard-striped face and a red hub.
TrackModels::Parts TrackModels::Gear(const Paint& p) {
  Parts parts{{S::Cylinder(), p.grey, {0, 0, 0}, {1.25f, 0.3f, 1.25f}, {90, 0, 0}},
              {S::Ring(), p.hazard, {0, 0, -0.16f}, {1.0f, 1.0f, 0.6f}},
              {S::Ring(), p.hazard, {0, 0, 0.16f}, {1.0f, 1.0f, 0.6f}},
              {S::Cylinder(), p.red, {0, 0, 0}, {0.42f, 0.42f, 0.42f}, {90, 0, 0}},
              {S::Cylinder(), p.dark, {0, 0, 0}, {0.14f, 0.46f, 0.14f}, {90, 0, 0}}};
  // Teeth reach from 0.6 to 0.8 from the centre and so sink slightly into the wheel, whose radius
  // is 0.625.
  for (int i = 0; i < 12; ++i) {
    float a = 30.0f * static_cast<float>(i);
    glm::vec3 out{std::cos(glm::radians(a)), std::sin(glm::radians(a)), 0};
    parts.push_back({S::Box(), p.grey * 0.85f, out * 0.7f, {0.2f, 0.22f, 0.26f}, {0, 0, a}});
  }
  // Four bars through the centre, 45 degrees apart, look like eight spokes on each face.
  for (int i = 0; i < 4; ++i)
    for (float z : {-0.155f, 0.155f})
      parts.push_back({S::Box(), p.dark, {0, 0, z}, {0.9f, 0.07f, 0.02f}, {0, 0, 45.0f * static_cast<float>(i)}});
  return parts;
}

// A striped post beside the road.
TrackModels::Parts TrackModels::HammerPost(const Paint& p) {
  // The post stands at x -2.2, outside the 1.7 half width of the road. The template hangs the arm
  // at the same x, so the two have to change together.
  Parts parts{{S::Box(), p.grey, {-2.2f, 1.5f, 0}, {0.3f, 3.0f, 0.3f}},
              {S::Box(), p.dark, {-2.2f, 0.08f, 0}, {0.8f, 0.16f, 0.8f}},
              {S::Cylinder(), p.dark, {-2.2f, 3.0f, 0}, {0.45f, 0.2f, 0.45f}}};
  Tape(parts, p, 6, {-2.2f, 1.1f, 0}, {0.32f, 1.2f, 0.32f});
  return parts;
}

TrackModels::Parts TrackModels::HammerArm(const Paint& p) {
  // The arm is drawn from its pivot at the origin. At 2.4 long and tilted by -35 degrees it ends
  // near (2.1, -1.5), where the template places the head.
  return {{S::Box(), p.grey, {1.1f, -0.8f, 0}, {2.4f, 0.15f, 0.15f}, {0, 0, -35}},
          {S::Box(), p.dark, {1.1f, -0.8f, 0}, {2.2f, 0.17f, 0.05f}, {0, 0, -35}}};
}

// A red mallet head that sweeps across the lanes.
TrackModels::Parts TrackModels::HammerHead(const Paint& p) {
  // The cylinders are turned to lie along z, the direction of the road. Bands and caps are a
  // little wider than the red body so that they show round it.
  return {{S::Cylinder(), p.red, {0, 0, 0}, {0.9f, 0.8f, 0.9f}, {90, 0, 0}},
          {S::Cylinder(), p.grey, {0, 0, 0.43f}, {0.96f, 0.14f, 0.96f}, {90, 0, 0}},
          {S::Cylinder(), p.grey, {0, 0, -0.43f}, {0.96f, 0.14f, 0.96f}, {90, 0, 0}},
          {S::Cylinder(), p.hazard, {0, 0, 0.12f}, {0.92f, 0.1f, 0.92f}, {90, 0, 0}},
          {S::Cylinder(), p.dark, {0, 0, 0}, {0.92f, 0.1f, 0.92f}, {90, 0, 0}},
          {S::Cylinder(), p.hazard, {0, 0, -0.12f}, {0.92f, 0.1f, 0.92f}, {90, 0, 0}}};
}

// A striped tower.
TrackModels::Parts TrackModels::WindMillTower(const Paint& p) {
  // The tower is set back to z 0.4 because the rotor turns at z 0 in front of it.
  Parts parts{{S::Box(), p.grey, {0, 1.2f, 0.4f}, {0.35f, 2.4f, 0.35f}},
              {S::Box(), p.dark, {0, 0.08f, 0.4f}, {0.8f, 0.16f, 0.8f}}};
  Tape(parts, p, 6, {0, 0.75f, 0.4f}, {0.37f, 1.2f, 0.37f});
  return parts;
}

// Four red blades with white tips round a yellow hub.
TrackModels::Parts TrackModels::WindMillRotor(const Paint& p) {
  Parts parts{{S::Cylinder(), p.hazard, {0, 0, 0}, {0.4f, 0.25f, 0.4f}, {90, 0, 0}},
              {S::Cone(), p.dark, {0, 0, -0.2f}, {0.22f, 0.2f, 0.22f}, {-90, 0, 0}}};
  // Blades run from 0.15, inside the hub, to 1.05, where the white tips take over up to 1.35. With
  // the hub at height 2.2 they stay about 0.85 above the road.
  for (int i = 0; i < 4; ++i) {
    float a = 90.0f * static_cast<float>(i) + 45.0f;
    glm::vec3 out{std::cos(glm::radians(a)), std::sin(glm::radians(a)), 0};
    parts.push_back({S::Box(), p.red, out * 0.6f, {0.9f, 0.26f, 0.05f}, {0, 0, a}});
    parts.push_back({S::Box(), glm::vec4(0.95f, 0.95f, 0.95f, 1.0f), out * 1.2f, {0.3f, 0.27f, 0.055f}, {0, 0, a}});
  }
  return parts;
}

}  // namespace tempodash
