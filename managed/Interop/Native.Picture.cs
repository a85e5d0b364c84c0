using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/picture.cpp.
  internal static partial class Native {
    [DllImport(Library)]
    internal static extern IntPtr tvb_connection_new();
    [DllImport(Library)]
    internal static extern void tvb_connection_delete(IntPtr self);

    [DllImport(Library)]
    internal static extern IntPtr tvb_connections_new();
    [DllImport(Library)]
    internal static extern void tvb_connections_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_connections_length(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_connections_cpAt(IntPtr self, int index);

    [DllImport(Library)]
    internal static extern IntPtr tvb_picture_new();
    [DllImport(Library)]
    internal static extern void tvb_picture_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_picture_nodes(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_setNodes(IntPtr self, IntPtr bytes, int size);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_copyModeldataFrom(IntPtr self, IntPtr other);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_appendModeldataFrom(IntPtr self, IntPtr other);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_getConnectionPoint(IntPtr self, short id, IntPtr point);
    [DllImport(Library)]
    internal static extern void tvb_picture_getConnectionPoints(IntPtr self, short minId, short maxId,
        IntPtr points);
    [DllImport(Library)]
    internal static extern void tvb_picture_getBoundingBox(IntPtr self, out Xyz min, out Xyz max);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addPolyLineStartPoint(IntPtr self, Xyz p, short linetype);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addPolyLineMidPoint(IntPtr self, Xyz p, short linetype);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addPolyFaceStartPoint(IntPtr self, Xyz p, short linetype);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addPolyFaceMidPoint(IntPtr self, Xyz p, short linetype);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addPolyFaceEndPoint(IntPtr self, Xyz p, short linetype);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addPolyLineEndPoint(IntPtr self, Xyz p);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addAsTriangleFaces(IntPtr self, Xyz[] points, int count,
        short linetype);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addMaterialProperty(IntPtr self, short property, double a,
        double b, double c);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addWtextLineAf(IntPtr self, Xyz p, Xyz along, Xyz normal,
        double height, string text, string font, byte r, byte g, byte b,
        [MarshalAs(UnmanagedType.I1)] bool bold, [MarshalAs(UnmanagedType.I1)] bool italic,
            [MarshalAs(UnmanagedType.I1)] bool underlined, short align);
    [DllImport(Library)]
    internal static extern void tvb_picture_reset(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_picture_nmbOfNodes(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_move(IntPtr self, Xyz vMovement);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_moveAndRotate(IntPtr self, Xyz pFrom, Xyz vxFrom, Xyz vzFrom,
        Xyz pTo, Xyz vxTo, Xyz vzTo);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_scale(IntPtr self, double kx, double ky, double kz);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addSurfaceColor(IntPtr self, byte red, byte green, byte blue,
        byte shinePrc);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addCircularFace(IntPtr self, Xyz pCenter, Xyz vNormal,
        double innerRadius, double outerRadius, short gmLinetypeNmb);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addColorMesh(IntPtr self, short nmbOfRows, short nmbOfColumns,
        short shininessPrs);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addColorMeshPoint(IntPtr self, Xyz pt, short r, short g, short b);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addBox(IntPtr self, Xyz pCenter, Xyz vDir, Xyz vNormal,
        double length, double width, double height, short gmLinetypeNmb, int flags);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addDuct_between(IntPtr self, Xyz pStart, Xyz pEnd,
        double diameter, short gmLinetypeNmb, int flags);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addDuct_along(IntPtr self, Xyz pCenter, Xyz vDir,
        double diameter, double length, short gmLinetypeNmb, int flags);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_picture_addCone(IntPtr self, Xyz pStart, double diameterStart, Xyz pEnd,
        double diameterEnd, short gmLinetypeNmb);
  }
}
