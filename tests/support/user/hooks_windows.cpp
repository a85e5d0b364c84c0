#include <cstring>
#include <utility>
#include <vector>

#include "tests/support/user/hooks.h"

namespace tervane::test {
namespace {

/// Redirects imported functions, by name, until it is destroyed.
class Redirections {
 public:
  ~Redirections() {
    for (const auto& [slot, original] : replaced_) overwrite(slot, original);
  }

  template <class Function>
  void add(const char* name, Function* replacement) {
    for (const HMODULE module : {GetModuleHandleW(nullptr), GetModuleHandleW(L"Tervane_x64_2002.dll")})
      if (ULONG_PTR* slot = module != nullptr ? findImport(module, name) : nullptr)
        replaced_.emplace_back(slot, overwrite(slot, reinterpret_cast<ULONG_PTR>(replacement)));
  }

 private:
  template <class T>
  static T* at(HMODULE module, ULONG_PTR offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
  }

  static ULONG_PTR* findImport(HMODULE module, const char* name) {
    const auto* headers = at<IMAGE_NT_HEADERS>(module, at<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* library = at<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name != 0; ++library) {
      auto* slot = at<ULONG_PTR>(module, library->FirstThunk);
      for (const auto* entry = at<ULONG_PTR>(module, library->OriginalFirstThunk); *entry != 0;
           ++entry, ++slot)
        if (!IMAGE_SNAP_BY_ORDINAL(*entry) && std::strcmp(at<char>(module, *entry + sizeof(WORD)), name) == 0)
          return slot;
    }
    return nullptr;
  }

  static ULONG_PTR overwrite(ULONG_PTR* slot, ULONG_PTR value) {
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    const ULONG_PTR previous = std::exchange(*slot, value);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return previous;
  }

  std::vector<std::pair<ULONG_PTR*, ULONG_PTR>> replaced_;
};

int (*showBox)(const WCHAR*, const WCHAR*, UINT);
UINT (*chooseItem)(HMENU, int, int);
POINT cursorPosition;
BYTE keyStates[256];
DWORD ticks;

int WINAPI wideBox(HWND, const WCHAR* text, const WCHAR* caption, UINT type) {
  return showBox(text != nullptr ? text : L"", caption != nullptr ? caption : L"Error", type);
}

int WINAPI narrowBox(HWND, const char* text, const char* caption, UINT type) {
  WCHAR wideText[4096] = L"";
  WCHAR wideCaption[256] = L"Error";
  if (text != nullptr) MultiByteToWideChar(CP_ACP, 0, text, -1, wideText, std::size(wideText) - 1);
  if (caption != nullptr)
    MultiByteToWideChar(CP_ACP, 0, caption, -1, wideCaption, std::size(wideCaption) - 1);
  return showBox(wideText, wideCaption, type);
}

BOOL WINAPI trackMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  const UINT id = chooseItem(menu, x, y);
  const UINT chosen = (GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0 ? id : 0;
  if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(chosen);
  return chosen == 0 || PostMessageW(owner, WM_COMMAND, chosen, 0);
}

}  // namespace

Hook hookMessageBoxes(int (*show)(const WCHAR*, const WCHAR*, UINT)) {
  showBox = show;
  auto hook = std::make_shared<Redirections>();
  hook->add("MessageBoxW", wideBox);
  hook->add("MessageBoxA", narrowBox);
  return hook;
}

Hook hookPopupMenus(UINT (*choose)(HMENU, int, int)) {
  chooseItem = choose;
  auto hook = std::make_shared<Redirections>();
  hook->add("TrackPopupMenu", trackMenu);
  return hook;
}

Hook detachInputDevices() {
  auto hook = std::make_shared<Redirections>();
  hook->add(
      "GetCursorPos", +[](POINT* position) { return *position = cursorPosition, TRUE; });
  hook->add(
      "SetCursorPos", +[](int x, int y) {
        return cursorPosition = {x, y}, TRUE;
      });
  hook->add(
      "GetKeyState", +[](int key) { return static_cast<SHORT>(static_cast<int8_t>(keyStates[key & 0xFF])); });
  hook->add(
      "GetKeyboardState",
      +[](BYTE* states) { return std::memcpy(states, keyStates, sizeof keyStates), TRUE; });
  hook->add(
      "SetKeyboardState",
      +[](BYTE* states) { return std::memcpy(keyStates, states, sizeof keyStates), TRUE; });
  return hook;
}

Hook stopClock() {
  ticks = GetTickCount();
  auto hook = std::make_shared<Redirections>();
  hook->add(
      "GetTickCount", +[] { return ticks; });
  hook->add(
      "Sleep", +[](DWORD milliseconds) { ticks += milliseconds; });
  return hook;
}

int liveHandleCount() {
  return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) +
                          GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
}

}  // namespace tervane::test
