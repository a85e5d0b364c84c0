#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tervane/foundation/wide_char.h"

namespace tervane::test {

/// A path in the two forms that the library takes.
struct TestPath {
  std::string narrow;
  std::basic_string<WideChar> wide;

  bool exists() const;
  std::string read() const;
  void write(std::string_view bytes) const;
};

/// A fresh folder below the working directory, removed with all it holds.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// `name` is ASCII.
  TestPath file(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tervane::test
