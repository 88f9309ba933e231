/*
 * Two plans are shared by the whole program: Arm sets one aside for the next Take, while the
 * current one stays until replaced or cleared. The section functions use neither and derive start
 * points from where the road type changes.
 */
#include "level/Practice.h"

#include <cstdio>
#include <memory>

#include "level/GameManager.h"

namespace tempodash {

namespace {
Practice::Plan armed;
Practice::Plan current;
}  // namespace

void Practice::Arm(const Plan& plan) { armed = plan; }

Practice::Plan Practice::Take() {
  Plan plan = armed;
  // Emptied on taking, so an armed plan serves one Take only.
  armed = Plan{};
  return plan;
}

const Practice::Plan& Practice::Current() { return current; }
void Practice::SetCurrent(const Plan& plan) { current = plan; }

void Practice::Clear() {
  armed = Plan{};
  current = Plan{};
}

std::vector<Practice::Section> Practice::Sections(const std::vector<TerrainData>& terrain, int endMs) {
  std::vector<Section> sections{{0.0, TimeName(0.0)}};
  const double end = endMs / 1000.0;
  for (size_t i = 1; i < terrain.size(); ++i) {
    if (terrain[i].Type == terrain[i - 1].Type) continue;
    const double start = terrain[i].Time / 1000.0;
    // Measured from the last listed start, so short pieces merge into the section before them.
    if (start - sections.back().start < kMinSection || end - start < kMinSection) continue;
    sections.push_back({start, TimeName(start)});
  }
  return sections;
}

std::vector<Practice::Section> Practice::SectionsOfSong(const std::string& songName, int endMs) {
  // A reader only: never woken, so it is no run controller and hears no run event.
  auto reader = std::make_unique<GameManager>();
  // A song whose terrain fails to load still gets the section at 0.
  if (!reader->LoadTerrainData(songName)) return Sections({}, endMs);
  return Sections(reader->TerrainDataList, endMs);
}

std::string Practice::TimeName(double seconds) {
  // Fractions are cut off: 83.9 reads 1:23, and negative times read 0:00.
  const int whole = seconds > 0.0 ? static_cast<int>(seconds) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

}  // namespace tempodash
