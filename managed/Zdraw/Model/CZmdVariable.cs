using System;

namespace Zdraw {
  /// <summary>A copy of a model's public variable.</summary>
  public class CZmdVariable : IDisposable {
    /// <summary>Starts with empty texts and the value 0.</summary>
    public CZmdVariable() { reset(); }

    /// <summary>The name.</summary>
    public string id { get; set; }

    /// <summary>The description.</summary>
    public string desc { get; set; }

    /// <summary>The value.</summary>
    public double value { get; set; }

    /// <summary>Makes it like a new one.</summary>
    public void reset() {
      id = desc = "";
      value = 0;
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
