#pragma once
// One car's paints, in display order.
#include <vector>

#include "core/JsonText.h"
#include "data/PaintPath.h"

namespace tempodash {

class PaintData {
 public:
  PaintData() = default;
  PaintData(int id, std::vector<PaintPath> paint) : id_(id), paint_(std::move(paint)) {}
  // Reads one element of the paint list; throws when "id" is not a number or
  // "paint" is not an array.
  static PaintData FromJson(const Json& element);
  Json ToJson() const;

  int Id() const { return id_; }
  void SetId(int v) { id_ = v; }
  std::vector<PaintPath>& Paint() { return paint_; }
  const std::vector<PaintPath>& Paint() const { return paint_; }
  void SetPaint(std::vector<PaintPath> v) { paint_ = std::move(v); }

 private:
  int id_ = 0;
  std::vector<PaintPath> paint_;
};

}  // namespace tempodash
