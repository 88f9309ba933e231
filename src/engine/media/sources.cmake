target_sources(tempodash_engine PRIVATE
  engine/media/GifDecoder.cpp
)
