// write_samples FOLDER: writes the sample products there as model files.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "examples/authoring/sample_products.h"

// The target folder has to exist already, since opening a file does not create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_samples FOLDER\n";
    return 2;
  }
  for (const auto& [name, author] : authoring::kSampleProducts) {
    const std::filesystem::path path = std::filesystem::path(argv[1]) / (std::string(name) + ".zmd");
    const authoring::Bytes stream = author().stream();
    std::ofstream file(path, std::ios::binary);
    // The stream may hold bytes back in its buffer, so the flush comes before the test; a failed
    // opening shows here too.
    if (!file.write(reinterpret_cast<const char*>(stream.data()), std::ssize(stream)).flush()) {
      std::cerr << "cannot write " << path.string() << '\n';
      return 1;
    }
  }
}
