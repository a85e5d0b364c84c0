using System;
using Tervane.Interop;

namespace Zdraw {
  // Each builder appends one shape or attribute. Attributes hold for the shapes after them.
  public partial class C3dGmodel {
    private const short Shininess = 5, Transparency = 6;
    private const string UsualFont = "Arial";

    private delegate bool PointWriter(IntPtr self, Xyz point, short linetype);

    /// <summary>Lines through at least two points.</summary>
    public bool addPolyLine(C3dPoint[] pts, short gmLinetypeNmb) {
      return AddRun(Corners(pts, 2), gmLinetypeNmb, Native.tvb_picture_addPolyLineStartPoint,
                    Native.tvb_picture_addPolyLineMidPoint,
                    (self, point, linetype) => Native.tvb_picture_addPolyLineEndPoint(self, point));
    }

    /// <summary>A convex planar face of at least three corners.</summary>
    public bool addPolyFace(C3dPoint[] pts, short gmLinetypeNmb) {
      return AddRun(Corners(pts, 3), gmLinetypeNmb, Native.tvb_picture_addPolyFaceStartPoint,
                    Native.tvb_picture_addPolyFaceMidPoint, Native.tvb_picture_addPolyFaceEndPoint);
    }

    /// <summary>A planar face that need not be convex.</summary>
    public bool addAsTriangleFaces(C3dPoint[] pts, short gmLinetypeNmb) {
      Xyz[] corners = Corners(pts, 3);
      return corners != null && handle.Call(
          self => Native.tvb_picture_addAsTriangleFaces(self, corners, corners.Length, gmLinetypeNmb));
    }

    /// <summary>One colour of the material, with channels from 0 to 1.</summary>
    public bool addMaterialProperty(materialProperty mpId, double r, double g, double b) {
      return handle.Call(self => Native.tvb_picture_addMaterialProperty(self, (short)mpId, r, g, b));
    }

    /// <summary>The material's shininess, in percent.</summary>
    public bool addShininess(double shinePrc) {
      return handle.Call(self => Native.tvb_picture_addMaterialProperty(self, Shininess, shinePrc / 100, 0,
          0));
    }

    /// <summary>The material's transparency, in percent.</summary>
    public bool addTransparency(double transPrc) {
      return handle.Call(self => Native.tvb_picture_addMaterialProperty(self, Transparency, transPrc, 0, 0));
    }

    /// <summary>A plain colour, with its shininess in percent.</summary>
    public bool addSurfaceColor(byte red, byte green, byte blue, byte shinePrc) {
      return handle.Call(self => Native.tvb_picture_addSurfaceColor(self, red, green, blue, shinePrc));
    }

    /// <summary>A disc or a ring.</summary>
    public bool addCircularFace(C3dPoint pCenter, C3dVector vNormal, double innerRadius, double outerRadius,
        short gmLinetypeNmb) {
      if (pCenter == null || vNormal == null) return false;
      return handle.Call(self => Native.tvb_picture_addCircularFace(self, pCenter.Xyz, vNormal.Xyz,
          innerRadius, outerRadius, gmLinetypeNmb));
    }

    /// <summary>Starts a grid, whose points are then added row by row.</summary>
    public bool addColorMesh(short nmbOfRows, short nmbOfColumns, short shininessPrs) {
      return handle.Call(self => Native.tvb_picture_addColorMesh(self, nmbOfRows, nmbOfColumns,
          shininessPrs));
    }

    /// <summary>The next point of the grid.</summary>
    public bool addColorMeshPoint(C3dPoint pt, short r, short g, short b) {
      if (pt == null) return false;
      return handle.Call(self => Native.tvb_picture_addColorMeshPoint(self, pt.Xyz, r, g, b));
    }

    /// <summary>A box whose length runs along the direction.</summary>
    public bool addBox(C3dPoint pCenter, C3dVector vDir, C3dVector vNormal, double length, double width,
        double height, short gmLinetypeNmb, int reservedForFlags_useZero) {
      if (pCenter == null || vDir == null || vNormal == null) return false;
      return handle.Call(self => Native.tvb_picture_addBox(self, pCenter.Xyz, vDir.Xyz, vNormal.Xyz, length,
          width, height, gmLinetypeNmb, reservedForFlags_useZero));
    }

    /// <summary>A round duct between two points.</summary>
    public bool addCylinder(C3dPoint pStart, C3dPoint pEnd, double diameter, short gmLinetypeNmb, int flags) {
      if (pStart == null || pEnd == null) return false;
      return handle.Call(self => Native.tvb_picture_addDuct_between(self, pStart.Xyz, pEnd.Xyz, diameter,
          gmLinetypeNmb, flags));
    }

    /// <summary>A round duct along a direction.</summary>
    public bool addCylinder(C3dPoint pCenter, C3dVector vDir, double diameter, double length,
        short gmLinetypeNmb, int flags) {
      if (pCenter == null || vDir == null) return false;
      return handle.Call(self => Native.tvb_picture_addDuct_along(self, pCenter.Xyz, vDir.Xyz, diameter,
          length, gmLinetypeNmb, flags));
    }

    /// <summary>A cone between two circles.</summary>
    public bool addCone(C3dPoint pStart, double diameterStart, C3dPoint pEnd, double diameterEnd,
        short gmLinetypeNmb) {
      if (pStart == null || pEnd == null) return false;
      return handle.Call(self => Native.tvb_picture_addCone(self, pStart.Xyz, diameterStart, pEnd.Xyz,
          diameterEnd, gmLinetypeNmb));
    }

    /// <summary>A line of text, which must not be empty. The alignment combines <see
    /// cref="taFlags"/>.</summary>
    public bool addTextLine(C3dPoint pTxt, C3dVector txtDir, C3dVector txtNormal, double textHeight,
        string text, string fontFamily, byte rgbRed, byte rgbGreen, byte rgbBlue, short alignFlags,
        bool isBold, bool isItalic, bool isUnderlined) {
      if (pTxt == null || txtDir == null || txtNormal == null) return false;
      if (string.IsNullOrEmpty(text) || fontFamily == null) return false;
      return handle.Call(self => Native.tvb_picture_addWtextLineAf(self, pTxt.Xyz, txtDir.Xyz, txtNormal.Xyz,
          textHeight, text, fontFamily, rgbRed, rgbGreen, rgbBlue, isBold, isItalic, isUnderlined,
          alignFlags));
    }

    /// <summary>A line of text in plain Arial.</summary>
    public bool addTextLine(C3dPoint pTxt, C3dVector txtDir, C3dVector txtNormal, double textHeight,
        string text, byte rgbRed, byte rgbGreen, byte rgbBlue, short alignFlags) {
      return addTextLine(pTxt, txtDir, txtNormal, textHeight, text, UsualFont, rgbRed, rgbGreen, rgbBlue,
          alignFlags, false, false, false);
    }

    // Null unless there are enough points and none is missing.
    private static Xyz[] Corners(C3dPoint[] points, int fewest) {
      if (points == null || points.Length < fewest || Array.Exists(points,
          point => point == null)) return null;
      return Array.ConvertAll(points, point => point.Xyz);
    }

    private bool AddRun(Xyz[] points, short linetype, PointWriter first, PointWriter inner,
        PointWriter last) {
      using (var self = new Lease(handle)) {
        if (!self.Ok || points == null) return false;
        for (int i = 0; i < points.Length; i++) {
          PointWriter write = i == 0 ? first : i < points.Length - 1 ? inner : last;
          if (!write(self, points[i], linetype)) return false;
        }
        return true;
      }
    }
  }
}
