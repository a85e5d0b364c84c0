using System;
using Tervane.Interop;

namespace Zdraw {
  /// <summary>Where a duct or pipe joins a model. All its values are 0 at first.</summary>
  public class CZmdConnectionPoint : IDisposable {
    private short m_id, m_connTypeId;
    private Xyz m_pos, m_dir, m_normal, m_size;

    /// <summary>Sets every value to 0.</summary>
    public void reset() {
      m_id = m_connTypeId = 0;
      m_pos = m_dir = m_normal = m_size = new Xyz();
    }

    /// <summary>The number by which the model knows it.</summary>
    public short connectionId() { return m_id; }

    /// <summary>Sets that number.</summary>
    public void setConnectionId(short id) { m_id = id; }

    /// <summary>The position, as a new object.</summary>
    public C3dPoint position() { return new C3dPoint { Xyz = m_pos }; }

    /// <summary>Gives the position, in a new object for null.</summary>
    public void getPosition(ref C3dPoint pt) {
      (pt ?? (pt = new C3dPoint())).Xyz = m_pos;
    }

    /// <summary>Gives the position.</summary>
    public void getPosition(ref double x, ref double y, ref double z) {
      m_pos.Get(out x, out y, out z);
    }

    /// <summary>Null changes nothing.</summary>
    public void setPosition(C3dPoint pt) {
      if (pt != null) m_pos = pt.Xyz;
    }

    /// <summary>Sets the position.</summary>
    public void setPosition(double x, double y, double z) { m_pos = new Xyz(x, y, z); }

    /// <summary>The direction, as a new object.</summary>
    public C3dVector direction() { return new C3dVector { Xyz = m_dir }; }

    /// <summary>Gives the direction, in a new object for null.</summary>
    public void getDirection(ref C3dVector dir) {
      (dir ?? (dir = new C3dVector())).Xyz = m_dir;
    }

    /// <summary>Gives the direction.</summary>
    public void getDirection(ref double dx, ref double dy, ref double dz) {
      m_dir.Get(out dx, out dy, out dz);
    }

    /// <summary>Null changes nothing.</summary>
    public void setDirection(C3dVector dir) {
      if (dir != null) m_dir = dir.Xyz;
    }

    /// <summary>Sets the direction.</summary>
    public void setDirection(double dx, double dy, double dz) { m_dir = new Xyz(dx, dy, dz); }

    /// <summary>The normal, as a new object.</summary>
    public C3dVector normal() { return new C3dVector { Xyz = m_normal }; }

    /// <summary>Gives the normal, in a new object for null.</summary>
    public void getNormal(ref C3dVector normal) {
      (normal ?? (normal = new C3dVector())).Xyz = m_normal;
    }

    /// <summary>Gives the normal.</summary>
    public void getNormal(ref double dx, ref double dy, ref double dz) {
      m_normal.Get(out dx, out dy, out dz);
    }

    /// <summary>Null changes nothing.</summary>
    public void setNormal(C3dVector normal) {
      if (normal != null) m_normal = normal.Xyz;
    }

    /// <summary>Sets the normal.</summary>
    public void setNormal(double dx, double dy, double dz) { m_normal = new Xyz(dx, dy, dz); }

    /// <summary>The kind of connection.</summary>
    public short connectionTypeId() { return m_connTypeId; }

    /// <summary>Sets the kind of connection.</summary>
    public void setConnectionTypeId(short typeId) { m_connTypeId = typeId; }

    /// <summary>Gives the three sizes.</summary>
    public void getSize(ref double cx, ref double cy, ref double cz) { m_size.Get(out cx, out cy, out cz); }

    /// <summary>Sets the three sizes; the arguments are only read.</summary>
    public void setSize(ref double cx, ref double cy, ref double cz) { m_size = new Xyz(cx, cy, cz); }

    /// <summary>Copies the CGmConnectionPoint at that address; zero resets the object.</summary>
    public void readNativeConnectionPoint(IntPtr cn) {
      reset();
      if (cn == IntPtr.Zero) return;
      Native.tvb_connection_read(cn, out m_id, out m_connTypeId, out m_pos, out m_dir, out m_normal, out m_size);
    }

    /// <summary>Releases nothing; the object stays usable.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>For derived classes that own something.</summary>
    protected virtual void Dispose(bool disposing) {}
  }
}
