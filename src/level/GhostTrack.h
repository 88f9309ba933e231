#pragma once
// The lanes of one run over its song clock: where the car was at the start
// and each lane change after, with its time. Small enough to keep next to a
// song's best score as a compact text ("v1,<ms since the last change>.<lane>,...");
// a text that is damaged, too long or not of this kind reads as no track.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tempodash {

class GhostTrack {
 public:
  struct Change {
    int32_t timeMs = 0;
    int lane = 3;
  };
  static constexpr size_t kMaxChanges = 2000;
  static constexpr size_t kMaxChars = 16384;
  static constexpr int32_t kMaxTimeMs = 3600 * 1000;

  // Lane `lane` (1..5) from `timeMs` on. A time before the last change's
  // (the run went back, as after a revive) first drops the changes after it;
  // past kMaxChanges nothing more is kept. Equal lanes add nothing.
  void Add(int32_t timeMs, int lane);
  // The lane at `timeMs`: the last change at or before it (the first lane before the first).
  int LaneAt(int32_t timeMs) const;
  const std::vector<Change>& changes() const { return changes_; }
  bool empty() const { return changes_.empty(); }

  std::string Encode() const;
  static std::optional<GhostTrack> Decode(const std::string& text);

 private:
  std::vector<Change> changes_;
};

}  // namespace tempodash
