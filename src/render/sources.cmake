target_sources(tempodash_render PRIVATE
  render/AppLoop.cpp
  render/audio/AudioMixer.cpp
  render/audio/EffectChannel.cpp
  render/audio/PcmData.cpp
  render/audio/SdlAudioBackend.cpp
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
  render/InputPump.cpp
  render/OffscreenRenderer.cpp
  render/ParticlePass.cpp
  render/RenderTarget.cpp
  render/SceneCollector.cpp
  render/UIRenderer.cpp
  render/Window.cpp
  render/ScreenMaterial.cpp
  render/radialBlur.cpp
  render/FramePacer.cpp
)
target_link_libraries(tempodash_render PRIVATE PkgConfig::MPG123 SDL2_mixer::SDL2_mixer)
