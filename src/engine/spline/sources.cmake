target_sources(tempodash_engine PRIVATE
  engine/spline/RoadVolume.cpp
  engine/spline/Spline.cpp
  engine/spline/SplineFollower.cpp
  engine/spline/VolumeFollower.cpp
)
