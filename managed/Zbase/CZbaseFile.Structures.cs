using System;
using System.Runtime.InteropServices;
using Tervane.Interop;

namespace Zbase {
  // Structures as the bytes of a value, in their marshalled layout.
  public partial class CZbaseFile {
    private const short DictionaryItemSize = 0;

    /// <summary>The structure in the first bytes of a value; null when there are too few.</summary>
    public object getStruct(short attId, Type typeId) {
      int size = MarshalledSize(typeId);
      using (var self = new Lease(m_zb))
      using (var bytes = Scratch.Bytes()) {
        if (size < 1 || !self.Ok || !Native.tvb_zb_getBinary(self, attId, bytes)) return null;
        if (Native.tvb_bytes_dataLen(bytes) < size) return null;
        return Marshal.PtrToStructure(Native.tvb_bytes_data(bytes), typeId);
      }
    }

    /// <summary>One structure for each item of a value; null when there are too few bytes.</summary>
    public Array getStructArray(short attId, Type typeId) {
      int size = MarshalledSize(typeId), count = 0;
      using (var self = new Lease(m_zb))
      using (var bytes = Scratch.Bytes()) {
        if (size < 1 || !self.Ok || !Native.tvb_zb_getBinaryArray(self, attId, bytes, ref count)) return null;
        if (count < 1 || Native.tvb_bytes_dataLen(bytes) / size < count) return null;
        IntPtr first = Native.tvb_bytes_data(bytes);
        Array items = Array.CreateInstance(typeId, count);
        for (int i = 0; i < count; i++) items.SetValue(Marshal.PtrToStructure(first + i * size, typeId), i);
        return items;
      }
    }

    /// <summary>Stores one item of the dictionary's size: the structure, cut or padded with zeros.</summary>
    public bool setStruct(short attId, object obj) { return setStructArray(attId, new[] { obj }); }

    /// <summary>Stores one item of the dictionary's size for each element. The structures, which have the size
    /// of the first, follow each other without gaps; null elements and missing bytes become zeros. False without a
    /// first element.</summary>
    public bool setStructArray(short attId, Array a) {
      if (a == null || a.Length == 0) return false;
      var items = new object[a.Length];
      int count = 0;
      foreach (object item in a) items[count++] = item;
      int size = items[0] == null ? 0 : MarshalledSize(items[0].GetType());
      using (var self = new Lease(m_zb)) {
        if (size < 1 || !self.Ok) return false;
        // The database reads by the dictionary's item size, which may exceed the structure's.
        long length = (long)count * Math.Max(size, Native.tvb_zb_itemSize(self, attId));
        if (length > int.MaxValue) return false;
        var block = new byte[length];
        for (int i = 0; i < count; i++) {
          if (items[i] != null && !MarshalInto(block, i * size, size, items[i])) return false;
        }
        return Native.tvb_zb_setBinaryArray(self, attId, block, count, DictionaryItemSize);
      }
    }

    /// <summary>0 for a type that has no native layout.</summary>
    private static int MarshalledSize(Type type) {
      try {
        return type == null ? 0 : Marshal.SizeOf(type);
      } catch (ArgumentException) {
        return 0;
      }
    }

    private static bool MarshalInto(byte[] block, int offset, int room, object item) {
      int size = MarshalledSize(item.GetType());
      if (size < 1 || size > room) return false;
      GCHandle pin = GCHandle.Alloc(block, GCHandleType.Pinned);
      try {
        Marshal.StructureToPtr(item, pin.AddrOfPinnedObject() + offset, false);
      } finally {
        pin.Free();
      }
      return true;
    }
  }
}
