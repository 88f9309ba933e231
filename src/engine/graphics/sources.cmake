target_sources(tempodash_engine PRIVATE
  engine/graphics/Camera.cpp
  engine/graphics/GraphicsTweens.cpp
  engine/graphics/Material.cpp
  engine/graphics/Mesh.cpp
  engine/graphics/ParticleSystem.cpp
  engine/graphics/ParticleWorld.cpp
)
