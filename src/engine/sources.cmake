target_sources(tempodash_engine PRIVATE
  engine/Engine.cpp
  engine/object/Component.cpp
  engine/object/GameObject.cpp
  engine/object/Scene.cpp
  engine/object/SceneManager.cpp
  engine/object/Templates.cpp
  engine/object/Transform.cpp
  engine/time/Routine.cpp
  engine/io/Application.cpp
  engine/io/FileUtil.cpp
  engine/io/Resources.cpp
  engine/util/Log.cpp
  engine/util/Random.cpp
)
include(engine/ui/sources.cmake)
include(engine/audio/sources.cmake)
