# The browser build (em++, the web preset, build-web/): the engine and the game as they are,
# the web platform of src/platform/web, one page in build-web/site/. One thread, so that any
# static host serves it. Included by the top-level CMakeLists.txt when EMSCRIPTEN is set.

# C++ exceptions are caught as on the desktop (a broken save is read, kept aside, replaced).
# The compiler's coroutines are the experimental ones (engine/routines/Coroutine.h); it says so
# at every routine, which is no news.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The header-only libraries come from the host's Debian packages; the compiler gets only
# their folders, never the host's whole /usr/include (its C library is not ours here).
set(host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS ${host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(zemrold_host_headers INTERFACE)
target_include_directories(zemrold_host_headers SYSTEM INTERFACE ${host_headers})

function(zemrold_web_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/platform/web/")
  add_library(${name} STATIC ${sources} ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_precompile_headers(${name} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional>)
endfunction()

zemrold_web_layer(zemrold_engine src/engine)
target_link_libraries(zemrold_engine PUBLIC zemrold_host_headers)
zemrold_web_layer(zemrold_game src/game)
target_link_libraries(zemrold_game PUBLIC zemrold_engine)


# The platform: the GL renderer's ES 3 path (WebGL 2), the font baker, and src/platform/web.
# The portable part of src/platform is named here: the desktop's SDL, curl and process files
# stay out whatever is added beside them.
file(GLOB platform_sources CONFIGURE_DEPENDS src/platform/Gl*.cpp src/platform/web/*.cpp)
foreach(portable CanvasRuns DistanceField FontBaker PixelBuffer ShaderSources SoftwareRenderer StillUnderVeil)
  list(APPEND platform_sources src/platform/${portable}.cpp)
endforeach()
add_library(zemrold_platform STATIC ${platform_sources})
target_include_directories(zemrold_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(zemrold_platform PUBLIC ZEMROLD_GLES)
target_link_libraries(zemrold_platform PUBLIC zemrold_engine)

# The assets the page loads, with the UI font, packed by emscripten into zemrold.data.
include(cmake/Assets.cmake)

# The game's module: zemrold.js and zemrold.wasm, with the page's own shell (emscripten's
# .html output is not used: its minifier fails at -O2 in this emscripten).
set(site ${CMAKE_BINARY_DIR}/site)
set(shell ${CMAKE_SOURCE_DIR}/src/platform/web/shell)
file(GLOB shell_files CONFIGURE_DEPENDS ${shell}/*)
add_executable(zemrold src/app/web/WebMain.cpp)
target_link_libraries(zemrold PRIVATE zemrold_game zemrold_platform)
target_compile_definitions(zemrold PRIVATE ZEMROLD_VERSION="${PROJECT_VERSION}")
set_target_properties(zemrold PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
add_dependencies(zemrold zemrold_assets)
set_property(TARGET zemrold APPEND PROPERTY LINK_DEPENDS ${shell}/pre.js)
target_link_options(zemrold PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free" "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall"
  --pre-js ${shell}/pre.js
  --preload-file ${CMAKE_BINARY_DIR}/assets@/assets)

# The site: the module beside the page, its manifest, service worker and icons. The
# service worker's cache is named after the build's content, so a new build replaces it.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
  COMMAND ${CMAKE_COMMAND} -DSHELL=${shell} -DSITE=${site} -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
  DEPENDS zemrold ${shell_files} ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  COMMENT "Laying out the page in build-web/site")
add_custom_target(zemrold_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)

# Tests (make web-test): the engine's and the game's own tests under node, and the page in
# headless chromium (tests/web). The unit tests see the machine's files through node
# (NODERAWFS): the source tree's assets and data, and temporary folders.
enable_testing()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(node node --no-experimental-fetch)  # this emscripten's output predates node's own fetch

# `shards` processes run the executable's tests between them, each one node start-up.
function(zemrold_web_tests name dir shards exclude)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(exclude)
    list(FILTER sources EXCLUDE REGEX "${exclude}")
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE ZEMROLD_SOURCE_TREE="${CMAKE_SOURCE_DIR}"
    ZEMROLD_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  target_link_libraries(${name} PRIVATE ${ARGN} gtest gmock gtest_main)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <string> <vector>)
  target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    --pre-js ${CMAKE_SOURCE_DIR}/tests/web/node-env.js)
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${node} $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_${shard} PROPERTIES ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};ZEMROLD_SOURCE_DIR=${CMAKE_SOURCE_DIR};GTEST_FILTER=${ZEMROLD_WEB_SKIP}")
  endforeach()
endfunction()

# What a page has no use for and node cannot do here: processes (fork), file locks (one tab
# per save is the page's Web Lock), threads (and the writer thread's quiet spell: one thread
# writes at once), a limit on a file's size (setrlimit).
set(ZEMROLD_WEB_SKIP "-DataFolderLock*:HostileSaves.OneGamePerDataFolder*:Mixer.PlaysFromTheFrameThread*:\
AtomicFile.FailedWriteThrows*:BackgroundWriter.ABurstWithinTheSpacing*")
zemrold_web_tests(engine_tests tests/engine 2 "" zemrold_engine)
# The mixer's test counts heap allocations with the benchmarks' counter.
target_sources(engine_tests PRIVATE bench/AllocationCounter.cpp)
target_include_directories(engine_tests PRIVATE bench)
# The generator's sketch and Tiled writers make the game tests' own maps.
file(GLOB levelgen_sources CONFIGURE_DEPENDS src/tools/levelgen/*.cpp)
list(FILTER levelgen_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(levelgen_tool STATIC EXCLUDE_FROM_ALL ${levelgen_sources})
target_link_libraries(levelgen_tool PUBLIC zemrold_game)
zemrold_web_tests(game_tests tests/game 4 "/(JsonStorageCrashTest)\\.cpp$" zemrold_game levelgen_tool)

# They read the desktop build's solver and program (build/, which make test builds first).
foreach(test play input webclient phone screenshot frame)
  add_test(NAME browser_${test} COMMAND node --test ${CMAKE_SOURCE_DIR}/tests/web/${test}.test.mjs)
  set_tests_properties(browser_${test} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "ZEMROLD_SITE=${site};ZEMROLD_LEVELS=${CMAKE_SOURCE_DIR}/build/zemrold-levels;ZEMROLD_BINARY=${CMAKE_SOURCE_DIR}/build/zemrold")
endforeach()
