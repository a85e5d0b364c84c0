#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/linux/kernel/kernel.h"
#include "platform/linux/user/test_hooks.h"
#include "platform/linux/user/text.h"
#include "platform/linux/user/user.h"
#include "platform/linux/without_throwing.h"

using namespace tervane::platform;

namespace {

std::atomic<tervane_message_box_hook> boxHook;

}  // namespace

void tervane_set_message_box_hook(tervane_message_box_hook hook) { boxHook = hook; }

int MessageBoxW(HWND, const WCHAR* text, const WCHAR* caption, UINT type) {
  if (text == nullptr) text = u"";
  if (caption == nullptr) caption = u"Error";
  if (const tervane_message_box_hook hook = boxHook) return hook(text, caption, type);
  return withoutThrowing(0, [&] {
    std::fprintf(stderr, "[%s] %s\n", printableUtf8(caption).c_str(), printableUtf8(text).c_str());
    return IDOK;
  });
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  // Boxes report exhausted memory, so they must get by without any; a longer text is cut.
  constexpr size_t kMaxLength = 4096;
  WCHAR wideText[kMaxLength + 1];
  WCHAR wideCaption[kMaxLength + 1];
  const auto widen = [&](const char* narrow, WCHAR* wide) -> const WCHAR* {
    if (narrow == nullptr) return nullptr;
    const auto length = static_cast<int>(strnlen(narrow, kMaxLength));
    wide[MultiByteToWideChar(CP_ACP, 0, narrow, length, wide, kMaxLength)] = 0;
    return wide;
  };
  return MessageBoxW(owner, widen(text, wideText), widen(caption, wideCaption), type);
}
