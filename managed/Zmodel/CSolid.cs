using System;
using System.Collections.Generic;
using System.Linq;
using Zdraw;

namespace Zmodel {
  /// <summary>A copy of a solid. What its type does not have reads as 0 or null.</summary>
  public class CSolid : IDisposable {
    private readonly List<int> profiles = new List<int>(), cutters = new List<int>();
    private int path;
    private double size;
    private C3dVector direction;

    /// <summary>By which the model finds it.</summary>
    public int id { get; private set; }

    /// <summary>The material of the faces that have none of their own.</summary>
    public int materialId { get; private set; }

    /// <summary>The material of the end face.</summary>
    public int topMaterialId { get; private set; }

    /// <summary>The material of the start face.</summary>
    public int bottomMaterialId { get; private set; }

    /// <summary>How it is made.</summary>
    public solidTypeId typeId { get; private set; }

    /// <summary>Whether it only cuts other solids.</summary>
    public bool isVoidCutter { get; private set; }

    /// <summary>Whether it is an extrusion.</summary>
    public bool isExtrusion { get { return typeId == solidTypeId.solidExtrusion; } }

    /// <summary>Whether it is a blend; a swept blend is not.</summary>
    public bool isBlend { get { return typeId == solidTypeId.solidBlend; } }

    /// <summary>Whether it is a solid of revolution.</summary>
    public bool isRevolve { get { return typeId == solidTypeId.solidRevolve; } }

    /// <summary>Whether it is a sweep; a swept blend is not.</summary>
    public bool isSweep { get { return typeId == solidTypeId.solidSweep; } }

    /// <summary>The profile that a sweep follows.</summary>
    public int pathId { get { return isSweep ? path : 0; } }

    /// <summary>The profile that a revolve turns about.</summary>
    public int axisId { get { return isRevolve ? path : 0; } }

    /// <summary>The first profile.</summary>
    public int startProfileId { get { return profiles.FirstOrDefault(); } }

    /// <summary>The second profile of a blend.</summary>
    public int endProfileId { get { return isBlend ? profiles.ElementAtOrDefault(1) : 0; } }

    /// <summary>The holes of an extrusion; null if it has none.</summary>
    public int[] holeProfileIds {
      get { return isExtrusion && profiles.Count > 1 ? profiles.Skip(1).ToArray() : null; }
    }

    /// <summary>The solids that cut this one; null if none does.</summary>
    public int[] cutterSolidIds { get { return cutters.Count > 0 ? cutters.ToArray() : null; } }

    /// <summary>How far an extrusion reaches.</summary>
    public double extrusionHeight { get { return isExtrusion ? size : 0; } }

    /// <summary>How far a revolve turns, in degrees.</summary>
    public double revolveAngle_deg { get { return isRevolve ? size : 0; } }

    /// <summary>A new vector each time.</summary>
    public C3dVector extrusionDirection {
      get { return isExtrusion && direction != null ? direction.copy() : null; }
    }

    /// <summary>Sets <see cref="id"/>.</summary>
    public void setId(int id) { this.id = id; }

    /// <summary>Takes a <see cref="solidTypeId"/>.</summary>
    public void setTypeId(sbyte type) { typeId = (solidTypeId)type; }

    /// <summary>Sets <see cref="materialId"/>.</summary>
    public void setMaterialId(int id) { materialId = id; }

    /// <summary>Sets <see cref="topMaterialId"/>.</summary>
    public void setTopMaterialId(int id) { topMaterialId = id; }

    /// <summary>Sets <see cref="bottomMaterialId"/>.</summary>
    public void setBottomMaterialId(int id) { bottomMaterialId = id; }

    /// <summary>Sets <see cref="isVoidCutter"/>.</summary>
    public void setIsVoidCutter(bool cuts) { isVoidCutter = cuts; }

    /// <summary>Sets the path of a sweep or the axis of a revolve.</summary>
    public void setPathId(int id) { path = id; }

    /// <summary>Appends a profile.</summary>
    public void addProfileId(int id) { profiles.Add(id); }

    /// <summary>Appends a solid that cuts this one.</summary>
    public void addCutterId(int id) { cutters.Add(id); }

    /// <summary>Sets <see cref="extrusionDirection"/>.</summary>
    public void setExtrusionDirection(double x, double y, double z) {
      direction = new C3dVector { dx = x, dy = y, dz = z };
    }

    /// <summary>Sets the height of an extrusion or the angle of a revolve.</summary>
    public void setParameterValue(double value) { size = value; }

    /// <summary>Makes it like a new one.</summary>
    public void reset() {
      id = materialId = topMaterialId = bottomMaterialId = path = 0;
      typeId = solidTypeId.solidUnknown;
      isVoidCutter = false;
      profiles.Clear();
      cutters.Clear();
      size = 0;
      direction = null;
    }

    /// <summary>There is nothing to release: the object stays usable.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>For derived classes that hold resources.</summary>
    protected virtual void Dispose(bool disposing) {}
  }
}
