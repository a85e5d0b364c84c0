using System;
using System.Runtime.InteropServices;
using Zdraw;

static class PointTests {
  static C3dVector Vector(double dx, double dy, double dz) { return new C3dVector { dx = dx, dy = dy, dz = dz }; }
  static string Text(C3dVector v) { return string.Join(" ", (float)v.dx, (float)v.dy, (float)v.dz); }
  static string Text(C3dPoint p) { return Text(Vector(p.x, p.y, p.z)); }

  public static void PointsMoveAlongUnitDirections() {
    var start = new C3dPoint { x = 1, y = 2, z = 3 };
    C3dPoint point = start.copy();
    point.moveTo(point, Vector(0, 3, 4), 10);
    point.moveTo(start, null, 10);
    Check.Equal("1 8 11", Text(point));
    Check.Near(10, point.distanceTo(start));
    Check.Near(0, point.distanceTo(null));
    point.moveTo(start, new C3dVector(), 10);
    Check.Equal("1 2 3", Text(point));
  }

  public static void VectorsMultiplyRightHanded() {
    Check.Equal("-3 6 -3", Text(Vector(1, 2, 3).crossProductWith(Vector(4, 5, 6))));
    Check.Equal("0 0 1", Text(Vector(2, 0, 0).normalizedCrossProductWith(Vector(0, 5, 0))));
    Check.Equal("0 0 0", Text(Vector(2, 0, 0).normalizedCrossProductWith(Vector(5, 0, 0))));
    Check.True(Vector(1, 0, 0).normalizedCrossProductWith(null) == null);
    Check.Near(Math.PI / 4, Vector(2, 0, 0).angleTo(Vector(1, 1, 0)));
  }

  public static void ConnectionPointsCopyTheNativeRecord() {
    IntPtr record = Marshal.AllocHGlobal(102);
    Marshal.Copy(new double[] { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 0, record + 2, 9);
    Marshal.Copy(new short[] { 201, 3 }, 0, record + 74, 2);
    Marshal.Copy(new double[] { 10, 11, 12 }, 0, record + 78, 3);
    var point = new CZmdConnectionPoint();
    point.readNativeConnectionPoint(record);
    Marshal.FreeHGlobal(record);
    double a = 0, b = 0, c = 0;
    point.getSize(ref a, ref b, ref c);
    Check.Equal("201 3 1 2 3 4 5 6 7 8 9 10 11 12", string.Join(" ", point.connectionId(), point.connectionTypeId(),
        Text(point.position()), Text(point.direction()), Text(point.normal()), a, b, c));
    point.readNativeConnectionPoint(IntPtr.Zero);
    Check.Equal("0 0 0", Text(point.normal()));
  }

  public static void PortsSayWhichValuesAreUsable() {
    var port = new CZmdConnectionPort();
    short shape = 0, width = 0, height = 0;
    port.setConnectionSize(0, 160, 0);
    Check.True(port.getConnectionSize(ref shape, ref width, ref height) && height == 160);
    port.setConnectionSize(1, 300, 0);
    Check.True(!port.getConnectionSize(ref shape, ref width, ref height) && width == 300);
    C3dPoint position = null;
    port.setPosition(1, 2, 3);
    Check.True(!port.getPosition(ref position) && position.z == 3);
    C3dVector v = null;
    port.setDirection(0.005, 0, 0);
    port.setNormal(0, 0, -0.02);
    Check.True(!port.getDirection(ref v) && port.getNormal(ref v));
  }
}
