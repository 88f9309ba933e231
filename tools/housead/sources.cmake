target_sources(tempodash_tools PRIVATE
  housead/Raster.cpp
  housead/OrblineArt.cpp
  HouseAdCommand.cpp
)
# The ad's texts are drawn with the game's fonts.
target_link_libraries(tempodash_tools PUBLIC SDL2_ttf::SDL2_ttf SDL2::SDL2)
