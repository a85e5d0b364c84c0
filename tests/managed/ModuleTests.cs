using Zdraw;

static class ModuleTests {
  public static void OnlyAGivenNameRenamesTheWindowClass() {
    string name = null;
    ZdrawModule.initWndclass(wndClassModeId.wcmUseDefault, "Unused");
    ZdrawModule.initWndclass(wndClassModeId.wcmUseGiven, "");
    ZdrawModule.getWndClassName(ref name);
    Check.Equal("ZDRAW_WND", name);
    ZdrawModule.close();
    ZdrawModule.initWndclass(wndClassModeId.wcmUseGiven, "N\u00e4kym\u00e4");
    ZdrawModule.getWndClassName(ref name);
    Check.Equal("N\u00e4kym\u00e4", name);
    ZdrawModule.initWndclass(wndClassModeId.wcmUseGiven, "ZDRAW_WND");
  }
}
