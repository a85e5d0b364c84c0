using System;
using System.Collections.Generic;
using Tervane.Interop;
using Zdraw;

namespace Zmodel {
  /// <summary>A copy of a profile curve. What its type does not have reads as 0.</summary>
  public class CProfile : IDisposable {
    private readonly C3dVector xAxis = new C3dVector(), zAxis = new C3dVector();
    private readonly List<CProfilePoint> outline = new List<CProfilePoint>();
    private short corners;
    private bool sizedByDiameter;

    /// <summary>A closed curve without points, in the XY plane.</summary>
    public CProfile() { reset(); }

    /// <summary>By which solids refer to it.</summary>
    public int id { get; private set; }

    /// <summary>Its shape.</summary>
    public profileTypeId typeId { get; private set; }

    /// <summary>Whether it returns to its first point.</summary>
    public bool isClosed { get; private set; }

    /// <summary>Whether it runs through its points.</summary>
    public bool isCurve { get { return typeId == profileTypeId.prCurve; } }

    /// <summary>Whether it is a circle about its first point.</summary>
    public bool isCircle { get { return typeId == profileTypeId.prCircle; } }

    /// <summary>Whether it is a regular polygon about its first point.</summary>
    public bool isPolygon { get { return typeId == profileTypeId.prPolygon; } }

    /// <summary>Whether it is a rectangle about its first point.</summary>
    public bool isRectangle { get { return typeId == profileTypeId.prRectangle; } }

    /// <summary>The corners of a polygon.</summary>
    public short nPolygonCorners { get { return isPolygon ? corners : (short)0; } }

    /// <summary>The radius of a circle or polygon, also where the model gives its diameter.</summary>
    public double radius {
      get { return isCircle || isPolygon ? ValueAt(0) / (sizedByDiameter ? 2 : 1) : 0; }
    }

    /// <summary>The width of an open curve.</summary>
    public double profileWidth { get; private set; }

    /// <summary>A rectangle's side along <see cref="xDirection"/>.</summary>
    public double rectangleCx { get { return isRectangle ? ValueAt(0) : 0; } }

    /// <summary>A rectangle's side along <see cref="yDirection"/>.</summary>
    public double rectangleCy { get { return isRectangle ? ValueAt(1) : 0; } }

    /// <summary>The first axis of its plane; a new vector each time.</summary>
    public C3dVector xDirection { get { return xAxis.copy(); } }

    /// <summary>The second axis of its plane.</summary>
    public C3dVector yDirection { get { return zAxis.normalizedCrossProductWith(xAxis); } }

    /// <summary>The normal of its plane.</summary>
    public C3dVector zDirection { get { return zAxis.copy(); } }

    /// <summary>New copies each time.</summary>
    public CProfilePoint[] points { get { return outline.ConvertAll(point => point.copy()).ToArray(); } }

    /// <summary>Sets <see cref="id"/>.</summary>
    public void setId(int id) { this.id = id; }

    /// <summary>Takes a <see cref="profileTypeId"/>.</summary>
    public void setTypeId(sbyte type) { typeId = (profileTypeId)type; }

    /// <summary>Sets <see cref="isClosed"/>.</summary>
    public void setIsClosed(bool closed) { isClosed = closed; }

    /// <summary>Sets <see cref="nPolygonCorners"/>.</summary>
    public void setNmbOfCorners(short count) { corners = count; }

    /// <summary>Sets <see cref="profileWidth"/>.</summary>
    public void setProfileWidth(double width) { profileWidth = width; }

    /// <summary>Sets <see cref="xDirection"/>.</summary>
    public void setVx(double dx, double dy, double dz) { xAxis.set(dx, dy, dz); }

    /// <summary>Sets <see cref="zDirection"/>.</summary>
    public void setVz(double dx, double dy, double dz) { zAxis.set(dx, dy, dz); }

    /// <summary>
    /// Copies the list that starts at a native CZmrProfilePoint. With <paramref name="dimIsDiameter"/>
    /// the values of arcs are halved. False, with no points left, if memory runs out.
    /// </summary>
    public bool setPoints(bool dimIsDiameter, IntPtr firstPoint) {
      outline.Clear();
      sizedByDiameter = dimIsDiameter;
      try {
        for (IntPtr next = firstPoint; next != IntPtr.Zero;) {
          ProfilePointRecord record;
          next = Native.tvb_profile_point_read(next, out record);
          outline.Add(record.ToPoint(dimIsDiameter));
        }
        return true;
      } catch (OutOfMemoryException) {
        outline.Clear();
        return false;
      }
    }

    /// <summary>Makes it like a new one.</summary>
    public void reset() {
      id = corners = 0;
      typeId = profileTypeId.prCurve;
      isClosed = true;
      profileWidth = 0;
      setVx(1, 0, 0);
      setVz(0, 0, 1);
      setPoints(false, IntPtr.Zero);
    }

    private double ValueAt(int index) { return index < outline.Count ? outline[index].parameterValue : 0; }

    /// <summary>There is nothing to release: the object stays usable.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>For derived classes that hold resources.</summary>
    protected virtual void Dispose(bool disposing) {}
  }
}
