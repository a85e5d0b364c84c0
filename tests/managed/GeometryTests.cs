using System;
using System.IO;
using System.Linq;
using System.Text;
using System.Text.RegularExpressions;
using Zdraw;

static class GeometryTests {
  internal static C3dGeometry Plate() {
    var geometry = new C3dGeometry();
    Check.True(geometry.readZModel("plate.zmd"));
    return geometry;
  }

  static string Masked(byte[] bytes) {
    return Regex.Replace(Encoding.ASCII.GetString(bytes), @"\w{8}([-_]\w{4}){3}[-_]\w{12}", "");
  }

  static MemoryStream Used() {
    var stream = new MemoryStream();
    stream.Write(new byte[1 << 20], 0, 1 << 20);
    return stream;
  }

  public static void ModelsTravelThroughStreams() {
    MemoryStream stream = Used(), tooShort = new MemoryStream(new byte[12]);
    Check.True(Plate().getZModel(ref stream) && stream.Position == 0);
    Check.Same(File.ReadAllBytes("plate.zmd"), stream.ToArray());
    var copy = new C3dGeometry();
    string name = null;
    Check.True(copy.setZModel(ref stream) && !copy.setZModel(ref tooShort) && copy.getZmodelName(ref name));
    Check.Equal("Plate", name);
    copy.reset();
    Check.True(!copy.hasZmodel() && !copy.getZModel(ref stream) && stream.Length == 0);
  }

  public static void ParametersShapeTheNextPicture() {
    C3dGeometry plate = Plate();
    var changes = new[] { new CZmdParameter { id = "X", value = "1" }, new CZmdParameter { id = "L", value = "70" } };
    Check.True(!plate.setZmodelParameterValues(changes) && plate.stepNextZmodelParameterValue("L"));
    double value = 0, min = 0, max = 0, step = 0, usual = 0;
    Check.True(plate.getZmodelParameterValue("L", ref value));
    Check.True(plate.getZmodelParameterValueRange("L", ref min, ref max, ref step, ref usual));
    Check.Equal("75 10 200 5 50", string.Join(" ", value, min, max, step, usual));
    CZmdParameter[] all = null;
    Check.True(plate.getZmodelParameters(ref all) && plate.calculatePictureModel());
    Check.Same(new[] { "L75", "W20" }, all.Select(p => p.id + p.value));
    C3dPoint low = null, high = null;
    Check.True(plate.pictureModel().getBoundingBox(ref low, ref high));
    Check.Near(75, high.z - low.z, 1e-3);
    Check.True(!new C3dGeometry().getZmodelParameters(ref all) && all.Length == 0);
  }

  static string Pen(C3dGeometry geometry, penNmb number) {
    var style = penStyle.dot;
    short width = 9, r = 9, g = 9, b = 9;
    bool pixels = false, found = geometry.getZmodelPenDef(number, ref style, ref width, ref pixels, ref r, ref g, ref b);
    return string.Join(" ", found, style, width, pixels, r, g, b);
  }

  public static void PensMaterialsAndTagsAreCopied() {
    C3dGeometry plate = Plate();
    Check.Equal("True solid 2 True 10 20 30", Pen(plate, penNmb.line3));
    Check.Equal("True dash 4 False 1 2 3", Pen(plate, penNmb.hiddenLine));
    Check.Equal("False solid 1 True 0 0 0", Pen(new C3dGeometry(), penNmb.line1));
    CZmdMaterialColor[] colors = null;
    Check.True(plate.getZmodelMaterialColors(ref colors));
    colors[0].red = 257;
    Check.True(plate.setZmodelMaterialColors(colors) && plate.getZmodelMaterialColors(ref colors));
    CZmdMaterialColor c = colors.Single();
    Check.Equal("Steel 1 100 50 40 10", string.Join(" ", c.name, c.red, c.green, c.blue, c.shininess, c.transparency));
    string[] tags = null;
    Check.True(plate.getTextTags(ref tags) && plate.setTagText(new string('x', 300), "A") && !plate.setTagText("", "A"));
    Check.Same(new[] { "T1" }, tags);
  }

  public static void PortsAreRoundedConnectionPoints() {
    C3dGeometry plate = Plate();
    plate.useOriginalPictureOrigin();
    var ports = new CZmdConnectionPort[5];
    Check.True(new C3dGeometry().getConnectionPorts(ref ports) && ports.Length == 5);
    Check.True(plate.calculatePictureModel() && plate.getConnectionPorts(ref ports));
    Check.Same(new[] { "250 1 100 50 3 1", "350 0 80 80 3 1" }, ports.Select(port => {
      short shape = 0, width = 0, height = 0;
      port.getConnectionSize(ref shape, ref width, ref height);
      return string.Join(" ", port.connectionId(), shape, width, height, port.position().z, port.direction().dy);
    }));
    CZmdConnectionPoint point = plate.connectionPoint(150);
    Check.True(point.position().y == 2 && !plate.getConnectionPoint(7, ref point) && point.connectionId() == 0);
  }

  public static void ViewStateIsKnownOnceSet() {
    var geometry = new C3dGeometry();
    double[] state = { 1, 2, 3, 4, 90, 30 }, read = null;
    Check.True(!geometry.getViewState(ref read) && read.Length == 0);
    geometry.setViewState(ref state);
    Check.True(geometry.getViewState(ref read));
    Check.Same(state, read);
  }

  public static void ExportsMatchTheNativeOnesInAReusedStream() {
    C3dGeometry plate = Plate();
    MemoryStream stream = Used();
    Action<string, bool> matches = (file, written) => Check.True(
        written && stream.Position == 0 && Masked(File.ReadAllBytes(file)) == Masked(stream.ToArray()), file);
    matches("plate3d.dxf", plate.writeDxf(ref stream));
    matches("plate2d.dxf", plate.write2dDxf(ref stream, 0));
    matches("plate.json", plate.writeThreeJsJSON(ref stream, null, 2, 0));
    Check.True(!new C3dGeometry().writeX3d(ref stream, false, 10, 10) && stream.Length > 0);
  }

  // Every member, with nulls and zeros: this also finds any declaration that the bridge lacks.
  internal static void CallEveryMember(object target, bool expectDefaults) {
    foreach (var method in target.GetType().GetMethods().Where(m => m.DeclaringType == target.GetType())) {
      if (method.Name == "Dispose" || method.Name == "reset") continue;
      object result = method.Invoke(target, new object[method.GetParameters().Length]);
      if (expectDefaults && result != null)
        Check.True(result.Equals(Activator.CreateInstance(method.ReturnType)), method.Name + " giving nothing");
    }
  }

  public static void NullsAndDisposedObjectsAreHarmless() {
    foreach (var target in new IDisposable[] { Plate(), new C3dGeometry(), new C3dGmodel() }) {
      CallEveryMember(target, false);
      target.Dispose();
      target.Dispose();
      CallEveryMember(target, true);
    }
    CallEveryMember(new C3dControl(IntPtr.Zero), true);
  }
}
