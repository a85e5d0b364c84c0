using System;
using System.Runtime.InteropServices;
using Tervane.Interop;

namespace Zdraw {
  /// <summary>A position, at first (0, 0, 0). It owns nothing native.</summary>
  public class C3dPoint : IDisposable {
    /// <summary>Behind <see cref="x"/>.</summary>
    protected double m_x;
    /// <summary>Behind <see cref="y"/>.</summary>
    protected double m_y;
    /// <summary>Behind <see cref="z"/>.</summary>
    protected double m_z;

    /// <summary>Along the X axis.</summary>
    public double x { get { return m_x; } set { m_x = value; } }

    /// <summary>Along the Y axis.</summary>
    public double y { get { return m_y; } set { m_y = value; } }

    /// <summary>Along the Z axis.</summary>
    public double z { get { return m_z; } set { m_z = value; } }

    /// <summary>Sets all three to 0.</summary>
    public void reset() { set(0, 0, 0); }

    /// <summary>An independent object with the same values.</summary>
    public C3dPoint copy() { return new C3dPoint { Xyz = Xyz }; }

    /// <summary>Gives all three.</summary>
    public void get(ref double x, ref double y, ref double z) {
      x = m_x;
      y = m_y;
      z = m_z;
    }

    /// <summary>Sets all three.</summary>
    public void set(double x, double y, double z) {
      m_x = x;
      m_y = y;
      m_z = z;
    }

    /// <summary>0 for null, and for a point no further away than 1e-5.</summary>
    public double distanceTo(C3dPoint pt) { return pt == null ? 0 : Native.tvb_point_distanceTo(Xyz, pt.Xyz); }

    /// <summary>Becomes the point at that distance from ptFrom along dirTo, or ptFrom itself when dirTo has no
    /// length. A null argument changes nothing.</summary>
    public void moveTo(C3dPoint ptFrom, C3dVector dirTo, double distance) {
      if (ptFrom != null && dirTo != null) Xyz = Native.tvb_point_move(ptFrom.Xyz, dirTo.Xyz, distance);
    }

    /// <summary>Releases nothing; the object stays usable.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>For derived classes that own something.</summary>
    protected virtual void Dispose(bool disposing) {}

    /// <summary>Copies the values into the CGmPoint at that address.</summary>
    protected internal void toGmPoint(IntPtr native) {
      if (native != IntPtr.Zero) Marshal.StructureToPtr(Xyz, native, false);
    }

    /// <summary>Takes the values of the CGmPoint at that address.</summary>
    protected internal void fromGmPoint(IntPtr native) {
      if (native != IntPtr.Zero) Xyz = (Xyz)Marshal.PtrToStructure(native, typeof(Xyz));
    }

    internal Xyz Xyz {
      get { return new Xyz(m_x, m_y, m_z); }
      set { set(value.X, value.Y, value.Z); }
    }
  }
}
