/*
 * Holds the process-wide settings, registers the window class and starts and stops GDI+. Attaching
 * the library just notes the instance and initialises the geometry; GDI+ and the class wait until
 * they are needed or the host asks for them. The flags in `state` make repeated calls harmless to
 * the order: the class is settled once on demand, while the host may register it again under
 * another name.
 */
#include "view/scene/module.h"

#include <optional>
#include <utility>

#include "foundation/memory/guard.h"
#include "platform/gdiplus.h"
#include "platform/kernel.h"
#include "platform/library_entry.h"
#include "platform/user.h"
#include "tervane/geometry/module.h"
#include "tervane/view/control.h"
#include "view/input/tooltip.h"

namespace tervane::view {
namespace {

constexpr int kClassNameSize = 100;
constexpr size_t kLongestEnvironmentName = 90;
constexpr WideChar kClassNameVariable[] = WIDE("ZDRAW_WNDCLASSNAME");

enum ClassMode { kCurrentName = 0, kGivenName = 1 };

struct Module {
  HINSTANCE instance = nullptr;
  uint16_t warningMode = 0;
  zd_warning_callback_fnc warningCallback = nullptr;
  WideChar wndClassName[kClassNameSize] = WIDE("ZDRAW_WND");

  bool isInitialised = false;
  bool isClassSettled = false;  ///< by a first registration or by the host: none follows on demand
  bool isClassRegistered = false;
  std::optional<ULONG_PTR> gdiplusToken;
};

constinit Module state;
constinit bool isAttached = false;

void takeClassNameFromEnvironment() {
  // The first call returns the size with the terminator, or 0 if the variable is not set. Reading
  // through c_str() below drops the terminator again.
  WideString value(GetEnvironmentVariableW(kClassNameVariable, nullptr, 0), WideChar{});
  if (value.empty()) return;
  GetEnvironmentVariableW(kClassNameVariable, value.data(), static_cast<DWORD>(value.size()));
  const WideView name = viewOfAtMost(value.c_str(), kLongestEnvironmentName);
  if (!name.empty()) copyTerminated(state.wndClassName, kClassNameSize, name);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return zd_wndproc_func(window, message, wParam, lParam);
}

void registerWindowClasses() {
  // Comes before the name is used below. A name found in the environment replaces one that the
  // host has given.
  guarded(takeClassNameFromEnvironment);
  WNDCLASSW windowClass{};
  // CS_DBLCLKS is needed to receive double clicks, and CS_GLOBALCLASS lets other modules of the
  // process create windows of this class.
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.cbWndExtra = sizeof(zd_handle_type*);
  windowClass.hInstance = state.instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Windows takes a system colour in place of a brush if 1 is added to its index.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
  windowClass.lpszClassName = state.wndClassName;
  RegisterClassW(&windowClass);
  registerTooltipClass(state.instance);
  state.isClassRegistered = true;
}

void unregisterWindowClass() {
  // Needs the name and instance used for the registration, so neither may change while the class
  // is registered. Clearing the flag makes a second call do nothing.
  if (std::exchange(state.isClassRegistered, false)) UnregisterClassW(state.wndClassName, state.instance);
}

}  // namespace

HINSTANCE moduleInstance() { return state.instance; }

const WideChar* windowClassName() { return state.wndClassName; }

void startGdiplus() {
  if (state.gdiplusToken) return;
  const Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  // The token is kept only on success, so a later call tries again after a failure.
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) state.gdiplusToken = token;
}

void ensureWindowClass() {
  // The flag is set before the work, so a nested call returns at once.
  if (std::exchange(state.isClassSettled, true)) return;
  startGdiplus();
  registerWindowClasses();
}

void reportWarning(const char* message) {
  // The host's callback takes precedence over the message box. With neither of them set, the
  // warning is dropped.
  if (state.warningCallback != nullptr) {
    state.warningCallback(message);
  } else if (state.warningMode != 0) {
    MessageBoxA(nullptr, message, "Zdraw", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  }
}

}  // namespace tervane::view

using namespace tervane;
using namespace tervane::view;

void tervane::onLibraryAttach(HINSTANCE instance) {
  if (std::exchange(isAttached, true)) return;
  Gm::initZgeomModule();
  zd_init_module(instance);
}

// GDI+ must not be shut down while the loader's lock is held.
void tervane::onLibraryDetach() { unregisterWindowClass(); }

void zd_init_module(HINSTANCE instance) {
  // The first instance stays, since the class is registered and unregistered under it.
  if (!std::exchange(state.isInitialised, true)) state.instance = instance;
}

void zdraw_init() {
  startGdiplus();
  ensureWindowClass();
}

void zdraw_init_wndclass(int mode, const WideChar* name) {
  startGdiplus();
  // Must precede the change of name, or the old class could no longer be found by its name.
  unregisterWindowClass();
  if (mode == kGivenName && !viewOf(name).empty()) copyTerminated(state.wndClassName, kClassNameSize, name);
  if (mode == kCurrentName || mode == kGivenName) registerWindowClasses();
  // Holds for any other mode too: then no class is registered here, and none will be on demand.
  state.isClassSettled = true;
}

void zdraw_get_wndclass_name(WideChar* buffer, int size) {
  ensureWindowClass();
  const WideView name = state.wndClassName;
  // A name that does not fit with its terminator gives an empty text instead of a shortened one:
  // "ZDRAW_WND" has 9 characters and needs a size of 10.
  copyTerminated(buffer, size, std::ssize(name) < size ? name : name.substr(0, 0));
}

void zdraw_close() {
  // Taking the token out first ensures that one start is matched by one shutdown, however often
  // this is called.
  if (const auto token = std::exchange(state.gdiplusToken, std::nullopt)) Gdiplus::GdiplusShutdown(*token);
  unregisterWindowClass();
}

void zd_close_module() { zdraw_close(); }

int zd_register_wndclasses() {
  ensureWindowClass();
  return 0;
}

void zd_unregister_wndclasses() {}

void zd_set_warning_callback_fnc(zd_warning_callback_fnc callback) { state.warningCallback = callback; }

void zd_warningmode_set(int16_t mode) { state.warningMode = static_cast<uint16_t>(mode); }
