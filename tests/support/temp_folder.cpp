#include "tests/support/temp_folder.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace tervane::test {

bool TestPath::exists() const { return std::filesystem::exists(narrow); }

std::string TestPath::read() const {
  std::ostringstream bytes;
  bytes << std::ifstream(narrow, std::ios::binary).rdbuf();
  return bytes.str();
}

void TestPath::write(std::string_view bytes) const { std::ofstream(narrow, std::ios::binary) << bytes; }

TempFolder::TempFolder() {
  auto number = std::chrono::system_clock::now().time_since_epoch().count();
  do {
    path_ = "temp-" + std::to_string(number++);
  } while (!std::filesystem::create_directory(path_));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

TestPath TempFolder::file(std::string_view name) const {
  const std::string path = (path_ / name).string();
  return {path, {path.begin(), path.end()}};
}

}  // namespace tervane::test
