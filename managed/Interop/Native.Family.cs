using System;
using System.Runtime.InteropServices;
using Zmodel;

namespace Tervane.Interop {
  // Declares managed/bridge/family.cpp.
  internal static partial class Native {
    [DllImport(Library)]
    internal static extern IntPtr tvb_family_new();
    [DllImport(Library)]
    internal static extern void tvb_family_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_family_reset(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_family_build(IntPtr self, IntPtr model, int flags, ref int error);
    [DllImport(Library)]
    internal static extern void tvb_family_sprintTo(IntPtr self, IntPtr lines);
    [DllImport(Library)]
    internal static extern IntPtr tvb_family_firstSolid(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_family_firstMaterial(IntPtr self);
    [DllImport(Library)]
    internal static extern IntPtr tvb_family_solidPtr(IntPtr self, int id);
    [DllImport(Library)]
    internal static extern IntPtr tvb_family_curvePtr(IntPtr self, int id);
    [DllImport(Library)]
    internal static extern IntPtr tvb_family_materialPtr(IntPtr self, int id);

    [DllImport(Library)]
    internal static extern IntPtr tvb_solid_read(IntPtr self, out SolidRecord record);

    [DllImport(Library)]
    internal static extern void tvb_profile_read(IntPtr self, out ProfileRecord record);

    [DllImport(Library)]
    internal static extern IntPtr tvb_profile_point_read(IntPtr self, out ProfilePointRecord record);

    [DllImport(Library)]
    internal static extern IntPtr tvb_material_read(IntPtr self, out MaterialRecord record);
    [DllImport(Library)]
    internal static extern IntPtr tvb_material_name(IntPtr self);

    [DllImport(Library)]
    internal static extern short tvb_dxf_nearestAcadColor(short r, short g, short b);
  }
}
