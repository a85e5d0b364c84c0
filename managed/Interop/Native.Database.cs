using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/database.cpp.
  internal static partial class Native {
    [DllImport(Library)]
    internal static extern IntPtr tvb_zb_new();
    [DllImport(Library)]
    internal static extern void tvb_zb_delete(IntPtr self);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_openDatabase(IntPtr self, string ddzPath, string dbPath,
        [MarshalAs(UnmanagedType.I1)] bool create);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_closeDatabase(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_createFile(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_isFileOpen(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_lockForRead(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_lockForUpdate(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_endLock(IntPtr self);
    [DllImport(Library)]
    internal static extern short tvb_zb_ZbaseVersionNmb(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getNmbOfRecs(IntPtr self, ref int nRecs);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getUpdateVersionId(IntPtr self, ref int verId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setUpdateVersionId(IntPtr self, int verId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getDdzUpdateVersionId(IntPtr self, ref int verId);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getFileName(IntPtr self, [In, Out] char[] buffer, int bufferBytes);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_mergeUserDataInfo(IntPtr self, IntPtr other);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_copyAllDataFrom(IntPtr self, IntPtr other);
    [DllImport(Library)]
    internal static extern int tvb_zb_charsetId(IntPtr self, short attId);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_readStreamFile(IntPtr self, string fileName);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_writeStreamFile(IntPtr self, string fileName);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_readStreamBuffer(IntPtr self, IntPtr buffer);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_writeStreamBuffer(IntPtr self, IntPtr buffer);
    [DllImport(Library)]
    internal static extern short tvb_zb_getLastError(IntPtr self);
    [DllImport(Library)]
    internal static extern short tvb_zb_getLastErrorText(IntPtr self, IntPtr text);
  }
}
