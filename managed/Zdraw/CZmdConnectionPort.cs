using System;
using Tervane.Interop;

namespace Zdraw {
  /// <summary>A connection as a round or rectangular duct port. All its values are 0 at first.</summary>
  public class CZmdConnectionPort : IDisposable {
    private const double LeastComponent = 0.01;

    private short m_id, m_connShapeId, m_connWidth, m_connHeight;
    private Xyz m_pos, m_dir, m_normal;

    /// <summary>Sets every value to 0.</summary>
    public void reset() {
      m_id = m_connShapeId = m_connWidth = m_connHeight = 0;
      m_pos = m_dir = m_normal = new Xyz();
    }

    /// <summary>The number by which the model knows it.</summary>
    public short connectionId() { return m_id; }

    /// <summary>Sets that number.</summary>
    public void setConnectionId(short id) { m_id = id; }

    /// <summary>The position, as a new object.</summary>
    public C3dPoint position() { return new C3dPoint { Xyz = m_pos }; }

    /// <summary>Gives the position, in a new object for null. True when the id is above 0.</summary>
    public bool getPosition(ref C3dPoint pt) {
      (pt ?? (pt = new C3dPoint())).Xyz = m_pos;
      return m_id > 0;
    }

    /// <summary>Gives the position. True when the id is above 0.</summary>
    public bool getPosition(ref double x, ref double y, ref double z) {
      m_pos.Get(out x, out y, out z);
      return m_id > 0;
    }

    /// <summary>Null changes nothing.</summary>
    public void setPosition(C3dPoint pt) {
      if (pt != null) m_pos = pt.Xyz;
    }

    /// <summary>Sets the position.</summary>
    public void setPosition(double x, double y, double z) { m_pos = new Xyz(x, y, z); }

    /// <summary>The direction, as a new object.</summary>
    public C3dVector direction() { return new C3dVector { Xyz = m_dir }; }

    /// <summary>Gives the direction, in a new object for null. True when a component exceeds 0.01 in size.</summary>
    public bool getDirection(ref C3dVector dir) {
      (dir ?? (dir = new C3dVector())).Xyz = m_dir;
      return IsDirection(m_dir);
    }

    /// <summary>Gives the direction. True when a component exceeds 0.01 in size.</summary>
    public bool getDirection(ref double dx, ref double dy, ref double dz) {
      m_dir.Get(out dx, out dy, out dz);
      return IsDirection(m_dir);
    }

    /// <summary>Null changes nothing.</summary>
    public void setDirection(C3dVector dir) {
      if (dir != null) m_dir = dir.Xyz;
    }

    /// <summary>Sets the direction.</summary>
    public void setDirection(double dx, double dy, double dz) { m_dir = new Xyz(dx, dy, dz); }

    /// <summary>The normal, as a new object.</summary>
    public C3dVector normal() { return new C3dVector { Xyz = m_normal }; }

    /// <summary>Gives the normal, in a new object for null. True when a component exceeds 0.01 in size.</summary>
    public bool getNormal(ref C3dVector normal) {
      (normal ?? (normal = new C3dVector())).Xyz = m_normal;
      return IsDirection(m_normal);
    }

    /// <summary>Gives the normal. True when a component exceeds 0.01 in size.</summary>
    public bool getNormal(ref double dx, ref double dy, ref double dz) {
      m_normal.Get(out dx, out dy, out dz);
      return IsDirection(m_normal);
    }

    /// <summary>Null changes nothing.</summary>
    public void setNormal(C3dVector normal) {
      if (normal != null) m_normal = normal.Xyz;
    }

    /// <summary>Sets the normal.</summary>
    public void setNormal(double dx, double dy, double dz) { m_normal = new Xyz(dx, dy, dz); }

    /// <summary>A shape above 0 is rectangular; a round port gives its diameter twice. True when both sizes are
    /// above 0.</summary>
    public bool getConnectionSize(ref short shapeId, ref short width, ref short height) {
      shapeId = m_connShapeId;
      width = m_connWidth;
      height = m_connShapeId > 0 ? m_connHeight : m_connWidth;
      return width > 0 && height > 0;
    }

    /// <summary>The width of a round port is its diameter.</summary>
    public void setConnectionSize(short shapeId, short width, short height) {
      m_connShapeId = shapeId;
      m_connWidth = width;
      m_connHeight = height;
    }

    /// <summary>Releases nothing; the object stays usable.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>For derived classes that own something.</summary>
    protected virtual void Dispose(bool disposing) {}

    private static bool IsDirection(Xyz v) {
      return Math.Abs(v.X) > LeastComponent || Math.Abs(v.Y) > LeastComponent || Math.Abs(v.Z) > LeastComponent;
    }
  }
}
