#pragma once
// Makes the generated rivals' display names: given names built from
// name-part tables of many naming traditions, dressed up the way players name
// themselves ("Yuki T.", "Carina92", "Sven_Drift", "NeonFox"). The same seed
// always gives the same names in the same order, so the built names file is
// byte-identical on every build.
#include <cstdint>
#include <string>
#include <vector>

namespace tempodash::tools {

class NameGenerator {
 public:
  static constexpr size_t kMinLength = 4;  // shorter lines are not used as names by the game
  static constexpr size_t kMaxLength = 16;  // fits a leaderboard row
  static constexpr uint64_t kDefaultSeed = 20260611;

  explicit NameGenerator(uint64_t seed = kDefaultSeed) : state_(seed) {}

  // `count` names, distinct ignoring case. Throws std::runtime_error when the
  // tables cannot give that many.
  std::vector<std::string> Generate(size_t count);

  // One name per line, each line ending with a line feed.
  static std::string FileText(const std::vector<std::string>& names);
  // True for text a player could have typed as a name here: letters, digits,
  // space, '_', '.', '-', starting with a letter, within the length limits.
  static bool IsPlausible(const std::string& name);

 private:
  uint64_t Next();
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
  std::string GivenName();
  std::string Handle();
  std::string Candidate();

  uint64_t state_;
};

}  // namespace tempodash::tools
