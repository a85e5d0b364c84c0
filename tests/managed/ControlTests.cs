using System;
using System.Runtime.InteropServices;
using Zdraw;

static class ControlTests {
  const string Library = "native/libTervane_x64_2002.so";

  [DllImport(Library, CharSet = CharSet.Unicode)]
  static extern IntPtr CreateWindowExW(int exStyle, string className, string title, int style, int x, int y, int width,
                                       int height, IntPtr parent, IntPtr menu, IntPtr instance, IntPtr parameter);
  [DllImport(Library)]
  static extern int DestroyWindow(IntPtr window);

  public static void AControlShowsModelsUntilItsWindowGoes() {
    string name = null;
    ZdrawModule.getWndClassName(ref name);
    IntPtr none = IntPtr.Zero, window = CreateWindowExW(0, name, "", 0, 0, 0, 300, 200, none, none, none, none);
    var control = new C3dControl(window, 4);
    C3dGeometry plate = GeometryTests.Plate();
    plate.setViewMode(viewMode.vmWireframeDimValues);
    plate.setViewAngle(90, 0);
    control.viewModel(plate, true);
    double[] fitted = null, state = null;
    Check.True(control.getViewState(ref fitted));
    Check.Near(1, fitted[5], 1e-6);
    Check.True(fitted[2] * 400 > 200 && fitted[2] * 400 <= 300, "the plate filling the width");

    plate.setViewAngle(0, 0);
    control.viewModel(plate, false);
    plate.Dispose();
    control.zoom(2);
    control.getViewState(ref state);
    Check.Near(1, state[5], 1e-6);
    Check.Near(2 * fitted[2], state[2], 1e-6);
    control.setViewState(fitted);
    control.getViewState(ref state);
    Check.Near(fitted[2], state[2]);

    GeometryTests.CallEveryMember(control, false);
    DestroyWindow(window);
    Check.True(!control.getViewState(ref state) && Array.TrueForAll(state, value => value == 1));
  }
}
