#pragma once
#include <cstdint>

namespace tempodash {

// The kind of an object on the road.
enum class NoteType : int32_t {
  Normal = 1,  // a note to catch
  Star = 2,  // a star to catch
  Slider = 3,  // built with the note template; touching it counts as a coin
  MoreHit = 4,  // built with the note template; touching it counts as a coin
  Boom = 5,  // obstacle (bomb)
  Obstacle = 6,  // obstacle (barrier)
  Bucket = 7,  // obstacle (bucket)
  Gear = 8,  // moving obstacle sliding across the road
  Hammer = 9,  // moving obstacle swinging over the road
  WindMill = 10,  // moving obstacle (windmill)
  Coin = 11,  // dropped when the note file is read: the track builder places coins
};

}  // namespace tempodash
