using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/database_holders.cpp.
  internal static partial class Native {
    [DllImport(Library)]
    internal static extern IntPtr tvb_rec_new();
    [DllImport(Library)]
    internal static extern void tvb_rec_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_rec_reset(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_rec_dataOk(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_rec_isEqualTo(IntPtr self, IntPtr other);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_rec_copyFrom(IntPtr self, IntPtr other);
    [DllImport(Library)]
    internal static extern IntPtr tvb_attinfo_new();
    [DllImport(Library)]
    internal static extern void tvb_attinfo_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_attinfo_reset(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_attinfo_nmbOfAttributes(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_attinfo_getAttIdAt(IntPtr self, int i, ref short attId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_attinfo_getAttInfoAt(IntPtr self, int i, ref short attId, ref short type, ref
        short itemSize, ref int nItems);
  }
}
