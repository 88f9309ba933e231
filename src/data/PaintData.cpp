/*
 * Converts one car's paints between JSON and memory, leaving each single paint to PaintPath and
 * keeping the order of the array in both directions.
 */
#include "data/PaintData.h"

#include <stdexcept>

#include "core/NumberParse.h"

namespace tempodash {

PaintData PaintData::FromJson(const Json& element) {
  PaintData d;
  d.id_ = NumberParse::ParseInt(PaintPath::MemberText(element, "id"));
  auto it = element.find("paint");
  if (it == element.end()) throw std::invalid_argument("a paint list entry needs \"paint\"");
  // The member may be the array itself or its JSON text.
  Json paints = it->is_string() ? JsonText::Parse(it->get<std::string>()) : *it;
  // Checked after the text form is unwrapped, so a string holding "{}" is refused as well.
  if (!paints.is_array()) throw std::invalid_argument("\"paint\" must be an array");
  for (const Json& p : paints) d.paint_.push_back(PaintPath::FromJson(p));
  return d;
}

Json PaintData::ToJson() const {
  Json j = Json::object();
  j["id"] = id_;
  Json paints = Json::array();
  for (const PaintPath& p : paint_) paints.push_back(p.ToJson());
  // Written as a real array even if it was read from text.
  j["paint"] = std::move(paints);
  return j;
}

}  // namespace tempodash
