using System;
using Tervane.Interop;

namespace Zmodel {
  /// <summary>A copy of a solid model's material.</summary>
  public class CMaterial : IDisposable {
    /// <summary>Starts with zeros and an empty name.</summary>
    public CMaterial() { reset(); }

    /// <summary>By which solids refer to it.</summary>
    public int id { get; set; }

    /// <summary>The material's name.</summary>
    public string name { get; set; }

    /// <summary>0 to 255.</summary>
    public short rgbRed { get; set; }

    /// <summary>0 to 255.</summary>
    public short rgbGreen { get; set; }

    /// <summary>0 to 255.</summary>
    public short rgbBlue { get; set; }

    /// <summary>In percent.</summary>
    public short shininessPrs { get; set; }

    /// <summary>In percent.</summary>
    public short transparencyPrs { get; set; }

    /// <summary>The DXF colour index that comes closest.</summary>
    public short nearestAcadColor { get { return Native.tvb_dxf_nearestAcadColor(rgbRed, rgbGreen, rgbBlue); } }

    /// <summary>Makes it like a new one.</summary>
    public void reset() {
      id = 0;
      name = "";
      rgbRed = rgbGreen = rgbBlue = shininessPrs = transparencyPrs = 0;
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
