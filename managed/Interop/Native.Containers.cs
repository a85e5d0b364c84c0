using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/containers.cpp.
  internal static partial class Native {
    [DllImport(Library)]
    internal static extern IntPtr tvb_wsz_new();
    [DllImport(Library)]
    internal static extern void tvb_wsz_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_wsz_wsz(IntPtr self);

    [DllImport(Library)]
    internal static extern IntPtr tvb_chars_new();
    [DllImport(Library)]
    internal static extern void tvb_chars_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_chars_text(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_chars_length(IntPtr self);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_chars_setMultibyteOf(IntPtr self, string text, int codePage);

    [DllImport(Library)]
    internal static extern IntPtr tvb_strings_new();
    [DllImport(Library)]
    internal static extern void tvb_strings_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_strings_reset(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_strings_length(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_strings_wszAt(IntPtr self, int index);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_strings_append(IntPtr self, string text);

    [DllImport(Library)]
    internal static extern IntPtr tvb_bytestream_new();
    [DllImport(Library)]
    internal static extern void tvb_bytestream_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_bytestream_dataLen(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_bytestream_setCurPos(IntPtr self, int position);
    [DllImport(Library)]
    internal static extern int tvb_bytestream_read(IntPtr self, [Out] byte[] block, int size);

    [DllImport(Library)]
    internal static extern IntPtr tvb_streambuffer_new();
    [DllImport(Library)]
    internal static extern void tvb_streambuffer_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_streambuffer_reset(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_streambuffer_length(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_streambuffer_data(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_streambuffer_allocBuf(IntPtr self, int size);

    [DllImport(Library)]
    internal static extern IntPtr tvb_bytes_new();
    [DllImport(Library)]
    internal static extern void tvb_bytes_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_bytes_reset(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_bytes_dataLen(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_bytes_data(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_bytes_set(IntPtr self, byte[] bytes, int size);

    [DllImport(Library)]
    internal static extern IntPtr tvb_shorts_new();
    [DllImport(Library)]
    internal static extern void tvb_shorts_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_shorts_reset(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_shorts_length(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_shorts_arrayPtr(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_shorts_append(IntPtr self, short value);

    [DllImport(Library)]
    internal static extern IntPtr tvb_longs_new();
    [DllImport(Library)]
    internal static extern void tvb_longs_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_longs_reset(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_longs_length(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_longs_arrayPtr(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_longs_append(IntPtr self, int value);

    [DllImport(Library)]
    internal static extern IntPtr tvb_floats_new();
    [DllImport(Library)]
    internal static extern void tvb_floats_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_floats_reset(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_floats_length(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_floats_arrayPtr(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_floats_append(IntPtr self, float value);

    [DllImport(Library)]
    internal static extern IntPtr tvb_doubles_new();
    [DllImport(Library)]
    internal static extern void tvb_doubles_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_doubles_reset(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_doubles_length(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_doubles_arrayPtr(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_doubles_append(IntPtr self, double value);
  }
}
