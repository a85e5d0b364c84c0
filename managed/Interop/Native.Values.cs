using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/database_values.cpp.
  internal static partial class Native {
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getByte(IntPtr self, short attId, ref byte value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setByte(IntPtr self, short attId, byte value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getByteArray(IntPtr self, short attId, IntPtr items);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setByteArray(IntPtr self, short attId, byte[] items, int count);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getShort(IntPtr self, short attId, ref short value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setShort(IntPtr self, short attId, short value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getShortArray(IntPtr self, short attId, IntPtr items);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setShortArray(IntPtr self, short attId, short[] items, int count);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getLong(IntPtr self, short attId, ref int value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setLong(IntPtr self, short attId, int value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getLongArray(IntPtr self, short attId, IntPtr items);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setLongArray(IntPtr self, short attId, int[] items, int count);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getFloat(IntPtr self, short attId, ref float value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setFloat(IntPtr self, short attId, float value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getFloatArray(IntPtr self, short attId, IntPtr items);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setFloatArray(IntPtr self, short attId, float[] items, int count);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getDouble(IntPtr self, short attId, ref double value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setDouble(IntPtr self, short attId, double value);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getDoubleArray(IntPtr self, short attId, IntPtr items);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setDoubleArray(IntPtr self, short attId, double[] items, int count);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getWsz(IntPtr self, short attId, IntPtr text);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setWsz(IntPtr self, short attId, string str);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getWszArray(IntPtr self, short attId, IntPtr lines, int lineLength);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setWszArray(IntPtr self, short attId, IntPtr lines);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getNmbOfAttItems(IntPtr self, short attId, ref int nItems);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getAttributeInfo(IntPtr self, IntPtr info);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_removeAttribute(IntPtr self, short attId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_removeAllAttributes(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getBinary(IntPtr self, short attId, IntPtr bytes);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getBinaryArray(IntPtr self, short attId, IntPtr bytes, ref int count);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setBinaryArray(IntPtr self, short attId, byte[] bytes, int count, short
        itemSize);
    [DllImport(Library)]
    internal static extern short tvb_zb_itemSize(IntPtr self, short attId);
  }
}
