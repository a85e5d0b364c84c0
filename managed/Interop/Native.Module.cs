using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // The view module's functions are flat already and need no bridge.
  internal static partial class Native {
    [DllImport(Library)]
    internal static extern void zdraw_init();
    [DllImport(Library, CharSet = CharSet.Unicode)]
    internal static extern void zdraw_init_wndclass(int mode, string name);
    [DllImport(Library, CharSet = CharSet.Unicode)]
    internal static extern void zdraw_get_wndclass_name([In, Out] char[] buffer, int size);
    [DllImport(Library)]
    internal static extern void zdraw_close();

    /// <summary>What stands before the first zero of a buffer.</summary>
    internal static string TextOf(char[] buffer) { return new string(buffer).Split('\0')[0]; }
  }
}
