#pragma once
// Whether this build may start threads of its own. The browser build runs on the page's one
// thread, so that any static host serves it: there each background writer or loader does its
// work on the frame's thread instead, when it is handed the work.
namespace Tamber::Engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool BackgroundThreads = false;
#else
inline constexpr bool BackgroundThreads = true;
#endif

}  // namespace Tamber::Engine
