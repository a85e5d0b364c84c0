using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/points.cpp.
  internal static partial class Native {
    [DllImport(Library)]
    internal static extern double tvb_point_distanceTo(Xyz self, Xyz other);
    [DllImport(Library)]
    internal static extern Xyz tvb_point_move(Xyz from, Xyz direction, double distance);
    [DllImport(Library)]
    internal static extern Xyz tvb_vector_norm(Xyz self);
    [DllImport(Library)]
    internal static extern double tvb_vector_angleTo(Xyz self, Xyz other);
    [DllImport(Library)]
    internal static extern Xyz tvb_vector_crossProduct(Xyz self, Xyz other);
    [DllImport(Library)]
    internal static extern void tvb_connection_read(IntPtr self, out short id, out short typeId, out Xyz position,
                                                    out Xyz direction, out Xyz normal, out Xyz size);
  }
}
