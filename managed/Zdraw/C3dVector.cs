using System;
using System.Runtime.InteropServices;
using Tervane.Interop;

namespace Zdraw {
  /// <summary>A direction or displacement, at first (0, 0, 0). It owns nothing native.</summary>
  public class C3dVector : IDisposable {
    /// <summary>Behind <see cref="dx"/>.</summary>
    protected double m_dx;
    /// <summary>Behind <see cref="dy"/>.</summary>
    protected double m_dy;
    /// <summary>Behind <see cref="dz"/>.</summary>
    protected double m_dz;

    /// <summary>Along the X axis.</summary>
    public double dx { get { return m_dx; } set { m_dx = value; } }

    /// <summary>Along the Y axis.</summary>
    public double dy { get { return m_dy; } set { m_dy = value; } }

    /// <summary>Along the Z axis.</summary>
    public double dz { get { return m_dz; } set { m_dz = value; } }

    /// <summary>Sets all three to 0.</summary>
    public void reset() { set(0, 0, 0); }

    /// <summary>An independent object with the same values.</summary>
    public C3dVector copy() { return new C3dVector { Xyz = Xyz }; }

    /// <summary>Gives all three.</summary>
    public void get(ref double dx, ref double dy, ref double dz) {
      dx = m_dx;
      dy = m_dy;
      dz = m_dz;
    }

    /// <summary>Sets all three.</summary>
    public void set(double dx, double dy, double dz) {
      m_dx = dx;
      m_dy = dy;
      m_dz = dz;
    }

    /// <summary>Turns it round.</summary>
    public void negate() { set(-m_dx, -m_dy, -m_dz); }

    /// <summary>Makes it a unit vector, snapped to an axis that it nearly follows. One without length stays.</summary>
    public void normalize() { Xyz = Native.tvb_vector_norm(Xyz); }

    /// <summary>0 to pi; 0 for null and when either vector has almost no length.</summary>
    public double angleTo(C3dVector v) { return v == null ? 0 : Native.tvb_vector_angleTo(Xyz, v.Xyz); }

    /// <summary>A new vector; null for null.</summary>
    public C3dVector crossProductWith(C3dVector v) {
      return v == null ? null : new C3dVector { Xyz = Native.tvb_vector_crossProduct(Xyz, v.Xyz) };
    }

    /// <summary>A new, normalised vector; null for null.</summary>
    public C3dVector normalizedCrossProductWith(C3dVector v) {
      C3dVector product = crossProductWith(v);
      if (product != null) product.normalize();
      return product;
    }

    /// <summary>Releases nothing; the object stays usable.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>For derived classes that own something.</summary>
    protected virtual void Dispose(bool disposing) {}

    /// <summary>Copies the values into the CGmVector at that address.</summary>
    protected internal void toGmVector(IntPtr native) {
      if (native != IntPtr.Zero) Marshal.StructureToPtr(Xyz, native, false);
    }

    /// <summary>Takes the values of the CGmVector at that address.</summary>
    protected internal void fromGmVector(IntPtr native) {
      if (native != IntPtr.Zero) Xyz = (Xyz)Marshal.PtrToStructure(native, typeof(Xyz));
    }

    internal Xyz Xyz {
      get { return new Xyz(m_dx, m_dy, m_dz); }
      set { set(value.X, value.Y, value.Z); }
    }
  }
}
