using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/model_geometry.cpp.
  internal static partial class Native {
    [DllImport(Library)]
    internal static extern IntPtr tvb_geometry_new();
    [DllImport(Library)]
    internal static extern void tvb_geometry_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_geometry_zm(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_geometry_pic(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_geometry_zmdStream(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_setZmodel(IntPtr self, IntPtr stream);
    [DllImport(Library)]
    internal static extern IntPtr tvb_geometry_zmodelParameterSetValues(IntPtr self);
    [DllImport(Library, CharSet = CharSet.Unicode)]
    internal static extern void tvb_geometry_setZmodelParameterSetValues(IntPtr self, string values);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_getDetailMode(IntPtr self, ref short mode, ref short level,
        ref short platform);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_updatePicIfNeeded(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_appendAndScalePicFrom(IntPtr self, IntPtr other, short id1,
        short id2);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_appendMaterialsAndPicture(IntPtr self, IntPtr other,
        IntPtr picture);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_getConnectionPoint(IntPtr self, short id, IntPtr point);
    [DllImport(Library)]
    internal static extern void tvb_geometry_getConnectionPoints(IntPtr self, short minId, short maxId,
        IntPtr points);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setFncFlag(IntPtr self, byte bits);
    [DllImport(Library)]
    internal static extern void tvb_geometry_delFncFlag(IntPtr self, byte bits);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_isInRenderedMode(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_geometry_getRenderBkgColor(IntPtr self, out short r, out short g,
        out short b);
    [DllImport(Library)]
    internal static extern void tvb_geometry_getViewAngle(IntPtr self, ref float horizontal,
        ref float vertical);
    [DllImport(Library)]
    internal static extern void tvb_geometry_getViewDirection(IntPtr self, out Xyz direction, out Xyz up);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_getViewState(IntPtr self, [In, Out] double[] state);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setViewState(IntPtr self, [In, Out] double[] state);
    [DllImport(Library)]
    internal static extern void tvb_geometry_configurePens(IntPtr self, IntPtr view);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_drawPng(IntPtr self, IntPtr png, int width, int height);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_write2dDxf(IntPtr self, IntPtr stream, int flags);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_write3dDxf(IntPtr self, IntPtr stream, int flags);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_writeX3d(IntPtr self, IntPtr stream,
        [MarshalAs(UnmanagedType.I1)] bool html, int width, int height);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_writeZmdJson(IntPtr self, IntPtr stream, double scale,
        int flags);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_writeThreeJsJSON(IntPtr self, IntPtr stream, string imageFolder,
        double scale, int flags);
    [DllImport(Library)]
    internal static extern void tvb_geometry_reset(IntPtr self);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_readZmodel(IntPtr self, string fileNameFullPath);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_updateZmodelCalculations(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_calculatePictureModel(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_setDetailMode(IntPtr self, short mode, short level,
        short platform);
    [DllImport(Library)]
    internal static extern short tvb_geometry_getSuppportedDetailModes(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_geometry_usePenDefinitionsByZmodel(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_initPen(IntPtr self, short nmb, short style, short width,
        [MarshalAs(UnmanagedType.I1)] bool widthIsPixels, short red, short green, short blue);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setViewMode(IntPtr self, int mode);
    [DllImport(Library)]
    internal static extern void tvb_geometry_useDimtextHeightByZmodel(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_geometry_useDimlineArrowLengthByZmodel(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_geometry_useDimtextColorByZmodel(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setDimtextHeight(IntPtr self, short height,
        [MarshalAs(UnmanagedType.I1)] bool isPixels);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setDimlineArrowLength(IntPtr self, float length,
        [MarshalAs(UnmanagedType.I1)] bool isPixels);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setDimtextColor(IntPtr self, short r, short g, short b);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setZdrawCalculationReso(IntPtr self, short resolution);
    [DllImport(Library)]
    internal static extern void tvb_geometry_enableRenderPerspective(IntPtr self,
        [MarshalAs(UnmanagedType.I1)] bool enable);
    [DllImport(Library)]
    internal static extern void tvb_geometry_enablePixelFmtOptimization(IntPtr self,
        [MarshalAs(UnmanagedType.I1)] bool enable);
    [DllImport(Library)]
    internal static extern void tvb_geometry_enableRenderAntiAlias(IntPtr self,
        [MarshalAs(UnmanagedType.I1)] bool enable);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setWireframeBkgColor(IntPtr self, short r, short g, short b);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setRenderBkgColor(IntPtr self, short r, short g, short b);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setViewAngle(IntPtr self, float horizontal, float vertical);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setDefaultViewDirection(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_geometry_rotateViewAngleHorizontal(IntPtr self, float deg);
    [DllImport(Library)]
    internal static extern void tvb_geometry_rotateViewAngleVertical(IntPtr self, float deg);
    [DllImport(Library)]
    internal static extern void tvb_geometry_zoom(IntPtr self, float kz);
    [DllImport(Library)]
    internal static extern void tvb_geometry_setZoomPlusPoint(IntPtr self, int xPix, int yPix, float kZoom);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_drawPng_file(IntPtr self, string pngFilenameFullpath,
        short pixWidth, short pixHeight);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_write2dDxf_file(IntPtr self, string filenameFullpath, int flags);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_write3dDxf_file(IntPtr self, string filenameFullpath, int flags);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_writeX3d_file(IntPtr self, string folderPath,
        string filenamePrefix, [MarshalAs(UnmanagedType.I1)] bool writeHtml, int wndWidthPix,
            int wndHeightPix);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_geometry_writeThreeJsJSON_file(IntPtr self,
        string targetFileNameFullPath, double kScale, int flags);
  }
}
