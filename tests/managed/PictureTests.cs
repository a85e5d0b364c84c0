using System;
using System.IO;
using System.Linq;
using Zdraw;

static class PictureTests {
  static C3dPoint P(double x, double y, double z) { return new C3dPoint { x = x, y = y, z = z }; }
  static C3dVector V(double x, double y, double z) { return new C3dVector { dx = x, dy = y, dz = z }; }

  static string Box(C3dGmodel picture) {
    C3dPoint a = null, b = null;
    picture.getBoundingBox(ref a, ref b);
    return string.Join(" ", new[] { a.x, a.y, a.z, b.x, b.y, b.z }.Select(v => (int)Math.Round(v)));
  }

  static void Fills(string box, Func<C3dGmodel, bool> build) {
    var picture = new C3dGmodel();
    Check.True(build(picture), box);
    Check.Equal(box, Box(picture));
  }

  public static void ShapesLieWhereTheyArePut() {
    C3dPoint[] corners = { P(0, 0, 1), P(4, 0, 1), P(0, 3, 1) };
    Fills("0 0 1 4 3 1", p => p.addPolyFace(corners, 0));
    Fills("0 0 1 4 3 1", p => p.addAsTriangleFaces(corners, 0));
    Fills("-5 -5 0 5 5 30", p => p.addCylinder(P(0, 0, 0), P(0, 0, 30), 10, 0, 0));
    Fills("-8 -8 0 8 8 30", p => p.addCone(P(0, 0, 0), 10, P(0, 0, 30), 16, 0));
    Fills("-7 -7 2 7 7 2", p => p.addCircularFace(P(0, 0, 2), V(0, 0, 1), 3, 7, 0));
    Fills("7 0 1 10 4 1", p => p.addPolyFace(corners, 0) &&
                               p.moveAndRotate(P(0, 0, 0), V(1, 0, 0), V(0, 0, 1), P(10, 0, 0), V(0, 1, 0), V(0, 0, 1)));
  }

  public static void OnlyWholeNodesAreStored() {
    var picture = new C3dGmodel();
    Check.True(!picture.addPolyLine(new[] { P(0, 0, 0), null, P(1, 0, 0) }, 0) && picture.nmbOfNodes() == 0);
    MemoryStream nodes = null;
    Check.True(picture.addPolyLine(new[] { P(0, 0, 0), P(7, 0, 0) }, 0) && picture.getGmModel(ref nodes));
    Check.True(nodes.Length == 56 && BitConverter.ToDouble(nodes.ToArray(), 32) == 7);
    nodes.SetLength(60);
    Check.True(picture.setGmModel(nodes) && picture.nmbOfNodes() == 2);
    nodes.SetLength(20);
    Check.True(picture.setGmModel(nodes) && picture.nmbOfNodes() == 0);
  }
}
