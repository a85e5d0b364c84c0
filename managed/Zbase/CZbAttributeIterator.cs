using System;
using Tervane.Interop;

namespace Zbase {
  /// <summary>The attributes of a record, filled by <see cref="CZbaseFile.getAttributeIterator"/>. A disposed
  /// object is empty.</summary>
  public class CZbAttributeIterator : IDisposable {
    private readonly NativeHandle m_ai = new NativeHandle(Native.tvb_attinfo_new(), Native.tvb_attinfo_delete);

    /// <summary>Empties the list.</summary>
    public void reset() {
      using (var self = new Lease(m_ai))
        if (self.Ok) Native.tvb_attinfo_reset(self);
    }

    /// <summary>The length of the list.</summary>
    public int nmbOfAttributes() {
      using (var self = new Lease(m_ai)) return self.Ok ? Native.tvb_attinfo_nmbOfAttributes(self) : 0;
    }

    /// <summary>False, with 0, outside the list.</summary>
    public bool getAttIdAt(int i, ref short attId) {
      attId = 0;
      using (var self = new Lease(m_ai)) return self.Ok && Native.tvb_attinfo_getAttIdAt(self, i, ref attId);
    }

    /// <summary>False, with zeros, outside the list. A user type is given as its base type, or as
    /// ty_binary.</summary>
    public bool getAttInfoAt(int i, ref short attId, ref zbDatatypeId typeId, ref short itemSizeInBytes,
                             ref int nItems) {
      short type = attId = itemSizeInBytes = 0;
      nItems = 0;
      using (var self = new Lease(m_ai)) {
        bool found = self.Ok &&
                     Native.tvb_attinfo_getAttInfoAt(self, i, ref attId, ref type, ref itemSizeInBytes, ref nItems);
        typeId = (zbDatatypeId)type;
        return found;
      }
    }

    /// <summary>The address of the native CZbAttributeInfo, which stays this object's; zero after
    /// disposal.</summary>
    public IntPtr nativeInfo() { return m_ai.Pointer; }

    /// <summary>Frees the list. Disposing twice is harmless.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>An object that is never disposed is released when it is collected.</summary>
    protected virtual void Dispose(bool disposing) {
      if (disposing) m_ai.Dispose();
    }

    internal Lease Borrow() { return new Lease(m_ai); }
  }
}
