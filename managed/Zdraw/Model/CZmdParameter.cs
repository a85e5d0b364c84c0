using System;

namespace Zdraw {
  /// <summary>A copy of a model's parameter.</summary>
  public class CZmdParameter : IDisposable {
    /// <summary>All three texts start empty.</summary>
    public CZmdParameter() { reset(); }

    /// <summary>The name.</summary>
    public string id { get; set; }

    /// <summary>The description.</summary>
    public string desc { get; set; }

    /// <summary>The value, as text.</summary>
    public string value { get; set; }

    /// <summary>Empties the texts.</summary>
    public void reset() { id = desc = value = ""; }

    /// <summary>There is nothing to release: the object stays usable.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>For derived classes that hold resources.</summary>
    protected virtual void Dispose(bool disposing) {}
  }
}
