# Builds tools/assetgen and runs it whenever content/ or the generator changes.
file(GLOB_RECURSE ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp)
# The synthesiser is a library of its own, so the tests can drive it directly.
file(GLOB ASSETGEN_SOUND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/sound/*.cpp)
list(REMOVE_ITEM ASSETGEN_SOUND_SOURCES ${CMAKE_SOURCE_DIR}/tools/assetgen/sound/sound_generator.cpp)
list(REMOVE_ITEM ASSETGEN_SOURCES ${ASSETGEN_SOUND_SOURCES})
add_library(assetgen_sound STATIC ${ASSETGEN_SOUND_SOURCES})
target_include_directories(assetgen_sound PUBLIC ${CMAKE_SOURCE_DIR}/tools/assetgen/sound)
target_link_libraries(assetgen_sound PUBLIC ZLIB::ZLIB PkgConfig::VORBIS)
target_compile_options(assetgen_sound PRIVATE -ffp-contract=off)
add_executable(assetgen ${ASSETGEN_SOURCES})
target_include_directories(assetgen PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen)
target_link_libraries(assetgen PRIVATE assetgen_sound PNG::PNG ZLIB::ZLIB PkgConfig::VORBIS Threads::Threads)
# Integer rasterising only, but keep floating point exact too: the output must match on every machine.
target_compile_options(assetgen PRIVATE -ffp-contract=off)
# The contact sheet reads the source font and the built game folder unless told otherwise.
target_compile_definitions(assetgen PRIVATE QUARXEL_ASSETGEN_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
  QUARXEL_ASSETGEN_GAME_DIR="${QUARXEL_GAME_DIR}")

file(GLOB_RECURSE ASSETGEN_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(QUARXEL_ASSETGEN_STAMP ${CMAKE_BINARY_DIR}/assetgen.stamp)
add_custom_command(
  OUTPUT ${QUARXEL_ASSETGEN_STAMP}
  COMMAND assetgen ${CMAKE_SOURCE_DIR}/content ${QUARXEL_GAME_DIR} ${QUARXEL_EMBED_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${QUARXEL_ASSETGEN_STAMP}
  DEPENDS assetgen ${ASSETGEN_CONTENT}
  COMMENT "Generating the game data"
  VERBATIM)
add_custom_target(game_data DEPENDS ${QUARXEL_ASSETGEN_STAMP})
