using System;
using System.IO;
using System.Linq;
using Zmodel;

static class SolidModelTests {
  static CSolidModel Build(CSolidModel model) {
    int error = 1;
    Check.True(model.buildSolidModel(GeometryTests.Plate(), (int)solidBuildFlags.bfLODDetailMode, ref error) && error == 0);
    return model;
  }

  public static void APlateBecomesAnExtrusionWithAHole() {
    CSolidModel model = Build(new CSolidModel());
    CSolid solid = model.findSolid(model.getSolids(false).Single().id);
    Check.True(solid.isExtrusion && solid.extrusionDirection.dz == 1 && solid.cutterSolidIds == null);
    Check.Near(50, solid.extrusionHeight);
    CProfile outline = model.findProfile(solid.startProfileId), hole = model.findProfile(solid.holeProfileIds.Single());
    Check.Equal("400 300 0 60", string.Join(" ", outline.rectangleCx, outline.rectangleCy, outline.radius, hole.radius));
    Check.Equal(profilePointTypeId.ppCenterPoint, hole.points[0].typeId);
    CMaterial m = model.findMaterial(solid.materialId);
    Check.Equal("Steel 200 100 50 40 10",
                string.Join(" ", m.name, m.rgbRed, m.rgbGreen, m.rgbBlue, m.shininessPrs, m.transparencyPrs));
    Check.True(model.getMaterials().Any(other => other.id == m.id) && model.findProfile(-1) == null);
    Check.Equal(1, new CMaterial { rgbRed = 255 }.nearestAcadColor);
  }

  public static void AListingThatIsLostIsAFailure() {
    CSolidModel model = Build(new CSolidModel());
    Check.True(model.writeModelDataDescriptionTo("plate.txt") && File.ReadAllText("plate.txt").Contains("Steel"));
    foreach (string path in new[] { "missing/plate.txt", "/dev/full", "", null })
      Check.True(!model.writeModelDataDescriptionTo(path), "refusing " + path);
  }

  public static void ADisposedModelIsEmptyUntilBuiltAgain() {
    CSolidModel model = Build(new CSolidModel());
    int error = 0;
    Check.True(!model.buildSolidModel(new Zdraw.C3dGeometry(), 0, ref error) && error < 0);
    model.Dispose();
    Check.True(model.getSolids(true) == null && model.nativeModel() == IntPtr.Zero);
    Check.Equal(1, Build(model).getSolids(true).Length);
  }
}
