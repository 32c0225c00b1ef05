#pragma once

// Whether start-up readies things on threads of its own (the font configuration, the session bus,
// the picture-format plugins, the program picture). Not in a build with the address sanitizer: its
// allocator is not held across a fork, and the session bus's launcher is forked while those threads
// allocate, so the launcher could hang before it runs and the program with it. The program's own C
// library holds its allocator across a fork.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kStartupHelperThreads = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kStartupHelperThreads = false;
#else
inline constexpr bool kStartupHelperThreads = true;
#endif
#else
inline constexpr bool kStartupHelperThreads = true;
#endif
