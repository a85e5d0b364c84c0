#pragma once

// What a CGmDxf knows of the drawing that it is writing.

#include <vector>

#include "foundation/text/wide.h"
#include "geometry/core/math/frame.h"
#include "geometry/core/status.h"
#include "geometry/solids/dxf/group_writer.h"
#include "tervane/geometry/dxf.h"

namespace tervane::dxf {

using TextStyle = CGmDxf::gmDxfStyleDefType;

// Handles below the first free one belong to the fixed parts of a drawing.
inline constexpr int32_t kStandardStyleHandle = 0x11;
inline constexpr int32_t kModelSpaceHandle = 0x1F;
inline constexpr int32_t kFirstFreeHandle = 0x1001;

inline constexpr char kStandardStyle[] = "STANDARD";
inline constexpr char kDefaultLayer[] = "0";

inline constexpr size_t kLongestName = 99;
inline constexpr size_t kLongestStyleName = sizeof(TextStyle::name) - 1;

/// A caller's name, cut to `limit` characters and with '_' for each control character.
std::string cleanName(const char* name, size_t limit = kLongestName);
/// A text with \U+XXXX for each control character; a wide one also for all beyond ASCII.
std::string escapedText(std::string_view text);
std::string escapedText(WideView text);

struct Drawing {
  struct Layer {
    std::string name;
    uint16_t number;
  };
  struct Block {
    int32_t handle;
    std::string name;
  };

  int32_t nextHandle = kFirstFreeHandle;
  std::optional<int32_t> handleSeedPosition;
  std::vector<Layer> layers;
  std::vector<Block> blocks;  ///< by rising handle
  std::vector<TextStyle> styles{{"STANDARD", "txt", kStandardStyleHandle, 1, 1}};
  std::string defaultTextStyle = kStandardStyle;
  std::string dimTextStyle;
  double dimTextHeight = 100, dimArrowLength = 50, dimTextWidthFactor = 0.7;
  Frame view;

  int32_t takeHandle() { return nextHandle++; }

  bool hasLayer(std::string_view name) const;
  /// The name to write for a caller's layer, or for a layer number.
  std::string layerName(const char* name) const;
  std::string layerNumbered(uint16_t number) const;

  /// Null if there is none.
  const Block* findBlock(int32_t handle) const;
  const TextStyle* findStyle(const char* name) const;
};

}  // namespace tervane::dxf

template <class Work>
int CGmDxf::write(Work&& work) {
  using namespace tervane;
  if (drawing_ == nullptr) return kOutOfMemory;
  return guardedWith([this] { return loseDrawing(); },
                     [&] {
                       dxf::GroupWriter out(text_);
                       int result = kSuccess;
                       if constexpr (std::is_void_v<decltype(work(out))>) {
                         work(out);
                       } else {
                         result = work(out);
                       }
                       out.flush();
                       return result;
                     });
}
