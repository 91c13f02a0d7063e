#pragma once

namespace cf {

/// Whether the game runs as a web page, where an app's store documents and its purchase that
/// removes advertisements have no counterpart.
#ifdef __EMSCRIPTEN__
inline constexpr bool kRunsInBrowser = true;
#else
inline constexpr bool kRunsInBrowser = false;
#endif

}  // namespace cf
