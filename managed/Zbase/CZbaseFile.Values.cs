using System;
using Tervane.Interop;

namespace Zbase {
  // The numbers and texts of the current record.
  public partial class CZbaseFile {
    private const int LineLength = 100;

    /// <summary>Gives the first item of a byte attribute.</summary>
    public bool getByte(short attId, ref byte value) {
      value = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getByte(self, attId, ref value);
    }

    /// <summary>Stores one item.</summary>
    public bool setByte(short attId, byte value) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setByte(self, attId, value);
    }

    /// <summary>Creates or resizes a, and fills it. A failure leaves an existing array empty.</summary>
    public bool getByteArray(short attId, ref byte[] a) {
      return ReadArray(attId, ref a, Scratch.Bytes, Native.tvb_zb_getByteArray, RkUtils.byteArrayToManaged);
    }

    /// <summary>Stores all items; none removes the value. The array must not be null.</summary>
    public bool setByteArray(short attId, byte[] a) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setByteArray(self, attId, a, a.Length);
    }

    /// <summary>Gives the first item of a short attribute.</summary>
    public bool getShort(short attId, ref short value) {
      value = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getShort(self, attId, ref value);
    }

    /// <summary>Stores one item.</summary>
    public bool setShort(short attId, short value) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setShort(self, attId, value);
    }

    /// <summary>Creates or resizes a, and fills it. A failure leaves an existing array empty.</summary>
    public bool getShortArray(short attId, ref short[] a) {
      return ReadArray(attId, ref a, Scratch.Shorts, Native.tvb_zb_getShortArray, RkUtils.int16ArrayToManaged);
    }

    /// <summary>Stores all items; none removes the value. The array must not be null.</summary>
    public bool setShortArray(short attId, short[] a) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setShortArray(self, attId, a, a.Length);
    }

    /// <summary>Gives the first item of a long attribute.</summary>
    public bool getLong(short attId, ref int value) {
      value = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getLong(self, attId, ref value);
    }

    /// <summary>Stores one item.</summary>
    public bool setLong(short attId, int value) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setLong(self, attId, value);
    }

    /// <summary>Creates or resizes a, and fills it. A failure leaves an existing array empty.</summary>
    public bool getLongArray(short attId, ref int[] a) {
      return ReadArray(attId, ref a, Scratch.Longs, Native.tvb_zb_getLongArray, RkUtils.int32ArrayToManaged);
    }

    /// <summary>Stores all items; none removes the value. The array must not be null.</summary>
    public bool setLongArray(short attId, int[] a) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setLongArray(self, attId, a, a.Length);
    }

    /// <summary>Gives the first item of a float attribute.</summary>
    public bool getFloat(short attId, ref float value) {
      value = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getFloat(self, attId, ref value);
    }

    /// <summary>Stores one item.</summary>
    public bool setFloat(short attId, float value) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setFloat(self, attId, value);
    }

    /// <summary>Creates or resizes a, and fills it. A failure leaves an existing array empty.</summary>
    public bool getFloatArray(short attId, ref float[] a) {
      return ReadArray(attId, ref a, Scratch.Floats, Native.tvb_zb_getFloatArray, RkUtils.floatArrayToManaged);
    }

    /// <summary>Stores all items; none removes the value. The array must not be null.</summary>
    public bool setFloatArray(short attId, float[] a) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setFloatArray(self, attId, a, a.Length);
    }

    /// <summary>Gives the first item of a double attribute.</summary>
    public bool getDouble(short attId, ref double value) {
      value = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getDouble(self, attId, ref value);
    }

    /// <summary>Stores one item.</summary>
    public bool setDouble(short attId, double value) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setDouble(self, attId, value);
    }

    /// <summary>Creates or resizes a, and fills it. A failure leaves an existing array empty.</summary>
    public bool getDoubleArray(short attId, ref double[] a) {
      return ReadArray(attId, ref a, Scratch.Doubles, Native.tvb_zb_getDoubleArray, RkUtils.doubleArrayToManaged);
    }

    /// <summary>Stores all items; none removes the value. The array must not be null.</summary>
    public bool setDoubleArray(short attId, double[] a) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setDoubleArray(self, attId, a, a.Length);
    }

    /// <summary>Gives a text, decoded from the attribute's character set.</summary>
    public bool getStr(short attId, ref string str) {
      return ReadText(out str, (self, text) => Native.tvb_zb_getWsz(self, attId, text));
    }

    /// <summary>Stores a text; a null or empty one removes the value.</summary>
    public bool setStr(short attId, string str) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setWsz(self, attId, str);
    }

    /// <summary>Gives the lines of a text, wrapped to fewer than 100 characters, or the items of a user
    /// type.</summary>
    public bool getStrArray(short attId, ref string[] a) {
      return ReadArray(attId, ref a, Scratch.Strings,
                       (self, id, lines) => Native.tvb_zb_getWszArray(self, id, lines, LineLength),
                       RkUtils.wszArrayToManaged);
    }

    /// <summary>Stores lines or items; a null element counts as empty. The array must not be null.</summary>
    public bool setStrArray(short attId, string[] a) {
      using (var self = new Lease(m_zb))
      using (var lines = Scratch.Strings()) {
        if (!self.Ok) return false;
        RkUtils.wszArrayFromManaged(lines, a);
        return Native.tvb_zb_setWszArray(self, attId, lines);
      }
    }

    /// <summary>Counts the items of a value; for a text, its bytes.</summary>
    public bool getNmbOfAttItems(short attId, ref int nItems) {
      nItems = 0;
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_getNmbOfAttItems(self, attId, ref nItems);
    }

    /// <summary>Lists the attributes of the current record, in a new object for null.</summary>
    public bool getAttributeIterator(ref CZbAttributeIterator ai) {
      (ai ?? (ai = new CZbAttributeIterator())).reset();
      using (Lease self = new Lease(m_zb), info = ai.Borrow())
        return self.Ok && info.Ok && Native.tvb_zb_getAttributeInfo(self, info);
    }

    /// <summary>True also when there is no such value.</summary>
    public bool removeAttribute(short attId) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_removeAttribute(self, attId);
    }

    /// <summary>Leaves the current record with its id only.</summary>
    public bool removeAllAttributes() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_removeAllAttributes(self);
    }

    private bool ReadText(out string result, Func<IntPtr, IntPtr, bool> read) {
      using (var self = new Lease(m_zb))
      using (var text = Scratch.Wsz()) {
        bool found = self.Ok && read(self, text);
        result = found ? text.Text : "";
        return found;
      }
    }

    private delegate void ToManaged<T>(IntPtr container, ref T[] a);

    private bool ReadArray<T>(short attId, ref T[] a, Func<Scratch> newContainer,
                              Func<IntPtr, short, IntPtr, bool> read, ToManaged<T> toManaged) {
      using (var self = new Lease(m_zb))
      using (Scratch items = newContainer()) {
        bool found = self.Ok && read(self, attId, items);
        if (found) toManaged(items, ref a);
        else if (a != null) Array.Resize(ref a, 0);
        return found;
      }
    }
  }
}
