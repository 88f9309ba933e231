#pragma once
// The highest score each level of the content tree can give, read from its
// note files, so the world boards refuse a score no run could make. Without
// a content tree every level is unknown and no score is accepted.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tempodash::server {

class LevelLimits {
 public:
  // Reads the content tree's song list and level files; returns the number
  // of levels found, with `error` set when the tree cannot be read.
  int Load(const std::string& contentDir, std::string& error);
  void Set(int levelId, int64_t maxScore) { maxScore_[levelId] = maxScore; }
  // nullopt: no such level.
  std::optional<int64_t> MaxScore(int levelId) const;
  size_t size() const { return maxScore_.size(); }

 private:
  std::map<int, int64_t> maxScore_;
};

}  // namespace tempodash::server
