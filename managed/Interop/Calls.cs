using System;

namespace Tervane.Interop {
  /// <summary>Calls under a <see cref="Lease"/>. Without a native object nothing is called, and the result is
  /// false, 0 or null.</summary>
  internal static class Calls {
    internal static T Call<T>(this NativeHandle handle, Func<IntPtr, T> member) {
      using (var self = new Lease(handle)) return self.Ok ? member(self) : default(T);
    }

    internal static void Run(this NativeHandle handle, Action<IntPtr> member) {
      using (var self = new Lease(handle)) {
        if (self.Ok) member(self);
      }
    }

    /// <summary>Null if memory runs out.</summary>
    internal static T WithinMemory<T>(Func<T> make) where T : class {
      try {
        return make();
      } catch (OutOfMemoryException) {
        return null;
      }
    }
  }
}
