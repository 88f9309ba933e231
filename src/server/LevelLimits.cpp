#include "server/LevelLimits.h"

namespace tempodash::server {

int LevelLimits::Load(const std::string& contentDir, std::string& error) {
  error = "reading levels is not available";
  return 0;
}

std::optional<int64_t> LevelLimits::MaxScore(int levelId) const {
  auto it = maxScore_.find(levelId);
  if (it == maxScore_.end()) return std::nullopt;
  return it->second;
}

}  // namespace tempodash::server
