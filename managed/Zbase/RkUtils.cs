using System;
using System.IO;
using System.Runtime.InteropServices;
using Tervane.Interop;

namespace Zbase {
  /// <summary>Conversions between managed values and native buffers and containers, which are given by their
  /// addresses. A zero address counts as an empty container that takes nothing.</summary>
  public static class RkUtils {
    private const int BlockSize = 64 * 1024;

    /// <summary>Writes a class id as text: its four bytes, lowest first, and a zero. Returns buf.</summary>
    public static IntPtr mbClassId(uint classId, IntPtr buf) {
      if (buf == IntPtr.Zero) return buf;
      byte[] text = ClassIdText(classId);
      Marshal.Copy(text, 0, buf, text.Length);
      return buf;
    }

    /// <summary>Writes the low bytes of at most bufSize - 1 characters, and a zero. Returns buf.</summary>
    public static IntPtr strToAnsiSz(string str, IntPtr buf, int bufSize) {
      if (buf == IntPtr.Zero || bufSize < 1) return buf;
      byte[] text = Narrowed(str, bufSize);
      Marshal.Copy(text, 0, buf, text.Length);
      return buf;
    }

    /// <summary>Fills bufLen bytes with the text in a Windows code page, padded with zeros. A text that fills
    /// the buffer has no terminator.</summary>
    public static void strToSz(string str, IntPtr sz, int bufLen, int codePageId) {
      if (sz == IntPtr.Zero || bufLen < 1) return;
      var field = new byte[bufLen];
      using (var text = Scratch.Chars()) {
        if (!string.IsNullOrEmpty(str) && Native.tvb_chars_setMultibyteOf(text, str, codePageId))
          Marshal.Copy(Native.tvb_chars_text(text), field, 0, Math.Min(bufLen, Native.tvb_chars_length(text)));
      }
      Marshal.Copy(field, 0, sz, bufLen);
    }

    /// <summary>Writes bytes to a stream, which is created when null, and sets its capacity to their end. False
    /// when that fails, as it does for a stream that already reaches further.</summary>
    public static bool writeBytesToStream(ref MemoryStream ms, IntPtr buf, int nBytes, bool seekToStart) {
      MemoryStream stream = ms ?? (ms = new MemoryStream());
      if (nBytes < 0 || (nBytes > 0 && buf == IntPtr.Zero)) return false;
      return Attempt(() => {
        if (seekToStart) stream.Position = 0;
        stream.Capacity = checked((int)(stream.Position + nBytes));
        var block = new byte[Math.Min(nBytes, BlockSize)];
        for (int done = 0, size; done < nBytes; done += size) {
          size = Math.Min(block.Length, nBytes - done);
          Marshal.Copy(buf + done, block, 0, size);
          stream.Write(block, 0, size);
        }
        return true;
      });
    }

    /// <summary>Replaces the content of a CZbStreamBuffer by the whole stream. False, with the buffer empty, for
    /// a stream that is null or cannot be read.</summary>
    public static bool readBytesFromStream(MemoryStream ms, IntPtr sb) {
      if (sb == IntPtr.Zero) return false;
      Native.tvb_streambuffer_reset(sb);
      if (ms != null && Attempt(() => ms.Length == 0 || Fill(sb, ms))) return true;
      Native.tvb_streambuffer_reset(sb);
      return false;
    }

    /// <summary>Writes a whole CByteStream, which is left rewound, to a stream that is created when null. With
    /// seekToStart it replaces what the stream held.</summary>
    public static bool writeNativeStreamToManaged(IntPtr bs, ref MemoryStream ms, bool seekToStart) {
      MemoryStream stream = ms ?? (ms = new MemoryStream());
      if (seekToStart && !EmptyStream(ref stream)) return false;
      int length = bs == IntPtr.Zero ? 0 : Native.tvb_bytestream_dataLen(bs);
      if (length == 0) return true;
      Native.tvb_bytestream_setCurPos(bs, 0);
      bool written = Attempt(() => {
        stream.Capacity = checked((int)(stream.Position + length));
        var block = new byte[Math.Min(length, BlockSize)];
        for (int size; (size = Native.tvb_bytestream_read(bs, block, block.Length)) > 0;)
          stream.Write(block, 0, size);
        return true;
      });
      Native.tvb_bytestream_setCurPos(bs, 0);
      return written;
    }

    /// <summary>Creates or resizes a, and fills it from a CWszArray.</summary>
    public static void wszArrayToManaged(IntPtr native, ref string[] a) {
      Array.Resize(ref a, native == IntPtr.Zero ? 0 : Native.tvb_strings_length(native));
      for (int i = 0; i < a.Length; i++) a[i] = Marshal.PtrToStringUni(Native.tvb_strings_wszAt(native, i));
    }

    /// <summary>Replaces the content of a CWszArray. A null element becomes an empty text.</summary>
    public static void wszArrayFromManaged(IntPtr native, string[] a) {
      Refill(native, a, Native.tvb_strings_reset, (list, text) => Native.tvb_strings_append(list, text ?? ""));
    }

    /// <summary>Creates or resizes a, and fills it from a CByteBuffer.</summary>
    public static void byteArrayToManaged(IntPtr native, ref byte[] a) {
      Array.Resize(ref a, native == IntPtr.Zero ? 0 : Native.tvb_bytes_dataLen(native));
      if (a.Length > 0) Marshal.Copy(Native.tvb_bytes_data(native), a, 0, a.Length);
    }

    /// <summary>Replaces the content of a CByteBuffer.</summary>
    public static void byteArrayFromManaged(IntPtr native, byte[] a) {
      if (native != IntPtr.Zero) Native.tvb_bytes_set(native, a, a.Length);
    }

    /// <summary>Creates or resizes a, and fills it from a CInt16Array.</summary>
    public static void int16ArrayToManaged(IntPtr native, ref short[] a) {
      Array.Resize(ref a, native == IntPtr.Zero ? 0 : Native.tvb_shorts_length(native));
      if (a.Length > 0) Marshal.Copy(Native.tvb_shorts_arrayPtr(native), a, 0, a.Length);
    }

    /// <summary>Replaces the content of a CInt16Array.</summary>
    public static void int16ArrayFromManaged(IntPtr native, short[] a) {
      Refill(native, a, Native.tvb_shorts_reset, Native.tvb_shorts_append);
    }

    /// <summary>Creates or resizes a, and fills it from a CInt32Array.</summary>
    public static void int32ArrayToManaged(IntPtr native, ref int[] a) {
      Array.Resize(ref a, native == IntPtr.Zero ? 0 : Native.tvb_longs_length(native));
      if (a.Length > 0) Marshal.Copy(Native.tvb_longs_arrayPtr(native), a, 0, a.Length);
    }

    /// <summary>Replaces the content of a CInt32Array.</summary>
    public static void int32ArrayFromManaged(IntPtr native, int[] a) {
      Refill(native, a, Native.tvb_longs_reset, Native.tvb_longs_append);
    }

    /// <summary>Creates or resizes a, and fills it from a CFloatArray.</summary>
    public static void floatArrayToManaged(IntPtr native, ref float[] a) {
      Array.Resize(ref a, native == IntPtr.Zero ? 0 : Native.tvb_floats_length(native));
      if (a.Length > 0) Marshal.Copy(Native.tvb_floats_arrayPtr(native), a, 0, a.Length);
    }

    /// <summary>Replaces the content of a CFloatArray.</summary>
    public static void floatArrayFromManaged(IntPtr native, float[] a) {
      Refill(native, a, Native.tvb_floats_reset, Native.tvb_floats_append);
    }

    /// <summary>Creates or resizes a, and fills it from a CDoubleArray.</summary>
    public static void doubleArrayToManaged(IntPtr native, ref double[] a) {
      Array.Resize(ref a, native == IntPtr.Zero ? 0 : Native.tvb_doubles_length(native));
      if (a.Length > 0) Marshal.Copy(Native.tvb_doubles_arrayPtr(native), a, 0, a.Length);
    }

    /// <summary>Replaces the content of a CDoubleArray.</summary>
    public static void doubleArrayFromManaged(IntPtr native, double[] a) {
      Refill(native, a, Native.tvb_doubles_reset, Native.tvb_doubles_append);
    }

    internal static byte[] ClassIdText(uint classId) {
      return new byte[] { (byte)classId, (byte)(classId >> 8), (byte)(classId >> 16), (byte)(classId >> 24), 0 };
    }

    /// <summary>A terminated text of at most size bytes.</summary>
    internal static byte[] Narrowed(string str, int size) {
      var text = new byte[Math.Min(str == null ? 0 : str.Length, size - 1) + 1];
      for (int i = 0; i < text.Length - 1; i++) text[i] = (byte)str[i];
      return text;
    }

    /// <summary>Empties the stream, or creates it. False for one that is closed or read-only.</summary>
    internal static bool EmptyStream(ref MemoryStream ms) {
      MemoryStream stream = ms ?? (ms = new MemoryStream());
      return Attempt(() => {
        stream.SetLength(0);
        stream.Position = 0;
        return true;
      });
    }

    private static bool Fill(IntPtr sb, MemoryStream ms) {
      int length = checked((int)ms.Length);
      IntPtr bytes = Native.tvb_streambuffer_allocBuf(sb, length);
      if (bytes == IntPtr.Zero) return false;
      ms.Position = 0;
      var block = new byte[Math.Min(length, BlockSize)];
      for (int done = 0, size; done < length; done += size) {
        size = ms.Read(block, 0, Math.Min(block.Length, length - done));
        if (size <= 0) return false;
        Marshal.Copy(block, 0, bytes + done, size);
      }
      return true;
    }

    private static void Refill<T>(IntPtr native, T[] items, Action<IntPtr> reset, Func<IntPtr, T, bool> append) {
      if (native == IntPtr.Zero) return;
      reset(native);
      foreach (T item in items) {
        // Going on would pass a part of the array off as the whole.
        if (!append(native, item)) throw new OutOfMemoryException();
      }
    }

    // Hosts derive their own streams, so any exception is possible.
    private static bool Attempt(Func<bool> streamWork) {
      try {
        return streamWork();
      } catch (Exception) {
        return false;
      }
    }
  }
}
