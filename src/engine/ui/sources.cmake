target_sources(tempodash_engine PRIVATE
  engine/ui/Canvas.cpp
  engine/ui/CanvasGroup.cpp
  engine/ui/EventSystem.cpp
  engine/ui/Font.cpp
  engine/ui/Graphic.cpp
  engine/ui/Image.cpp
  engine/ui/KeyBindings.cpp
  engine/ui/RectTransform.cpp
  engine/ui/ScrollRect.cpp
  engine/ui/Selectable.cpp
  engine/ui/Slider.cpp
  engine/ui/Sprite.cpp
  engine/ui/SpriteLoader.cpp
  engine/ui/Text.cpp
  engine/ui/UIAnimator.cpp
  engine/ui/UIDrawList.cpp
)
# Text metrics come from the real fonts; SDL2_ttf needs only its own init and
# is loaded with the first font (only its headers here).
target_include_directories(tempodash_engine PRIVATE
  $<TARGET_PROPERTY:SDL2_ttf::SDL2_ttf,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(tempodash_engine PRIVATE ${CMAKE_DL_LIBS})
# Pictures for sprites (covers) are decoded with stb_image.
target_link_libraries(tempodash_engine PRIVATE PkgConfig::STB)
