# The browser build (em++, the web preset, build-web/): the engine and the game as they are,
# the web platform of src/platform/web, one page in build-web/site/. One thread, so that any
# static host serves it. Included by the top-level CMakeLists.txt when EMSCRIPTEN is set.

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
