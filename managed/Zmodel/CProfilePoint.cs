using System;
using Zdraw;

namespace Zmodel {
  /// <summary>A copy of a point of a profile.</summary>
  public class CProfilePoint : IDisposable {
    private readonly C3dPoint location = new C3dPoint();

    /// <summary>What the point stands for.</summary>
    public profilePointTypeId typeId { get; private set; }

    /// <summary>The radius or height of its arc, or a size of the shape that it belongs to.</summary>
    public double parameterValue { get; private set; }

    /// <summary>A new point each time.</summary>
    public C3dPoint position { get { return location.copy(); } }

    /// <summary>An independent copy.</summary>
    public CProfilePoint copy() {
      var twin = new CProfilePoint { typeId = typeId, parameterValue = parameterValue };
      twin.setPosition(location.x, location.y, location.z);
      return twin;
    }

    /// <summary>Takes a <see cref="profilePointTypeId"/>.</summary>
    public void setTypeId(sbyte type) { typeId = (profilePointTypeId)type; }

    /// <summary>Sets <see cref="parameterValue"/>.</summary>
    public void setValue(double value) { parameterValue = value; }

    /// <summary>Sets <see cref="position"/>.</summary>
    public void setPosition(double x, double y, double z) { location.set(x, y, z); }

    /// <summary>There is nothing to release: the object stays usable.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>For derived classes that hold resources.</summary>
    protected virtual void Dispose(bool disposing) {}
  }
}
