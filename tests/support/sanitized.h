#pragma once

// Whether this build runs under AddressSanitizer, which makes everything some times slower. A test
// widens only its own slack on the program's work by it, never a limit the program itself keeps.
namespace pelk::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace pelk::test
