using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  /// <summary>Owns a native object, which it deletes when it is disposed or finalised and no
  /// <see cref="Lease"/> is left.</summary>
  internal class NativeHandle : SafeHandle {
    private readonly Action<IntPtr> delete;

    internal NativeHandle(IntPtr native, Action<IntPtr> delete) : base(IntPtr.Zero, true) {
      this.delete = delete;
      SetHandle(native);
    }

    public override bool IsInvalid { get { return handle == IntPtr.Zero; } }

    /// <summary>For handing to a host; zero after disposal. Calls go through a lease instead.</summary>
    internal IntPtr Pointer { get { return IsClosed ? IntPtr.Zero : handle; } }

    protected override bool ReleaseHandle() {
      delete(handle);
      return true;
    }
  }

  /// <summary>Keeps a native object alive during a call, whatever the collector or another thread does:
  /// <c>using (var self = new Lease(handle)) return self.Ok &amp;&amp; Native.tvb_member(self);</c></summary>
  internal struct Lease : IDisposable {
    private readonly NativeHandle held;

    /// <summary>A null, empty or disposed handle gives a lease that is not <see cref="Ok"/>.</summary>
    internal Lease(NativeHandle handle) {
      held = null;
      if (handle == null || handle.IsInvalid || handle.IsClosed) return;
      bool added = false;
      try {
        handle.DangerousAddRef(ref added);
      } catch (ObjectDisposedException) {
        // Another thread disposed of it just now.
      }
      if (added) held = handle;
    }

    internal bool Ok { get { return held != null; } }

    public static implicit operator IntPtr(Lease lease) {
      return lease.Ok ? lease.held.DangerousGetHandle() : IntPtr.Zero;
    }

    public void Dispose() {
      if (Ok) held.DangerousRelease();
    }
  }
}
