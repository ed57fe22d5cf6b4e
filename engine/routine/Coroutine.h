#pragma once
// The one place that includes coroutine support: the web toolchain's library still has it
// under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rr::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace rr::coro
#else
#include <experimental/coroutine>
namespace rr::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rr::coro
#endif
