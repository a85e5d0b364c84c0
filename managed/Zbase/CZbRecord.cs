using System;
using Tervane.Interop;

namespace Zbase {
  /// <summary>A copy of one record, or none. A disposed object answers every call with false.</summary>
  public class CZbRecord : IDisposable {
    private readonly NativeHandle m_r = new NativeHandle(Native.tvb_rec_new(), Native.tvb_rec_delete);

    /// <summary>Drops the record.</summary>
    public void reset() {
      using (var self = new Lease(m_r))
        if (self.Ok) Native.tvb_rec_reset(self);
    }

    /// <summary>Whether it holds a record.</summary>
    public bool dataOk() {
      using (var self = new Lease(m_r)) return self.Ok && Native.tvb_rec_dataOk(self);
    }

    /// <summary>Whether both hold records with the same id and values; false for null.</summary>
    public bool isEqualTo(CZbRecord rec) {
      using (Lease self = new Lease(m_r), other = LeaseOf(rec))
        return self.Ok && other.Ok && Native.tvb_rec_isEqualTo(self, other);
    }

    /// <summary>True when a record is held afterwards. Null changes nothing and gives false.</summary>
    public bool copyFrom(CZbRecord rec) {
      using (Lease self = new Lease(m_r), other = LeaseOf(rec))
        return self.Ok && other.Ok && Native.tvb_rec_copyFrom(self, other);
    }

    /// <summary>The address of the native CZbRec, which stays this object's; zero after disposal.</summary>
    public IntPtr nativeRec() { return m_r.Pointer; }

    /// <summary>Frees the record. Disposing twice is harmless.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>An object that is never disposed is released when it is collected.</summary>
    protected virtual void Dispose(bool disposing) {
      if (disposing) m_r.Dispose();
    }

    internal static Lease LeaseOf(CZbRecord rec) { return new Lease(rec == null ? null : rec.m_r); }
  }
}
