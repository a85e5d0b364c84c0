using System;
using Tervane.Interop;

namespace Zdraw {
  /// <summary>Shows models in a host's window. It shows copies, so they may change or be disposed of
  /// afterwards. The view belongs to the window: if it could not be set up, or the window is gone, the
  /// members do nothing.</summary>
  public partial class C3dControl {
    private const uint MiddleButtonPans = 0x1, WheelZooms = 0x2, Perspective = 0x40;
    private const uint RenderedTexts = 0x10000, LeftButtonRotates = 0x20000;
    private const int HiddenLineMode = 0, RenderedMode = 1, WireFrameMode = 2;
    private const ushort NoGrid = 0, TextsInEveryView = 1, NormalCursor = 0, AllMouseEvents = 15;
    private const uint DragMode = 2;
    private const int ViewStateLength = 10;

    private readonly IntPtr window, handle;

    /// <summary>Sets the window up to show a rendered picture that the left button turns.</summary>
    public C3dControl(IntPtr window) : this(window, null) {}

    /// <summary>The same, with a limit on the samples that smooth each pixel.</summary>
    public C3dControl(IntPtr window, int maxMSAALevel) : this(window, (int?)maxMSAALevel) {}

    private C3dControl(IntPtr window, int? mostSamples) {
      this.window = window;
      handle = Native.zd_init_zd_ctrl(window, IntPtr.Zero);
      OnView(view => {
        Native.zd_grid_set_mode(view, NoGrid);
        Native.zd_set_text3Dmode(view, TextsInEveryView);
        Native.zd_cursor_set(view, Native.tvb_control_arrowCursor(), NormalCursor);
        Native.zd_enable_fnc(view, LeftButtonRotates | Perspective | WheelZooms | MiddleButtonPans);
        setRenderedBkgColor(50, 180, 230);
        Native.zd_dragallowedmode_set(view, DragMode);
        Native.zd_facepicmousemode_set(view, AllMouseEvents);
        if (mostSamples.HasValue) Native.zd_set_max_multisampling_level(view, mostSamples.Value);
        setRenderedMode();
      });
    }

    /// <summary>The host forwards its window's messages through this.</summary>
    public int wndProc(IntPtr hwnd, int msg, IntPtr wpar, IntPtr lpar) {
      return unchecked((int)Native.zd_wndproc_func(hwnd, msg, wpar, lpar).ToInt64());
    }

    /// <summary>Channels run from 0 to 255.</summary>
    public void setRenderedBkgColor(int r, int g, int b) {
      OnView(view => Native.zd_facepicbkg_set(view, (byte)r, (byte)g, (byte)b));
    }

    /// <summary>Dragging with the left button turns the view.</summary>
    public void enableLeftBtnRotate() { OnView(view => Native.zd_enable_fnc(view, LeftButtonRotates)); }

    /// <summary>The left button leaves the view alone.</summary>
    public void disableLeftBtnRotate() { OnView(view => Native.zd_disable_fnc(view, LeftButtonRotates)); }

    /// <summary>Shows texts among shaded faces.</summary>
    public void enableTextInRenderedMode() { OnView(view => Native.zd_enable_fnc(view, RenderedTexts)); }

    /// <summary>Hides texts among shaded faces.</summary>
    public void disableTextInRenderedMode() { OnView(view => Native.zd_disable_fnc(view, RenderedTexts)); }

    /// <summary>Renders in perspective.</summary>
    public void enablePerspectiveInRenderedMode() { OnView(view => Native.zd_enable_fnc(view, Perspective)); }

    /// <summary>Renders in parallel projection.</summary>
    public void disablePerspectiveInRenderedMode() {
      OnView(view => Native.zd_disable_fnc(view, Perspective));
    }

    /// <summary>Shows the visible edges.</summary>
    public void setEdgepicMode() { OnView(view => Native.zd_picmode_set(view, HiddenLineMode)); }

    /// <summary>Shows shaded faces.</summary>
    public void setRenderedMode() { OnView(view => Native.zd_picmode_set(view, RenderedMode)); }

    /// <summary>Empties the view without redrawing it.</summary>
    public void resetPic() { OnView(view => Native.zd_obj_delete_all(view)); }

    /// <summary>Asks for the window to be painted.</summary>
    public void redraw() { OnView(view => Native.zd_invapic(view)); }

    /// <summary>The direction from the model to the eye.</summary>
    public void setViewPoint(double vpx, double vpy, double vpz) {
      OnView(view => Native.zd_vpoint_set(view, vpx, vpy, vpz));
    }

    /// <summary>Empties the view and redraws it.</summary>
    public void reset() {
      resetPic();
      redraw();
    }

    /// <summary>Fits the picture, then multiplies the scale by the ratio.</summary>
    public void zoom(float zoomRatio) {
      const float NoZoomWithin = 0.02f;
      OnView(view => {
        Native.zd_zoom_extents(view);
        if (Math.Abs(zoomRatio - 1) > NoZoomWithin) Native.zd_zoom_minus(view, zoomRatio);
      });
    }

    /// <summary>Defines a pen. The colour has red in its lowest byte.</summary>
    public void initPen(short nmb, int style, int width_pix, uint rgb) {
      OnView(view => Native.zd_create_pen(view, nmb, style, -width_pix, (byte)rgb, (byte)(rgb >> 8),
          (byte)(rgb >> 16)));
    }

    /// <summary>The offsets and scales in x and y, the direction towards the eye and the up vector. A failure
    /// gives ten ones.</summary>
    public bool getViewState(ref double[] state) {
      var values = new double[ViewStateLength];
      bool known = IsAlive && Native.zd_viewinfo_get(handle, values) == 0;
      Arrays.Give(known ? values : Array.ConvertAll(values, value => 1.0), ref state);
      return known;
    }

    /// <summary>Restores what <see cref="getViewState"/> gave. Fewer than ten values are ignored.</summary>
    public void setViewState(double[] state) {
      if (state != null && state.Length >= ViewStateLength) OnView(view => Native.zd_viewinfo_set(view,
          state));
    }

    // The address of a view that died with its window may have gone to another view since.
    private bool IsAlive { get { return handle != IntPtr.Zero && Native.zd_is_zdraw_window(window) != 0; } }

    private void OnView(Action<IntPtr> work) {
      if (IsAlive) work(handle);
    }
  }
}
