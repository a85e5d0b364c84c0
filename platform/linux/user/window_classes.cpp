#include <algorithm>

#include "platform/linux/user/text.h"
#include "platform/linux/user/window.h"

namespace tervane::platform {
namespace {

using ClassList = std::vector<std::shared_ptr<const WindowClass>>;

struct Classes {
  Classes() {
    for (const WCHAR* name : {u"Static", u"Button", u"Edit"})
      add({.lpfnWndProc = DefWindowProcW, .lpszClassName = name});
  }

  ATOM add(const WNDCLASSW& description) {
    auto added = std::make_shared<WindowClass>(WindowClass{description.lpszClassName, description});
    added->description.lpszClassName = added->name.c_str();
    all.push_back(std::move(added));
    return static_cast<ATOM>(kFirstAtom + all.size());
  }

  static constexpr ATOM kFirstAtom = 0xC000;
  ClassList all;
};

bool sameName(std::u16string_view a, std::u16string_view b) {
  const auto folded = [](WCHAR letter) {
    return letter >= u'a' && letter <= u'z' ? letter - u'a' + u'A' : letter;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](WCHAR x, WCHAR y) { return folded(x) == folded(y); });
}

}  // namespace

std::shared_ptr<const WindowClass> findWindowClass(const WCHAR* name) {
  if (isResourceNumber(name)) return nullptr;
  return withoutThrowing(nullptr, [&]() -> std::shared_ptr<const WindowClass> {
    for (const auto& known : processWide<Classes>().all)
      if (sameName(known->name, name)) return known;
    return nullptr;
  });
}

}  // namespace tervane::platform

using namespace tervane::platform;

ATOM RegisterClassW(const WNDCLASSW* description) {
  if (description == nullptr || description->lpfnWndProc == nullptr || description->cbWndExtra < 0) return 0;
  if (isResourceNumber(description->lpszClassName) || findWindowClass(description->lpszClassName)) return 0;
  return withoutThrowing(0, [&] { return processWide<Classes>().add(*description); });
}

BOOL UnregisterClassW(const WCHAR* name, HINSTANCE) {
  const auto found = findWindowClass(name);
  if (!found || Windows::findIf([&](const Window& window) { return window.windowClass == found; }))
    return FALSE;
  std::erase(processWide<Classes>().all, found);
  return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, const WCHAR* name, WNDCLASSW* description) {
  const auto found = findWindowClass(name);
  if (!found || description == nullptr) return FALSE;
  *description = found->description;
  return TRUE;
}

int GetClassNameW(HWND handle, WCHAR* buffer, int size) {
  return withWindow(handle, 0,
                    [&](Window& window) { return copyOut(window.windowClass->name, buffer, size); });
}

ULONG_PTR GetClassLongPtrW(HWND handle, int index) {
  return withWindow(handle, 0, [&](Window& window) {
    return index == GCLP_WNDPROC ? reinterpret_cast<ULONG_PTR>(window.windowClass->description.lpfnWndProc)
                                 : 0;
  });
}
