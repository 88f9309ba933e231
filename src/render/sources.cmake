target_sources(tempodash_render PRIVATE
  render/AppLoop.cpp
  render/BloomPass.cpp
  render/DemoScene.cpp
  render/Draw2D.cpp
  render/DrawList.cpp
  render/GlMeshCache.cpp
  render/GlRenderer.cpp
  render/GlShader.cpp
  render/GlTextureCache.cpp
  render/GlyphAtlas.cpp
  render/Image.cpp
  render/OffscreenRenderer.cpp
  render/RenderTarget.cpp
  render/SceneCollector.cpp
  render/Window.cpp
)
