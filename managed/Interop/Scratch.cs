using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  /// <summary>A native container that lives for one using statement.</summary>
  internal sealed class Scratch : NativeHandle {
    /// <exception cref="OutOfMemoryException">The container could not be made.</exception>
    internal Scratch(IntPtr native, Action<IntPtr> delete) : base(native, delete) {
      if (IsInvalid) throw new OutOfMemoryException();
    }

    public static implicit operator IntPtr(Scratch scratch) { return scratch.handle; }

    /// <summary>The content of a container made by <see cref="Wsz"/>.</summary>
    internal string Text { get { return Marshal.PtrToStringUni(Native.tvb_wsz_wsz(handle)); } }

    internal static Scratch Wsz() { return new Scratch(Native.tvb_wsz_new(), Native.tvb_wsz_delete); }
    internal static Scratch Chars() { return new Scratch(Native.tvb_chars_new(), Native.tvb_chars_delete); }
    internal static Scratch Strings() { return new Scratch(Native.tvb_strings_new(), Native.tvb_strings_delete); }
    internal static Scratch Bytes() { return new Scratch(Native.tvb_bytes_new(), Native.tvb_bytes_delete); }
    internal static Scratch Shorts() { return new Scratch(Native.tvb_shorts_new(), Native.tvb_shorts_delete); }
    internal static Scratch Longs() { return new Scratch(Native.tvb_longs_new(), Native.tvb_longs_delete); }
    internal static Scratch Floats() { return new Scratch(Native.tvb_floats_new(), Native.tvb_floats_delete); }
    internal static Scratch Doubles() { return new Scratch(Native.tvb_doubles_new(), Native.tvb_doubles_delete); }

    internal static Scratch ByteStream() {
      return new Scratch(Native.tvb_bytestream_new(), Native.tvb_bytestream_delete);
    }

    internal static Scratch StreamBuffer() {
      return new Scratch(Native.tvb_streambuffer_new(), Native.tvb_streambuffer_delete);
    }
  }
}
