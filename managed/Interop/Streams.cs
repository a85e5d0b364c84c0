using System;
using System.IO;
using Zbase;

namespace Tervane.Interop {
  /// <summary>How results reach a host's streams.</summary>
  internal static class Streams {
    /// <summary>Writes at least one byte into an emptied stream, and rewinds it.</summary>
    internal static bool Fill(MemoryStream stream, IntPtr bytes, int count) {
      return count > 0 && RkUtils.writeBytesToStream(ref stream, bytes, count, true) && Rewind(stream);
    }

    internal static bool Rewind(MemoryStream stream) { return stream.Seek(0, SeekOrigin.Begin) == 0; }
  }
}
