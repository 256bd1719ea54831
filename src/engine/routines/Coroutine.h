#pragma once
// The standard coroutine names, std::coroutine_handle and std::suspend_always. The browser
// build's standard library has them only in <experimental/coroutine> (its compiler looks
// for them there), so that build names them into std from there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using experimental::coroutine_handle;
using experimental::suspend_always;
}  // namespace std
#endif
