target_sources(tempodash_engine PRIVATE
  engine/graphics/Mesh.cpp
  engine/graphics/MeshShapes.cpp
)
