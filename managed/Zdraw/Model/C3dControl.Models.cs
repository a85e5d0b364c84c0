using System;
using System.Runtime.InteropServices;
using Tervane.Interop;

namespace Zdraw {
  // Putting pictures and models into the view. A zero address does nothing.
  public partial class C3dControl {
    private const ushort HidesItself = 0x1, NotPickable = 0x40;
    private const uint PictureObject = 1;
    private const short MediumResolution = 1;
    private const double Limit = 10;

    /// <summary>Rebuilds the geometry's picture and shows it.</summary>
    public void viewModel(C3dGeometry gm, bool resetZoom) { viewModel(gm, resetZoom, true); }

    /// <summary>Shows the geometry with its own view settings. Without <paramref name="resetZoom"/> the
    /// direction and the zoom stay; without <paramref name="updateModelCalculations"/> only an empty picture
    /// is built.</summary>
    public void viewModel(C3dGeometry gm, bool resetZoom, bool updateModelCalculations) {
      OnView(view => C3dGeometry.HandleOf(gm).Run(geometry => {
        bool built = updateModelCalculations ? Native.tvb_geometry_calculatePictureModel(geometry)
                                             : Native.tvb_geometry_updatePicIfNeeded(geometry);
        if (!built) return;
        TakeSettings(geometry);
        Xyz direction, up;
        Native.tvb_geometry_getViewDirection(geometry, out direction, out up);
        int mode = Native.tvb_geometry_isInRenderedMode(geometry) ? RenderedMode : HiddenLineMode;
        Show(Native.tvb_geometry_pic(geometry), mode, resetZoom, direction, up, 1);
        redraw();
      }));
    }

    /// <summary>Shows the CGmModel at <paramref name="pic"/>. The two CGmVector addresses and the ratio count
    /// only when the view is reset.</summary>
    public void viewModel(IntPtr pic, int zdPicMode, bool resetZoomAndViewDir, IntPtr eyeDir,
        IntPtr eyeNormal, double zoomRatio) {
      if (IsAlive && pic != IntPtr.Zero)
        Show(pic, zdPicMode, resetZoomAndViewDir, VectorAt(eyeDir), VectorAt(eyeNormal), zoomRatio);
    }

    /// <summary>Shows the CGmModel at that address as a wire frame, from above.</summary>
    public void view2dSymbol(IntPtr pic) {
      if (!IsAlive || pic == IntPtr.Zero) return;
      Clear(WireFrameMode);
      Native.zd_limits_set(handle, -Limit, -Limit, Limit, Limit);
      setViewPoint(0, 0, 1);
      Add(pic, NotPickable);
      Native.zd_zoom_extents(handle);
    }

    /// <summary>Shows another picture with the present settings.</summary>
    public void updateCurrentGeometry(C3dGmodel gm, bool resetZoom) {
      OnView(view => C3dGmodel.HandleOf(gm).Run(picture => {
        resetPic();
        Add(picture, HidesItself | NotPickable);
        if (resetZoom) Native.zd_zoom_extents(view);
        redraw();
      }));
    }

    /// <summary>Takes the textures of the CZmodel at that address.</summary>
    public void initMaterials(IntPtr model) { Take(model, Native.tvb_zmodel_giveTextures); }

    /// <summary>Takes the lamps of the CZmodel at that address.</summary>
    public void initLightning(IntPtr model) { Take(model, Native.tvb_zmodel_giveLamps); }

    /// <summary>Takes the bitmaps of the CZmodel at that address.</summary>
    public void init2dBitmaps(IntPtr model) { Take(model, Native.tvb_zmodel_giveBitmaps); }

    private void Take(IntPtr model, Action<IntPtr, IntPtr> give) {
      if (model != IntPtr.Zero) OnView(view => give(model, view));
    }

    private void TakeSettings(IntPtr geometry) {
      IntPtr model = Native.tvb_geometry_zm(geometry);
      initMaterials(model);
      initLightning(model);
      init2dBitmaps(model);
      short red, green, blue;
      Native.tvb_geometry_getRenderBkgColor(geometry, out red, out green, out blue);
      setRenderedBkgColor(red, green, blue);
      Native.tvb_geometry_configurePens(geometry, handle);
    }

    private void Show(IntPtr picture, int mode, bool resetView, Xyz direction, Xyz up, double zoomRatio) {
      const double NoZoomWithin = 0.0001;
      Clear(mode);
      if (resetView) {
        Native.zd_limits_set(handle, -Limit, -Limit, Limit, Limit);
        Native.zd_viewdir_set(handle, ref direction, ref up);
      }
      Add(picture, HidesItself | NotPickable);
      if (!resetView) return;
      Native.zd_zoom_extents(handle);
      if (Math.Abs(zoomRatio - 1) > NoZoomWithin) Native.zd_zoom_minus(handle, zoomRatio);
    }

    private void Clear(int mode) {
      resetPic();
      Native.zd_picmode_set(handle, mode);
      Native.zd_calcresolution_set(handle, MediumResolution);
    }

    private void Add(IntPtr picture, ushort flags) {
      var origin = new Xyz();
      Native.zd_obj_add(handle, PictureObject, ref origin, IntPtr.Zero, IntPtr.Zero, picture, flags);
    }

    // The view refuses a direction without length, and keeps its own.
    private static Xyz VectorAt(IntPtr address) {
      return address == IntPtr.Zero ? new Xyz() : (Xyz)Marshal.PtrToStructure(address, typeof(Xyz));
    }
  }
}
