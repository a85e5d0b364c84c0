#include "platform/linux/kernel/code_pages.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/linux/kernel/errors.h"

using tervane::platform::failWith;

namespace {

constexpr UINT kWestern = 1252;
constexpr UINT kIso8859Base = 28590;
constexpr UINT kIso8859Parts = 15;
constexpr char16_t kReplacementCharacter = 0xFFFD;

// These agree with ASCII throughout. ICU's tables of the DOS pages and of 932 do not: they exchange three
// control characters.
constexpr UINT kWindowsPages[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258, 874, 936, 949, 950};

bool isIso8859(UINT page) { return page > kIso8859Base && page <= kIso8859Base + kIso8859Parts; }

bool isKnown(UINT page) {
  return page == CP_UTF8 || std::ranges::find(kWindowsPages, page) != std::end(kWindowsPages) ||
         isIso8859(page);
}

/// Whether the text is the same row of numbers in the code page as in Unicode. Most texts are.
template <class Char>
bool mapsToItself(std::basic_string_view<Char> text, UINT page) {
  return std::ranges::all_of(text, [page](std::make_unsigned_t<Char> code) {
    return code < 0x80 || (page == kWestern && code >= 0xA0 && code >> 8 == 0);
  });
}

/// The ASCII letter under the accents of a letter, else a question mark. Only letters qualify: the sign for
/// "not equal" must not become "=".
char likenessOf(UChar32 character) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* decomposer = unorm2_getNFDInstance(&status);
  UChar parts[8] = {};
  const int32_t count = unorm2_getDecomposition(decomposer, character, parts, std::size(parts), &status);
  return count > 0 && parts[0] < 0x80 && u_isalpha(parts[0]) ? static_cast<char>(parts[0]) : '?';
}

void writeLikeness(const void*, UConverterFromUnicodeArgs* output, const UChar*, int32_t units,
                   UChar32 character, UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;
  *status = U_ZERO_ERROR;
  // Windows goes unit by unit, so a surrogate pair gives two question marks.
  const char likeness[] = {likenessOf(character), '?'};
  ucnv_cbFromUWriteBytes(output, likeness, std::min(units, 2), 0, status);
}

void writeReplacement(const void*, UConverterToUnicodeArgs* output, const char*, int32_t,
                      UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;
  *status = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(output, &kReplacementCharacter, 1, 0, status);
}

using Converter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

// Opening is cheap, since ICU keeps the tables that it has loaded.
Converter openConverter(UINT page, UErrorCode& status) {
  char name[24] = {};
  const std::string_view family = isIso8859(page) ? "ISO-8859-" : "windows-";
  std::to_chars(std::ranges::copy(family, name).out, std::end(name),
                isIso8859(page) ? page - kIso8859Base : page);
  Converter converter(ucnv_open(name, &status), ucnv_close);
  ucnv_setFromUCallBack(converter.get(), writeLikeness, nullptr, nullptr, nullptr, &status);
  ucnv_setToUCallBack(converter.get(), writeReplacement, nullptr, nullptr, nullptr, &status);
  return converter;
}

// Both write what fits and return the size of the whole result.

int32_t convertByIcu(UINT page, std::string_view text, WCHAR* out, int capacity, UErrorCode& status) {
  const auto length = static_cast<int32_t>(text.size());
  if (page != CP_UTF8)
    return ucnv_toUChars(openConverter(page, status).get(), out, capacity, text.data(), length, &status);
  int32_t size = 0;
  u_strFromUTF8WithSub(out, capacity, &size, text.data(), length, kReplacementCharacter, nullptr, &status);
  return size;
}

int32_t convertByIcu(UINT page, std::u16string_view text, char* out, int capacity, UErrorCode& status) {
  const auto length = static_cast<int32_t>(text.size());
  if (page != CP_UTF8)
    return ucnv_fromUChars(openConverter(page, status).get(), out, capacity, text.data(), length, &status);
  int32_t size = 0;
  u_strToUTF8WithSub(out, capacity, &size, text.data(), length, kReplacementCharacter, nullptr, &status);
  return size;
}

template <class From, class To>
int convert(UINT page, const From* start, int length, To* out, int capacity) {
  if (page == CP_ACP) page = kWestern;
  if (!isKnown(page) || start == nullptr || length == 0 || capacity < 0 || (out == nullptr && capacity > 0))
    return failWith(ERROR_INVALID_PARAMETER);
  const std::basic_string_view<From> text(start,
                                          length > 0 ? length : std::char_traits<From>::length(start) + 1);

  auto size = static_cast<int32_t>(text.size());
  if (mapsToItself(text, page)) {
    std::transform(start, start + std::min(size, capacity), out,
                   [](std::make_unsigned_t<From> code) { return static_cast<To>(code); });
  } else {
    UErrorCode status = U_ZERO_ERROR;
    size = convertByIcu(page, text, out, capacity, status);
    if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) return failWith(ERROR_INVALID_PARAMETER);
  }
  return capacity == 0 || size <= capacity ? size : failWith(ERROR_INSUFFICIENT_BUFFER);
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, const char* text, int length, WCHAR* out, int capacity) {
  return convert(codePage, text, length, out, capacity);
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* text, int length, char* out, int capacity,
                        std::nullptr_t, std::nullptr_t) {
  return convert(codePage, text, length, out, capacity);
}
