using System;

namespace Tervane.Interop {
  internal static class Arrays {
    /// <summary>Resizes a host's array and fills it. Null items are a failure, which empties it.</summary>
    internal static bool Give<T>(T[] items, ref T[] array) {
      Array.Resize(ref array, items == null ? 0 : items.Length);
      if (items != null) items.CopyTo(array, 0);
      return items != null;
    }
  }
}
