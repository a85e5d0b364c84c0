/*
 * Turns callers' names and texts into a form fit for the output, and looks up the layers, blocks
 * and text styles recorded in a Drawing. Names given as C strings are cleaned before the search,
 * and names compare without regard to ASCII case. A layer that is not found becomes the default
 * layer, while a block or style that is not found gives null.
 */
#include "geometry/solids/dxf/drawing.h"

#include "foundation/text/format.h"
#include "foundation/text/letter_case.h"

namespace tervane::dxf {
namespace {

constexpr unsigned kDelete = 0x7F;

constexpr bool isControl(unsigned code) { return code < ' ' || code == kDelete; }

template <class Char>
std::string escaped(std::basic_string_view<Char> text, unsigned highestPlain) {
  std::string result;
  for (const Char character : text) {
    // Made unsigned first, so that a signed char holding 0xE9 counts as 233 and not as a huge
    // number.
    const unsigned code = static_cast<std::make_unsigned_t<Char>>(character);
    if (isControl(code) || code > highestPlain) {
      // At least four hex digits: a tab becomes \U+0009.
      result += formatText("\\U+%04X", code);
    } else {
      result += static_cast<char>(code);
    }
  }
  return result;
}

}  // namespace

std::string cleanName(const char* name, size_t limit) {
  std::string clean(viewOfAtMost(name, limit));
  std::ranges::replace_if(
      clean, [](char c) { return isControl(static_cast<uint8_t>(c)); }, '_');
  return clean;
}

std::string escapedText(std::string_view text) { return escaped(text, UINT8_MAX); }
std::string escapedText(WideView text) { return escaped(text, kDelete); }

bool Drawing::hasLayer(std::string_view name) const {
  return std::ranges::any_of(layers,
                             [&](const Layer& layer) { return equalIgnoringAsciiCase(layer.name, name); });
}

std::string Drawing::layerName(const char* name) const {
  std::string clean = cleanName(name);
  // Keeps the caller's spelling: with "Walls" on record, "WALLS" comes back as "WALLS".
  return hasLayer(clean) ? clean : kDefaultLayer;
}

std::string Drawing::layerNumbered(uint16_t number) const {
  const auto found = std::ranges::find(layers, number, &Layer::number);
  return found != layers.end() ? found->name : kDefaultLayer;
}

const Drawing::Block* Drawing::findBlock(int32_t handle) const {
  // Works only while `blocks` is sorted by handle. With handles 5 and 9, a search for 7 stops at
  // 9, hence the test for equality.
  const auto found = std::ranges::lower_bound(blocks, handle, {}, &Block::handle);
  return found != blocks.end() && found->handle == handle ? &*found : nullptr;
}

const TextStyle* Drawing::findStyle(const char* name) const {
  const std::string clean = cleanName(name, kLongestStyleName);
  const auto found = std::ranges::find_if(
      styles, [&](const TextStyle& style) { return equalIgnoringAsciiCase(style.name, clean); });
  return found != styles.end() ? &*found : nullptr;
}

}  // namespace tervane::dxf
