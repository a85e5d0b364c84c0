using System;
using Tervane.Interop;

namespace Zdraw {
  /// <summary>Copies the connection points of geometries and pictures.</summary>
  internal static class Connections {
    private const short FirstPortId = 200, FirstAlwaysRoundId = 300, LastPortId = 799;
    private const short Round = 0, Rectangular = 1;
    private const double SizeTolerance = 0.1, LeastComponent = 1e-8;

    internal delegate bool Finder(IntPtr owner, short id, IntPtr point);
    internal delegate void Lister(IntPtr owner, short minId, short maxId, IntPtr points);

    /// <summary>A failure resets the point, if there is one.</summary>
    internal static bool Find(NativeHandle owner, Finder find, short id, ref CZmdConnectionPoint point) {
      using (var native = new Scratch(Native.tvb_connection_new(), Native.tvb_connection_delete)) {
        bool found = owner.Call(self => find(self, id, native));
        if (found && point == null) point = new CZmdConnectionPoint();
        if (point != null) point.readNativeConnectionPoint(found ? native : IntPtr.Zero);
        return found;
      }
    }

    /// <summary>Null without a native owner, or without memory.</summary>
    internal static CZmdConnectionPoint[] List(NativeHandle owner, Lister list, short minId, short maxId) {
      return Calls.WithinMemory(() => owner.Call(self => {
        using (var native = new Scratch(Native.tvb_connections_new(), Native.tvb_connections_delete)) {
          list(self, minId, maxId, native);
          var points = new CZmdConnectionPoint[Native.tvb_connections_length(native)];
          for (int i = 0; i < points.Length; i++) {
            points[i] = new CZmdConnectionPoint();
            points[i].readNativeConnectionPoint(Native.tvb_connections_cpAt(native, i));
          }
          return points;
        }
      }));
    }

    internal static CZmdConnectionPort[] Ports(NativeHandle owner, Lister list) {
      CZmdConnectionPoint[] points = List(owner, list, FirstPortId, LastPortId);
      return points == null ? null : Calls.WithinMemory(() => Array.ConvertAll(points, PortOf));
    }

    private static CZmdConnectionPort PortOf(CZmdConnectionPoint point) {
      var port = new CZmdConnectionPort();
      port.setConnectionId(point.connectionId());
      port.setPosition(point.position());
      if (HasLength(point.direction())) port.setDirection(point.direction());
      if (HasLength(point.normal())) port.setNormal(point.normal());
      double width = 0, height = 0, length = 0;
      point.getSize(ref width, ref height, ref length);
      if (width > SizeTolerance) {
        short wholeHeight = point.connectionId() < FirstAlwaysRoundId ? Whole(height) : (short)0;
        port.setConnectionSize(wholeHeight > 0 ? Rectangular : Round, Whole(width), wholeHeight);
      }
      return port;
    }

    private static short Whole(double size) { return (short)(int)Math.Floor(size + SizeTolerance); }

    private static bool HasLength(C3dVector v) {
      return Math.Max(Math.Abs(v.dx), Math.Max(Math.Abs(v.dy), Math.Abs(v.dz))) > LeastComponent;
    }
  }
}
