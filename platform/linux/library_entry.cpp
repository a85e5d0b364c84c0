/*
 * A static object attaches the library in its constructor and detaches it in its destructor.
 */
#include "platform/library_entry.h"

#include "platform/kernel.h"

namespace tervane {
namespace {

struct LibraryLifetime {
  LibraryLifetime() { onLibraryAttach(GetModuleHandleW(nullptr)); }
  ~LibraryLifetime() { onLibraryDetach(); }
};

const LibraryLifetime lifetime;

}  // namespace
}  // namespace tervane
