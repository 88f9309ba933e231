/*
 * Reads a paint through MemberText, so missing members become empty text or false instead of
 * errors, and writes it back with real JSON booleans.
 */
#include "data/PaintPath.h"

namespace tempodash {

std::string PaintPath::MemberText(const Json& element, const char* name) {
  if (!element.is_object()) return "";
  auto it = element.find(name);
  if (it == element.end() || it->is_null()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_boolean()) return it->get<bool>() ? "True" : "False";
  // Numbers end here, so 3 gives "3"; an array or object gives its JSON text.
  return it->dump();
}

namespace {
bool Flag(const Json& element, const char* name) {
  std::string text = PaintPath::MemberText(element, name);
  // Only these two spellings count: the number 1 and the string "TRUE" both read as false.
  return text == "true" || text == "True";
}
}  // namespace

PaintPath PaintPath::FromJson(const Json& element) {
  PaintPath p;
  p.color_ = MemberText(element, "color");
  p.unlock_ = Flag(element, "unlock");
  p.unlockType_ = MemberText(element, "unlockType");
  p.isSelect_ = Flag(element, "isSelect");
  p.icon_ = MemberText(element, "icon");
  p.texture_ = MemberText(element, "texture");
  p.paint_ = MemberText(element, "paint");
  return p;
}

Json PaintPath::ToJson() const {
  Json j = Json::object();
  j["color"] = color_;
  j["unlock"] = unlock_;
  j["unlockType"] = unlockType_;
  j["isSelect"] = isSelect_;
  j["icon"] = icon_;
  j["texture"] = texture_;
  j["paint"] = paint_;
  return j;
}

}  // namespace tempodash
