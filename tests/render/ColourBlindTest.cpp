// The road's objects as a player who cannot tell red from green sees them:
// each kind of each theme drawn alone from the chase view, the frame passed
// through a deuteranopia simulation, and every two kinds compared. Their
// outlines differ for every pair (shape alone tells them apart), and a note
// never shares its simulated colour with a thing to dodge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "level/SceneSetting.h"
#include "level/TrackTemplates.h"
#include "tests/render/RenderFixture.h"

namespace tempodash::test {
namespace {

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Deuteranopia at full strength (Machado, Oliveira and Fernandes 2009), on linear RGB.
glm::vec3 Deuteranopia(const glm::ivec4& pixel) {
  const glm::vec3 c{ToLinear(pixel.r / 255.0f), ToLinear(pixel.g / 255.0f), ToLinear(pixel.b / 255.0f)};
  const glm::vec3 s{0.367322f * c.r + 0.860646f * c.g - 0.227968f * c.b,
                    0.280085f * c.r + 0.672501f * c.g + 0.047413f * c.b,
                    -0.011820f * c.r + 0.042940f * c.g + 0.968881f * c.b};
  return glm::vec3(ToSrgb(s.r), ToSrgb(s.g), ToSrgb(s.b)) * 255.0f;
}

struct Seen {
  std::string kind;
  std::vector<bool> mask;  // where the object covers the black background
  glm::vec3 colour{0.0f};  // its mean simulated colour
  int area = 0;
};

class ColourBlindTest : public RenderTest, public ::testing::WithParamInterface<int> {
 protected:
  Seen Look(const std::string& kind, const std::string& prefab) {
    engine::GameObject* object = engine::Templates::Instantiate(prefab, nullptr);
    EXPECT_NE(object, nullptr) << prefab;
    Seen seen{kind, std::vector<bool>(static_cast<size_t>(kWidth * kHeight), false)};
    if (!object) return seen;
    const render::CapturedFrame frame = Capture();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const glm::ivec4 p = frame.At(x, y);
        if (std::max({p.r, p.g, p.b}) <= 10) continue;
        seen.mask[static_cast<size_t>(y * kWidth + x)] = true;
        seen.colour += Deuteranopia(p);
        ++seen.area;
      }
    if (seen.area) seen.colour /= static_cast<float>(seen.area);
    engine::GameObject::DestroyImmediate(object);
    return seen;
  }
};

// Shared over the pair's union: 1 for the same outline, 0 for outlines that never meet.
float Overlap(const Seen& a, const Seen& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.mask.size(); ++i) {
    both += a.mask[i] && b.mask[i];
    either += a.mask[i] || b.mask[i];
  }
  return either ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

TEST_P(ColourBlindTest, EveryKindReadsByShapeAndNotesApartFromHazards) {
  const SceneSetting set = TrackTemplates::Register(GetParam());
  MakeCamera({0.0f, 1.8f, -5.0f}, {0.0f, 0.6f, 0.0f});
  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"note", set.notePrefab},        {"star", set.starPrefab},         {"bomb", set.boomPrefab},
      {"barrier", set.obstaclePrefab}, {"drum", set.bucketPrefab},       {"gear", set.gearPrefab},
      {"hammer", set.hammerPrefab},    {"windmill", set.windMillPrefab}, {"coin", set.cashPrefab}};
  std::vector<Seen> seen;
  for (const auto& [kind, prefab] : kinds) {
    seen.push_back(Look(kind, prefab));
    EXPECT_GT(seen.back().area, 60) << kind << " is drawn";
  }
  for (size_t a = 0; a < seen.size(); ++a)
    for (size_t b = a + 1; b < seen.size(); ++b)
      EXPECT_LT(Overlap(seen[a], seen[b]), 0.75f) << seen[a].kind << " and " << seen[b].kind << " share an outline";
  const Seen& note = seen[0];
  for (size_t k = 2; k + 1 < seen.size(); ++k)  // the things to dodge: bomb to windmill
    EXPECT_GT(glm::length(note.colour - seen[k].colour), 40.0f)
        << "under deuteranopia a note and a " << seen[k].kind << " look alike in colour";
}

INSTANTIATE_TEST_SUITE_P(Themes, ColourBlindTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace tempodash::test
