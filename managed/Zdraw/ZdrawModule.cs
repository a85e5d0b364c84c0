using Tervane.Interop;

namespace Zdraw {
  /// <summary>Under which name the view's window class is registered.</summary>
  public enum wndClassModeId {
    /// <summary>"ZDRAW_WND", or the value of the environment variable ZDRAW_WNDCLASSNAME.</summary>
    wcmUseDefault = 0,
    /// <summary>The name that is passed along.</summary>
    wcmUseGiven = 1,
    /// <summary>The library registers no class.</summary>
    wcmUseNone = 2,
  }

  /// <summary>Starts and stops the view module for the whole process.</summary>
  public class ZdrawModule {
    private const int NameBufferLength = 200;

    /// <summary>Starts drawing and, the first time, registers the window class.</summary>
    public static void init() { Native.zdraw_init(); }

    /// <summary>Like <see cref="init"/>, with a choice of class name. wcmUseGiven without a name does nothing.</summary>
    public static void initWndclass(wndClassModeId mode, string name) {
      switch (mode) {
        case wndClassModeId.wcmUseGiven:
          if (!string.IsNullOrEmpty(name)) Native.zdraw_init_wndclass((int)mode, name);
          break;
        case wndClassModeId.wcmUseNone:
          Native.zdraw_init_wndclass((int)mode, null);
          break;
        default:
          init();
          break;
      }
    }

    /// <summary>Gives the name of the window class, registering it on demand.</summary>
    public static void getWndClassName(ref string name) {
      var buffer = new char[NameBufferLength];
      Native.zdraw_get_wndclass_name(buffer, buffer.Length);
      name = Native.TextOf(buffer);
    }

    /// <summary>Stops drawing and unregisters the window class.</summary>
    public static void close() { Native.zdraw_close(); }
  }
}
