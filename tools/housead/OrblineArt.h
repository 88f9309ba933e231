#pragma once
// The house ad for Orbline, our tap game with a bouncing sphere: a 12-second
// portrait clip (a title that drops in letter by letter, the sphere hopping
// lane to lane on the beat with bursts, combo calls and a counting score, and
// a closing shot with the title and a call to play), its closing picture and
// its install banner. Every pixel follows from the frame number alone, so the
// art is the same on every build and frames can be drawn in parallel once the
// texts are rendered.
#include <map>
#include <string>

#include "tools/housead/Raster.h"

namespace tempodash::tools::housead {

class OrblineArt {
 public:
  static constexpr int kFps = 15;
  static constexpr int kFrames = 180;  // 12 s
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;
  static constexpr int kEndWidth = 540;
  static constexpr int kEndHeight = 960;
  static constexpr int kBannerWidth = 680;
  static constexpr int kBannerHeight = 150;
  static constexpr const char* kTitle = "ORBLINE";

  // Renders the texts (uses the font library: not from several threads).
  OrblineArt();
  // Safe to call from several threads at once.
  Raster Frame(int index) const;
  Raster EndPicture() const;
  Raster Banner() const;

 private:
  void Intro(Raster& r, float t, float alpha) const;
  void Play(Raster& r, float t, float alpha) const;
  void Outro(Raster& r, float t) const;
  void Backdrop(Raster& r, float t, float scale) const;
  void Title(Raster& r, float cx, float cy, float scale, float alpha) const;

  TextMask letters_[7];
  TextMask title_, tagline_, outroLine_, endLine_, tap_, perfect_, great_, scoreLabel_, playFree_, download_, stars_,
      rating_;
  TextMask bannerTitle_, bannerLine_, bannerStars_, install_;
  std::map<int, TextMask> scores_;
  std::map<int, TextMask> combos_;
};

}  // namespace tempodash::tools::housead
