// The flags that open a system library whose symbols bind among its own
// libraries first (RTLD_DEEPBIND): each of their lookups otherwise walks
// every library of the program before it reaches theirs. The sanitizers'
// runtimes refuse such a load, so a sanitized build keeps the plain lookup.
#pragma once

#include <dlfcn.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZERAN_SANITIZED_RUNTIME 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ZERAN_SANITIZED_RUNTIME 1
#endif
#endif

#ifdef ZERAN_SANITIZED_RUNTIME
inline constexpr int kOwnLookupsFirstOpenFlags = RTLD_NOW | RTLD_LOCAL;
#else
inline constexpr int kOwnLookupsFirstOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND;
#endif
