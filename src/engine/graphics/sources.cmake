target_sources(tempodash_engine PRIVATE
  engine/graphics/Material.cpp
  engine/graphics/Mesh.cpp
)
