using System;

namespace Zdraw {
  /// <summary>A copy of the look of a model's material.</summary>
  public class CZmdMaterialColor : IDisposable {
    /// <summary>Starts with zeros and an empty name.</summary>
    public CZmdMaterialColor() { reset(); }

    /// <summary>The material's number.</summary>
    public short id { get; set; }

    /// <summary>The material's name.</summary>
    public string name { get; set; }

    /// <summary>0 to 255.</summary>
    public short red { get; set; }

    /// <summary>0 to 255.</summary>
    public short green { get; set; }

    /// <summary>0 to 255.</summary>
    public short blue { get; set; }

    /// <summary>In percent.</summary>
    public short shininess { get; set; }

    /// <summary>In percent.</summary>
    public short transparency { get; set; }

    /// <summary>Reads the three channels.</summary>
    public void getColor(ref short red, ref short green, ref short blue) {
      red = this.red;
      green = this.green;
      blue = this.blue;
    }

    /// <summary>Reads the channels and the percentages.</summary>
    public void getColor(ref short red, ref short green, ref short blue, ref short shininess,
                         ref short transparency) {
      getColor(ref red, ref green, ref blue);
      shininess = this.shininess;
      transparency = this.transparency;
    }

    /// <summary>Sets the three channels.</summary>
    public void setColor(short red, short green, short blue) {
      this.red = red;
      this.green = green;
      this.blue = blue;
    }

    /// <summary>Sets the channels and the percentages.</summary>
    public void setColor(short red, short green, short blue, short shininess, short transparency) {
      setColor(red, green, blue);
      this.shininess = shininess;
      this.transparency = transparency;
    }

    /// <summary>Makes it like a new one.</summary>
    public void reset() {
      id = 0;
      name = "";
      setColor(0, 0, 0, 0, 0);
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
