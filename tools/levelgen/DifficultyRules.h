#pragma once
// How dense and how demanding a generated level is, and the reach rule that
// keeps every note catchable.
//
// The reach rule. Steering maps finger travel straight onto the car's lateral
// position, with no inertia: a drag of one unit moves the car 0.06 of the
// road's lateral range (0.09 at full sensitivity), and the yaw that follows is
// only for show. Neighbouring lanes are a sixth of the road's 3.4-unit width
// apart, so going from lane 1 to lane 5 crosses nearly the whole lateral range
// — on a phone, a swipe across most of the screen. What limits a lane change
// is therefore the player's hand and eye, not the car: the time to see the next
// note (`reactMs`) plus the time to slide over each lane (`perLaneMs`). We
// budget a brisk but comfortable swipe: at least 90 ms per lane even on hard
// (the full width in 360 ms, against about 150 ms for a fast flick), 150 ms on
// easy. The run's speed does not enter: the car's speed is fixed by the road's
// length and the song's length, and the lateral move is timed, not spaced; at
// the usual 40 to 55 units per second a lane change of 0.57 units over
// 90 ms is a gentle diagonal of under 10 degrees of the car's heading.
#include <string>

namespace tempodash::tools::levelgen {

struct DifficultyRules {
  std::string name;  // "easy", "normal", "hard"
  int reactMs;  // to read the next note before moving
  int perLaneMs;  // to slide across one lane
  int maxJump;  // largest lane change between two notes, in lanes
  bool offbeats;  // notes on loud onsets between the beats
  bool calmEveryBeat;  // a note on every beat in quiet passages too
  double starChance;  // per loud downbeat
  double obstacleChance;  // per note row in loud passages
  int maxObstaclesPerRow;  // static obstacles on one row
  double movingChance;  // per loud phrase
  bool gears;  // the road-wide sliding gear appears
  double runSpeed;  // world units per second the road is laid out for
  double curveAmount;  // scales how far the road bends, climbs and banks

  // Null for an unknown name.
  static const DifficultyRules* Find(const std::string& name);
  // Gap in milliseconds that a change of `lanes` lanes needs (0 for no change).
  int NeededGapMs(int lanes) const;
  // The largest lane change possible within `gapMs`, capped by `maxJump`.
  int MaxLaneChange(int gapMs) const;
};

}  // namespace tempodash::tools::levelgen
