#include "platform/linux/user/text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "platform/linux/kernel/kernel.h"

namespace tervane::platform {

std::u16string fromSystemCodePage(std::string_view text) {
  const auto size = static_cast<int>(text.size());
  std::u16string wide(size, u'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), size));
  return wide;
}

std::string printableUtf8(std::u16string_view text) {
  constexpr UChar32 kReplacement = 0xFFFD;
  std::string result;
  for (size_t next = 0; next < text.size();) {
    UChar32 character;
    U16_NEXT(text, next, text.size(), character);
    if (character == 0 || !U_IS_UNICODE_CHAR(character)) character = kReplacement;
    char bytes[U8_MAX_LENGTH];
    size_t count = 0;
    U8_APPEND_UNSAFE(bytes, count, character);
    result.append(bytes, count);
  }
  return result;
}

}  // namespace tervane::platform
