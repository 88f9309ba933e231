target_sources(tempodash_engine PRIVATE
  engine/Engine.cpp
  engine/object/Component.cpp
  engine/object/GameObject.cpp
  engine/object/Scene.cpp
  engine/object/SceneManager.cpp
  engine/object/Templates.cpp
  engine/object/Transform.cpp
  engine/object/WorldFrame.cpp
  engine/time/Routine.cpp
  engine/io/Application.cpp
  engine/io/FileUtil.cpp
  engine/io/Resources.cpp
  engine/io/PictureCache.cpp
  engine/util/Log.cpp
  engine/util/Random.cpp
  engine/util/SharedLibrary.cpp
  engine/tween/Ease.cpp
  engine/tween/TweenCore.cpp
  engine/tween/TweenManager.cpp
  engine/tween/Tween.cpp
  engine/tween/Sequence.cpp
  engine/tween/Tweens.cpp
)
target_sources(tempodash_engine PRIVATE
  engine/physics/Collider.cpp
  engine/physics/PhysicsWorld.cpp
)
target_sources(tempodash_engine PRIVATE
  engine/io/KeyValueStore.cpp
  engine/io/PlayerPrefs.cpp
)
include(engine/ui/sources.cmake)
include(engine/audio/sources.cmake)
include(engine/graphics/sources.cmake)
include(engine/spline/sources.cmake)
include(engine/web/sources.cmake)
include(engine/media/sources.cmake)
