#include "platform/library_entry.h"
#include "platform/windows/base.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) tervane::onLibraryAttach(instance);
  if (reason == DLL_PROCESS_DETACH) tervane::onLibraryDetach();
  return TRUE;
}
