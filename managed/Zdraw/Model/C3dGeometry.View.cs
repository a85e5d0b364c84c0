using Tervane.Interop;

namespace Zdraw {
  // The settings with which drawPng() and C3dControl show the model.
  public partial class C3dGeometry {
    private const byte KeepPictureOrigin = 1, TextsInRenderedMode = 2;
    private const int ViewStateLength = 6;

    /// <summary>Another mode than the present one also resets the saved view.</summary>
    public void setViewMode(viewMode mode) {
      handle.Run(self => Native.tvb_geometry_setViewMode(self, (int)mode));
    }

    /// <summary>Leaves the picture where the model has it, instead of centring it.</summary>
    public void useOriginalPictureOrigin() {
      handle.Run(self => Native.tvb_geometry_setFncFlag(self, KeepPictureOrigin));
    }

    /// <summary>Whether texts show among shaded faces.</summary>
    public void enableTextVisibilityInRenderedMode(bool enable) {
      if (enable) handle.Run(self => Native.tvb_geometry_setFncFlag(self, TextsInRenderedMode));
      else handle.Run(self => Native.tvb_geometry_delFncFlag(self, TextsInRenderedMode));
    }

    /// <summary>Takes the height, the arrows and the colour of dimensions from the model.</summary>
    public void useAllDimtextSettingsByZmodel() {
      useDimtextHeightByZmodel();
      useDimlineArrowLengthByZmodel();
      useDimtextColorByZmodel();
    }

    /// <summary>Takes the height of dimension texts from the model.</summary>
    public void useDimtextHeightByZmodel() {
      handle.Run(self => Native.tvb_geometry_useDimtextHeightByZmodel(self));
    }

    /// <summary>Takes the length of dimension arrows from the model.</summary>
    public void useDimlineArrowLengthByZmodel() {
      handle.Run(self => Native.tvb_geometry_useDimlineArrowLengthByZmodel(self));
    }

    /// <summary>Takes the colour of dimensions from the model.</summary>
    public void useDimtextColorByZmodel() {
      handle.Run(self => Native.tvb_geometry_useDimtextColorByZmodel(self));
    }

    /// <summary>In pixels or in the model's units.</summary>
    public void setDimtextHeight(short height, bool isPixels) {
      handle.Run(self => Native.tvb_geometry_setDimtextHeight(self, height, isPixels));
    }

    /// <summary>In pixels or in the model's units.</summary>
    public void setDimlineArrowLength(float length, bool isPixels) {
      handle.Run(self => Native.tvb_geometry_setDimlineArrowLength(self, length, isPixels));
    }

    /// <summary>Channels run from 0 to 255.</summary>
    public void setDimtextColor(short r, short g, short b) {
      handle.Run(self => Native.tvb_geometry_setDimtextColor(self, r, g, b));
    }

    /// <summary>How finely curves are divided.</summary>
    public void setCalculationResolution(calculationResolution resolution) {
      handle.Run(self => Native.tvb_geometry_setZdrawCalculationReso(self, (short)resolution));
    }

    /// <summary>On at first.</summary>
    public void enableRenderPerspective(bool enable) {
      handle.Run(self => Native.tvb_geometry_enableRenderPerspective(self, enable));
    }

    /// <summary>Whether rendering searches for the best pixel format.</summary>
    public void enablePixelFmtOptimization(bool enable) {
      handle.Run(self => Native.tvb_geometry_enablePixelFmtOptimization(self, enable));
    }

    /// <summary>On at first.</summary>
    public void enableRenderAntiAlias(bool enable) {
      handle.Run(self => Native.tvb_geometry_enableRenderAntiAlias(self, enable));
    }

    /// <summary>The background of edge pictures.</summary>
    public void setWireframeBkgColor(short r, short g, short b) {
      handle.Run(self => Native.tvb_geometry_setWireframeBkgColor(self, r, g, b));
    }

    /// <summary>The background of rendered pictures.</summary>
    public void setRenderBkgColor(short r, short g, short b) {
      handle.Run(self => Native.tvb_geometry_setRenderBkgColor(self, r, g, b));
    }

    /// <summary>The eye's bearing (0 to 360) and elevation (-90 to 90). An angle outside its range is
    /// ignored.</summary>
    public void setViewAngle(float horizontal_deg, float vertical_deg) {
      handle.Run(self => Native.tvb_geometry_setViewAngle(self, horizontal_deg, vertical_deg));
    }

    /// <summary>Looks from the model's own viewpoint.</summary>
    public void setDefaultViewDirection() {
      handle.Run(self => Native.tvb_geometry_setDefaultViewDirection(self));
    }

    /// <summary>Adds to the bearing.</summary>
    public void rotateViewAngleHorizontal(float deg) {
      handle.Run(self => Native.tvb_geometry_rotateViewAngleHorizontal(self, deg));
    }

    /// <summary>Adds to the elevation, as far as the poles.</summary>
    public void rotateViewAngleVertical(float deg) {
      handle.Run(self => Native.tvb_geometry_rotateViewAngleVertical(self, deg));
    }

    /// <summary>Multiplies the scale; before the first drawing, the one that fits the picture.</summary>
    public void zoom(float kz) { handle.Run(self => Native.tvb_geometry_zoom(self, kz)); }

    /// <summary>The next drawing zooms about this pixel.</summary>
    public void setZoomPlusPoint(int xPix, int yPix, float kZoom) {
      handle.Run(self => Native.tvb_geometry_setZoomPlusPoint(self, xPix, yPix, kZoom));
    }

    /// <summary>The eye's bearing and elevation.</summary>
    public void getViewAngle(ref float horizontal_deg, ref float vertical_deg) {
      horizontal_deg = vertical_deg = 0;
      using (var self = new Lease(handle)) {
        if (self.Ok) Native.tvb_geometry_getViewAngle(self, ref horizontal_deg, ref vertical_deg);
      }
    }

    /// <summary>The offsets and scales in x and y, then the two angles. False and empty until the view has
    /// been drawn or set.</summary>
    public bool getViewState(ref double[] state) {
      var values = new double[ViewStateLength];
      bool known = handle.Call(self => Native.tvb_geometry_getViewState(self, values));
      return Arrays.Give(known ? values : null, ref state);
    }

    /// <summary>Restores what <see cref="getViewState"/> gave. Fewer than six values are ignored.</summary>
    public void setViewState(ref double[] state) {
      double[] values = state;
      if (values != null && values.Length >= ViewStateLength)
        handle.Run(self => Native.tvb_geometry_setViewState(self, values));
    }
  }
}
