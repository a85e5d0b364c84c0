#pragma once

#include <string>

namespace tervane::platform {

/// A font as GDI and GDI+ describe it. Fontconfig finds the family, or the nearest to it.
struct Typeface {
  std::string family;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

}  // namespace tervane::platform
