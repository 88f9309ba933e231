/*
 * Turns terrain rows into a chain of road pieces and note times into positions on that chain.
 * Everything is read from and written back to the GameManager; only the placement records stay
 * here. CreateRoad has to run first, since it fills PathList and ends it with the finishing
 * stretch. CreateNote then measures the road, sets GameSpeed so that the song and the road last
 * equally long, and places each record through PlaceNote. ClearBefore works on the records this
 * leaves, so it comes last.
 */
#include "level/TrackBuilder.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Log.h"
#include "level/GameManager.h"
#include "level/Gear.h"
#include "level/Hammer.h"
#include "level/NoteType.h"
#include "level/RoadCreator.h"
#include "level/SceneEndRoad.h"
#include "level/SceneObject.h"
#include "level/TerrainType.h"
#include "level/TrackTemplates.h"
#include "level/WindMill.h"

namespace tempodash {

namespace {
// A terrain step beyond this many grid units is a broken file, not a road.
constexpr float kMaxStep = 1000.0f;
// One sixth of the road width 3.4: the sideways distance between lanes.
constexpr float kLaneStep = TrackTemplates::kLaneStep;

// The three channel types share the height changes in BuildPiece, but PlaceNote treats PIE apart
// because only its floor is round.
bool IsPipe(int type) {
  return type == static_cast<int>(TerrainType::PIE) || type == static_cast<int>(TerrainType::TRIPIE) ||
         type == static_cast<int>(TerrainType::SQPIE);
}
// Relies on LINE and SQPIE being the lowest and highest piece values. CreateRoad builds nothing
// for a type outside this range, so a new piece type has to lie between them.
bool IsKnownPiece(int type) {
  return type >= static_cast<int>(TerrainType::LINE) && type <= static_cast<int>(TerrainType::SQPIE);
}
bool StepOk(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxStep; }

// PlaceNote picks the entry by its label, so positions 1 to 3 have to stay hammer, gear and
// windmill.
const char* kNoteNames[] = {"note", "hammer", "gear", "windMill"};
}  // namespace

std::string TrackBuilder::CheckLevel(const GameManager& game) {
  const auto& rows = game.TerrainDataList;
  if (rows.empty()) return "the terrain list is empty";
  bool anyPiece = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TerrainData& r = rows[i];
    // NULL rows are checked as well, because CreateRoad adds their steps to the running position
    // even though they build no piece.
    if (!StepOk(r.X) || !StepOk(r.Y) || !StepOk(r.Z) || !StepOk(r.R))
      return "terrain row " + std::to_string(i) + " has a step or roll that is not a number or beyond " +
             std::to_string(static_cast<int>(kMaxStep)) + " grid units";
    anyPiece = anyPiece || IsKnownPiece(r.Type);
  }
  if (!anyPiece) return "the terrain has no road rows (only NULL or unknown types)";
  if (game.CurrentSong.EndTime() <= 0)
    return "the song length is " + std::to_string(game.CurrentSong.EndTime()) + " ms";
  // The song's end is in milliseconds and extraTime in seconds: an end at 90000 with an extraTime
  // of 2 leaves 88 seconds. The negated comparison also refuses a value that is not a number.
  float playable = static_cast<float>(game.CurrentSong.EndTime()) / 1000.0f - game.extraTime;
  if (!(playable > 0.0f) || !std::isfinite(playable)) return "the song leaves no playable time";
  return "";
}

// Changes the note list in place. With the end at 60000, a note at 60500 becomes 60000 and is
// counted, while one at exactly 60000 stays as it is. A song without length changes nothing.
size_t TrackBuilder::ClampNotes(GameManager& game) {
  const int end = game.CurrentSong.EndTime();
  if (end <= 0) return 0;
  size_t moved = 0;
  for (NoteData& note : game.NoteDataList)
    if (note.Time > end) {
      note.Time = end;
      ++moved;
    }
  return moved;
}

void TrackBuilder::MoveLocalY(engine::Transform& transform, float y) {
  // Landed at once, so the road is complete when the set-up returns.
  engine::Tweens::LocalMoveY(transform, y, 0.0f).Complete();
}

// Makes an empty piece of the given type under the road's parent; a type without a case of its own
// becomes a line. Callers have to expect null, which follows when the template lacks a RoadCreator
// with a spline, and the half-made object is then destroyed.
RoadCreator* TrackBuilder::NewPiece(int kind) {
  const SceneSetting& s = game_.currentSetting;
  const std::string* name = &s.lineRoadCreator;
  switch (static_cast<TerrainType>(kind)) {
    case TerrainType::PIE: name = &s.pieRoadCreator; break;
    case TerrainType::TRIPIE: name = &s.triRoadCreator; break;
    case TerrainType::SQPIE: name = &s.squareRoadCreator; break;
    case TerrainType::JUMP: name = &s.jumpRoadCreator; break;
    default: break;
  }
  engine::GameObject* object = engine::Templates::Instantiate(*name, game_.roadVector);
  RoadCreator* piece = object ? object->GetComponent<RoadCreator>() : nullptr;
  if (!piece || !piece->spline) {
    engine::Log::Error("road piece template \"" + *name + "\" has no RoadCreator with a spline");
    if (object) engine::GameObject::DestroyImmediate(object);
    return nullptr;
  }
  piece->terrainType = kind;
  return piece;
}

void TrackBuilder::CreateLeadIn() {
  if (RoadCreator* leadIn = NewPiece(static_cast<int>(TerrainType::LINE)))
    leadIn->spline->Add(std::vector<glm::vec3>{{0, 0, -20}, {0, 0, 0.1f}});
}

// Shifts a copy of the points by the height step between the previous type and this one, then adds
// them to a new spline. The step is returned so that CreateRoad can carry it into the following
// pieces. A first piece has itself as `prev` and gets no step. If no piece can be made, the list
// and the height stay unchanged.
float TrackBuilder::BuildPiece(int kind, int prev, const std::vector<glm::vec3>& pending, int start) {
  RoadCreator* piece = NewPiece(kind);
  if (!piece) return 0.0f;
  std::vector<glm::vec3> points = pending;
  float delta = 0.0f;
  const bool line = kind == static_cast<int>(TerrainType::LINE);
  const bool afterJump = prev == static_cast<int>(TerrainType::JUMP);
  if (line && IsPipe(prev)) {
    // Going from line to pipe to line first adds roadPortHeight and here takes it off again
    // together with pieRadius, so the running height ends one radius lower than it began.
    delta = -(piece->pieRadius + game_.roadPortHeight);
    for (auto& p : points) p.y += delta;
  } else if (line && afterJump) {
    // The landing dip moves the second point only and is not part of the returned step.
    if (points.size() > 1) points[1].y -= 10.0f;
  } else if (IsPipe(kind) && prev == static_cast<int>(TerrainType::LINE)) {
    delta = game_.roadPortHeight;
    for (auto& p : points) p.y += delta;
  } else if (IsPipe(kind) && afterJump) {
    delta = piece->pieRadius;
    for (auto& p : points) p.y += delta;
    if (points.size() > 1) points[1].y -= 10.0f;
  }
  if (kind == static_cast<int>(TerrainType::JUMP)) {
    // The arc is fixed relative to the take-off point; rows in between only add distance.
    glm::vec3 p = points.front(), end = points.back();
    // Only the first and last points of the run are kept. The three between them replace the rows'
    // own points, which is why the loop below gives a jump no roll from the rows.
    points = {p, p + glm::vec3(0, 4, 10.23f), p + glm::vec3(0, 5, 21.4f), p + glm::vec3(0, 3.5f, 32.82f), end};
    if (engine::GameObject* board = engine::Templates::Instantiate(game_.currentSetting.jumpBoard)) {
      board->transform().SetLocalPosition(p + glm::vec3(0, 0.47f, 1.58f));
      board->transform().SetLocalEulerAngles({-25.8f, 0, 0});
    }
  }
  const auto& rows = game_.TerrainDataList;
  for (size_t j = 0; j < points.size(); ++j) {
    engine::SplineControlPoint* cp = piece->spline->Add(points[j]);
    if (kind == static_cast<int>(TerrainType::JUMP)) continue;
    // Point j belongs to row start + j. A piece after a type change at row 5 holds the points of
    // rows 4 and 5 first, so its start is 4.
    size_t row = static_cast<size_t>(start) + j;
    if (start < 0 || row >= rows.size()) continue;
    float roll = rows[row].R * game_.rFactor;
    if (roll != 0.0f) {
      cp->SetOrientationAnchor(true);
      cp->SetRotation(engine::Transform::Euler({0, 0, roll}));
    }
  }
  // Lowers the spline object itself; the control points' coordinates and the returned step do not
  // include these 4 units.
  if (IsPipe(kind)) MoveLocalY(piece->spline->transform(), -4.0f);
  game_.PathList.push_back(piece);
  return delta;
}

// Sums the scaled row steps into a running point and collects points while the type stays the
// same. A change of type, or the last row, hands the collected run to BuildPiece. The final
// running point goes back to the GameManager.
void TrackBuilder::CreateRoad() {
  const auto& rows = game_.TerrainDataList;
  if (rows.empty()) return;
  glm::vec3 cp(game_.cpX, game_.cpY, game_.cpZ);
  std::vector<glm::vec3> pending;
  int type = rows[0].Type, prev = rows[0].Type, start = 0;
  const size_t last = rows.size() - 1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TerrainData& row = rows[i];
    cp += glm::vec3(row.X * game_.xFactor, row.Y * game_.yFactor, row.Z * game_.zFactor);
    if (row.Type == type) {
      pending.push_back(cp);
      if (i != last) continue;
    }
    // A run of NULL rows builds nothing: its points wait for the next piece.
    if (IsKnownPiece(type) && !pending.empty()) {
      float delta = BuildPiece(type, prev, pending, start);
      // The next piece starts from the last point of this one, raised by the same step, so that
      // neighbours share a point. The running point gets the step too, or later rows would fall
      // back to the old height.
      glm::vec3 kept = pending.back() + glm::vec3(0, delta, 0);
      cp.y += delta;
      pending = {kept, cp};
      // Set only when a piece was due, so a run of NULL rows does not hide which type came before
      // it.
      prev = type;
    }
    type = row.Type;
    start = static_cast<int>(i) - 1;
  }
  game_.cpX = cp.x;
  game_.cpY = cp.y;
  game_.cpZ = cp.z;
  if (!game_.PathList.empty()) AddFinishingStretch();
}

// Adds a straight line one scaled grid unit long after the last piece. It has to be the last entry
// of PathList, because GetRoadLength and CreateNote leave that entry out of the timed road.
void TrackBuilder::AddFinishingStretch() {
  engine::SplineControlPoint* last = game_.PathList.back()->spline->LastVisibleControlPoint();
  glm::vec3 e = last ? last->localPosition() : glm::vec3(0.0f);
  RoadCreator* end = NewPiece(static_cast<int>(TerrainType::LINE));
  if (!end) return;
  end->spline->Add(std::vector<glm::vec3>{e, e + glm::vec3(0, 0, game_.zFactor)});
  game_.gameEndRoad = end;
  game_.PathList.push_back(end);
  if (engine::GameObject* area = engine::Templates::Instantiate(game_.currentSetting.sceneEndRoad, game_.roadVector)) {
    area->transform().SetLocalPosition(end->spline->LastVisibleControlPoint()->localPosition() + game_.gameEndPos);
    game_.sceneEndRoad = area->GetComponent<SceneEndRoad>();
  }
}

float TrackBuilder::GetRoadLength() const {
  float total = 0.0f;
  // Comparing i + 1 keeps an empty list at length 0; subtracting 1 from its unsigned size would
  // wrap round.
  for (size_t i = 0; i + 1 < game_.PathList.size(); ++i) total += game_.PathList[i]->spline->Length();
  return total;
}

bool TrackBuilder::CreateNote() {
  const float roadLength = GetRoadLength();
  const float playable = static_cast<float>(game_.CurrentSong.EndTime()) / 1000.0f - game_.extraTime;
  const auto count = static_cast<int>(game_.PathList.size());
  // At least two pieces are needed, because the last one takes no share of the song. Nothing has
  // been changed yet when this refuses.
  if (!(roadLength > 0.0f) || !std::isfinite(roadLength) || !(playable > 0.0f) || count < 2) return false;
  // In units per second: 2400 units of road in 120 seconds give a speed of 20.
  game_.GameSpeed = roadLength / playable;
  placements_.reserve(game_.NoteDataList.size());
  // The pieces' time spans are summed in double: on a long song float sums
  // drift from where the car really is when a note's time comes.
  int k = 0;
  double s = 0.0;
  // Each piece gets time in proportion to its length: 600 of 2400 units in 120 seconds take 30
  // seconds.
  double e = static_cast<double>(playable) * game_.PathList[0]->spline->Length() / roadLength;
  for (size_t index = 0; index < game_.NoteDataList.size(); ++index) {
    const NoteData& note = game_.NoteDataList[index];
    const double t = (note.Time + game_.audioOffsetMs) / 1000.0;
    // The piece index only moves forward, so notes are expected in order of time. It stops at
    // count - 2, the piece before the last entry.
    if (t >= e && k < count - 2) {
      ++k;
      s = e + game_.extraTime;
      e = s + static_cast<double>(playable) * game_.PathList[static_cast<size_t>(k)]->spline->Length() / roadLength;
    }
    RoadCreator* piece = game_.PathList[static_cast<size_t>(k)];
    const float length = piece->spline->Length();
    // A note at 45 seconds on a piece lasting from 30 to 60 has a share of 0.5. That share of the
    // length is converted to tf, which Interpolate takes instead of a distance. An empty span
    // counts as its start.
    const float share = e - s > 0.0 ? static_cast<float>((t - s) / (e - s)) : 0.0f;
    const float tf = piece->spline->DistanceToTF(share * length);
    PlaceNote(index, note, k, tf, piece->spline->Interpolate(tf));
  }
  if (!game_.IsOnlineMode) CreateCashes();
  return true;
}

// Takes the point on the spline at `tf`, moves it to the floor of a pipe and creates the object
// there. Moving obstacles return early without a lane offset; everything else is then shifted into
// its lane. If the template gives no object, neither score nor record is added.
void TrackBuilder::PlaceNote(size_t index, const NoteData& note, int pieceIndex, float tf, glm::vec3 p) {
  RoadCreator* piece = game_.PathList[static_cast<size_t>(pieceIndex)];
  const engine::Spline& spline = *piece->spline;
  // Lanes on a round pipe are 7.5 degrees apart. Path 3 gives -90, the lowest point, a full radius
  // under the centre line; paths 0 and 6 give -112.5 and -67.5.
  const float theta = glm::radians(45.0f * static_cast<float>(note.Path) / 6.0f - 112.5f);
  // Heights in a pipe go along the road's own up axis, which is straight up on
  // a level pipe: on a banked or climbing pipe the note then still lies on the
  // surface the car drives on.
  const glm::quat frame = spline.GetOrientation(tf);
  const glm::vec3 up = frame * glm::vec3(0, 1, 0);
  if (piece->terrainType == static_cast<int>(TerrainType::PIE)) p += up * (piece->pieRadius * std::sin(theta));
  else if (IsPipe(piece->terrainType)) p -= up * piece->pieRadius;

  const SceneSetting& set = game_.currentSetting;
  const auto type = static_cast<NoteType>(note.Type);
  const std::string* name = &set.notePrefab;
  int label = 0;
  bool moving = true;
  switch (type) {
    case NoteType::Hammer:
      name = &set.hammerPrefab;
      label = 1;
      break;
    case NoteType::Gear:
      name = &set.gearPrefab;
      label = 2;
      break;
    case NoteType::WindMill:
      name = &set.windMillPrefab;
      label = 3;
      break;
    case NoteType::Star:
      name = &set.starPrefab;
      moving = false;
      break;
    case NoteType::Boom:
      name = &set.boomPrefab;
      moving = false;
      break;
    case NoteType::Obstacle:
      name = &set.obstaclePrefab;
      moving = false;
      break;
    case NoteType::Bucket:
      name = &set.bucketPrefab;
      moving = false;
      break;
    default: moving = false; break;
  }
  engine::GameObject* object = engine::Templates::Instantiate(*name, game_.noteVector);
  if (!object) return;
  engine::Transform& tr = object->transform();
  auto* behaviour = object->GetComponent<SceneObject>();
  if (moving) {
    object->SetName(kNoteNames[label] + std::to_string(index));
    // The template's own height has to be read before the position is overwritten. The gear's 0.8
    // keeps its centre above the road.
    if (type == NoteType::Gear || type == NoteType::WindMill) p.y += tr.localPosition().y;
    tr.SetLocalPosition(p);
    // The hammer is modelled with its post at x -2.2; the negative scale mirrors it to the other
    // side of the road.
    if (type == NoteType::Hammer && note.Path == 1) {
      glm::vec3 scale = tr.localScale();
      scale.x = -scale.x;
      tr.SetLocalScale(scale);
    }
    tr.SetLocalRotation(spline.GetOrientation(tf, true));
    if (behaviour) behaviour->InitObject(note);
    // Moving obstacles are recorded here but not in NoteTFDataList.
    placements_.push_back({index, tf, p, pieceIndex, object});
    return;
  }
  if (type == NoteType::Normal) game_.TotalScore += 150;
  if (behaviour) behaviour->InitObject(note);
  object->SetName("note" + std::to_string(index + 1));
  tr.SetLocalRotation(frame);
  // On a flat floor path 3 is the centre and path 5 lies two lane steps to its right. In a round
  // pipe the cosine of the lane's angle gives the offset.
  float side = piece->terrainType == static_cast<int>(TerrainType::PIE) ? piece->pieRadius * std::cos(theta)
                                                                        : static_cast<float>(note.Path - 3) * kLaneStep;
  p += frame * glm::vec3(side, 0, 0);
  tr.SetLocalPosition(p);
  // A screen that shows frames late is met by drawing the object that much
  // driving nearer; what the car touches stays where it was.
  if (game_.visualOffsetMs != 0 && behaviour && behaviour->objRender) {
    engine::Transform& look = behaviour->objRender->transform();
    // The look is a child, so its shift is divided by the object's scale. At speed 20 and 50 ms it
    // moves 1 unit, or 0.5 in local units at scale 2. A zero scale counts as 1.
    const float scale = tr.localScale().z != 0.0f ? tr.localScale().z : 1.0f;
    look.SetLocalPosition(
        look.localPosition() -
        glm::vec3(0, 0, game_.GameSpeed * static_cast<float>(game_.visualOffsetMs) / 1000.0f / scale));
  }
  game_.NoteTFDataList.push_back({note, tf, p, pieceIndex});
  placements_.push_back({index, tf, p, pieceIndex, object});
}

void TrackBuilder::ClearBefore(double ms, float headStart) {
  std::erase_if(placements_, [&](const Placement& placed) {
    // The record's index points into NoteDataList, so that list must keep its order between
    // CreateNote and this call.
    if (game_.NoteDataList[placed.noteIndex].Time >= ms) {
      if (auto* object = placed.object ? placed.object->GetComponent<SceneObject>() : nullptr)
        object->headStart = headStart;
      return false;
    }
    // The record goes together with its object, so that placements() never hands out a pointer to
    // an object removed here.
    engine::GameObject::Destroy(placed.object);
    return true;
  });
}

// Lays ten rows of three coins at tf 0 to 0.9 of the finishing stretch. They are not recorded as
// placements, so ClearBefore leaves them. Plain x offsets are enough because the stretch runs
// straight along z.
void TrackBuilder::CreateCashes() {
  if (!game_.gameEndRoad) return;
  const engine::Spline& spline = *game_.gameEndRoad->spline;
  for (int r = 0; r < 10; ++r) {
    glm::vec3 q = spline.Interpolate(static_cast<float>(r) / 10.0f);
    for (float dx : {-0.85f, 0.0f, 0.85f}) {
      engine::GameObject* coin = engine::Templates::Instantiate(game_.currentSetting.cashPrefab, game_.noteVector);
      if (!coin) return;
      coin->SetName("cash" + std::to_string(r));
      coin->transform().SetLocalPosition(q + glm::vec3(dx, 0, 0));
    }
  }
}

}  // namespace tempodash
