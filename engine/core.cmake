# engine_core: the scene graph, actions, timers, touch routing, widgets, the Director, the renderer's
# command queue, textures and their cache, picture decoding (stb_image), the picture loader and
# PNG encoding (stb_image_write), render textures, the audio player and its recording backend, the
# log. No GL, no sound device, no platform: everything here
# runs in a plain process.
add_library(engine_core STATIC
  base/AssetFiles.cpp
  base/AssetPaths.cpp
  base/FileFaults.cpp
  base/Log.cpp
  base/Ref.cpp
  render/FillSaving.cpp
  render/ImageDecoder.cpp
  render/ImageInfo.cpp
  render/PictureHeaderTable.cpp
  render/PictureLimits.cpp
  render/PngEncoder.cpp
  render/PngLayout.cpp
  render/PictureAreaTable.cpp
  render/PictureLoader.cpp
  render/UploadBudget.cpp
  render/PlatformPictureDecoder.cpp
  render/Renderer.cpp
  render/TargetCover.cpp
  render/Texture.cpp
  render/TextureCache.cpp
  render/VisibleArea.cpp
  scene/Layer.cpp
  scene/Node.cpp
  scene/PictureLookahead.cpp
  scene/QuadDraw.cpp
  scene/RenderTexture.cpp
  scene/Scene.cpp
  scene/Sprite.cpp
  actions/Action.cpp
  actions/Composite.cpp
  actions/FrameAnimation.cpp
  director/Application.cpp
  director/Director.cpp
  director/GLView.cpp
  input/TouchDispatcher.cpp
  input/TouchListener.cpp
  ui/Button.cpp
  ui/ScrollView.cpp
  audio/Audio.cpp
  audio/recording/RecordingAudio.cpp
)
lagunella_publish_folder(engine_core engine)
target_include_directories(engine_core SYSTEM PRIVATE /usr/include/stb)
target_compile_features(engine_core PUBLIC cxx_std_20)
target_link_libraries(engine_core PRIVATE lagunella_warnings)
# Picture decoding runs on the picture loader's worker threads.
if(NOT EMSCRIPTEN)
  find_package(Threads REQUIRED)
  target_link_libraries(engine_core PUBLIC Threads::Threads)
endif()

# engine_testing: the headless stage that tests and the scenario runner drive.
add_library(engine_testing STATIC
  testing/Stage.cpp
)
target_link_libraries(engine_testing PUBLIC engine_core engine_platform PRIVATE lagunella_warnings)
# Its `graphics` option draws through the headless backend (EGL surfaceless, the GLES2 device).
# A build without that backend (-DLAGUNELLA_PLATFORMS=sdl) has a logic-only stage.
target_link_libraries(engine_testing PUBLIC $<TARGET_NAME_IF_EXISTS:engine_platform_headless>)
target_compile_definitions(engine_testing PRIVATE
                           LAGUNELLA_HAVE_HEADLESS=$<TARGET_EXISTS:engine_platform_headless>)
