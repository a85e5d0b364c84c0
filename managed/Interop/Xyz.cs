using System.Runtime.InteropServices;

namespace Tervane.Interop {
  /// <summary>Laid out like CGmPoint, CGmVector and double[3].</summary>
  [StructLayout(LayoutKind.Sequential)]
  internal struct Xyz {
    internal double X, Y, Z;

    internal Xyz(double x, double y, double z) {
      X = x;
      Y = y;
      Z = z;
    }

    internal void Get(out double x, out double y, out double z) {
      x = X;
      y = Y;
      z = Z;
    }
  }
}
