using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Laid out as in managed/bridge/records.h.

  [StructLayout(LayoutKind.Sequential)]
  internal struct PenRecord {
    internal int Style, Width;
    internal short Red, Green, Blue;
  }

  [StructLayout(LayoutKind.Sequential)]
  internal struct MaterialRecord {
    internal int Id;
    internal short Red, Green, Blue, Shininess, Transparency;
  }
}
