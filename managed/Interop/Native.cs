using System;
using System.IO;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  /// <summary>The functions of managed/bridge; each Native.*.cs file declares one group of them.</summary>
  /// <remarks>A bool needs MarshalAs(UnmanagedType.I1) and a string CharSet.Unicode. The native library starts
  /// its modules when it is loaded.</remarks>
  internal static partial class Native {
    /// <summary>Relative to the assembly, which has the same file name. Under Mono the assembly's .config file
    /// maps it to the shared object.</summary>
    internal const string Library = @"native\Tervane_x64_2002.dll";

    static Native() {
      if (Environment.OSVersion.Platform != PlatformID.Win32NT) return;
      // Unlike Location, CodeBase still names the installed folder when the host makes shadow copies.
      var codeBase = new Uri(typeof(Native).Assembly.CodeBase);
      // A "#" in a folder's name passes for the start of a fragment.
      string assembly = codeBase.LocalPath + Uri.UnescapeDataString(codeBase.Fragment);
      LoadLibraryW(Path.Combine(Path.GetDirectoryName(assembly), Library));
    }

    [DllImport("kernel32.dll", CharSet = CharSet.Unicode)]
    private static extern IntPtr LoadLibraryW(string path);
  }
}
