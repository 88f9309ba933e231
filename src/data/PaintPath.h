#pragma once
// One paint of a car: its identifier, whether the player owns it, how it is
// won ("free", "ad" or "chest"), whether it is the car's selected one, and the
// resource paths of its icon, car texture and garage swatch.
#include <string>

#include "core/JsonText.h"

namespace tempodash {

class PaintPath {
 public:
  PaintPath() = default;
  // Reads a paint-list element; booleans count as true when their text is
  // "true" or "True" (a JSON boolean or a string), other members are read
  // through their text form.
  static PaintPath FromJson(const Json& element);
  // JSON names in the list's order; booleans as JSON true/false.
  Json ToJson() const;

  const std::string& Color() const { return color_; }
  void SetColor(std::string v) { color_ = std::move(v); }
  bool Unlock() const { return unlock_; }
  void SetUnlock(bool v) { unlock_ = v; }
  const std::string& UnlockType() const { return unlockType_; }
  void SetUnlockType(std::string v) { unlockType_ = std::move(v); }
  bool IsSelect() const { return isSelect_; }
  void SetIsSelect(bool v) { isSelect_ = v; }
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string v) { icon_ = std::move(v); }
  const std::string& Texture() const { return texture_; }
  void SetTexture(std::string v) { texture_ = std::move(v); }
  const std::string& Paint() const { return paint_; }
  void SetPaint(std::string v) { paint_ = std::move(v); }

  // A member's text form: a string as itself, a number as its decimal text,
  // a boolean as "True"/"False", missing or null as "".
  static std::string MemberText(const Json& element, const char* name);

 private:
  std::string color_;
  bool unlock_ = false;
  std::string unlockType_;
  bool isSelect_ = false;
  std::string icon_;
  std::string texture_;
  std::string paint_;
};

}  // namespace tempodash
