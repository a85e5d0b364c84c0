using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/control.cpp.
  internal static partial class Native {
    [DllImport(Library)]
    internal static extern IntPtr tvb_control_arrowCursor();

    [DllImport(Library)]
    internal static extern IntPtr zd_init_zd_ctrl(IntPtr window, IntPtr callback);
    [DllImport(Library)]
    internal static extern int zd_is_zdraw_window(IntPtr window);
    [DllImport(Library)]
    internal static extern IntPtr zd_wndproc_func(IntPtr window, int message, IntPtr wParam, IntPtr lParam);
    [DllImport(Library)]
    internal static extern int zd_grid_set_mode(IntPtr view, ushort mode);
    [DllImport(Library)]
    internal static extern int zd_set_text3Dmode(IntPtr view, ushort mode);
    [DllImport(Library)]
    internal static extern int zd_cursor_set(IntPtr view, IntPtr cursor, ushort code);
    [DllImport(Library)]
    internal static extern int zd_enable_fnc(IntPtr view, uint bits);
    [DllImport(Library)]
    internal static extern int zd_disable_fnc(IntPtr view, uint bits);
    [DllImport(Library)]
    internal static extern int zd_facepicbkg_set(IntPtr view, byte r, byte g, byte b);
    [DllImport(Library)]
    internal static extern int zd_dragallowedmode_set(IntPtr view, uint mode);
    [DllImport(Library)]
    internal static extern int zd_facepicmousemode_set(IntPtr view, ushort bits);
    [DllImport(Library)]
    internal static extern int zd_set_max_multisampling_level(IntPtr view, int level);
    [DllImport(Library)]
    internal static extern int zd_picmode_set(IntPtr view, int mode);
    [DllImport(Library)]
    internal static extern int zd_calcresolution_set(IntPtr view, short level);
    [DllImport(Library)]
    internal static extern int zd_limits_set(IntPtr view, double xMin, double yMin, double xMax, double yMax);
    [DllImport(Library)]
    internal static extern int zd_obj_add(IntPtr view, uint id, ref Xyz origin, IntPtr xDirection,
        IntPtr zDirection, IntPtr model, ushort flags);
    [DllImport(Library)]
    internal static extern int zd_obj_delete_all(IntPtr view);
    [DllImport(Library)]
    internal static extern int zd_invapic(IntPtr view);
    [DllImport(Library)]
    internal static extern int zd_zoom_extents(IntPtr view);
    [DllImport(Library)]
    internal static extern int zd_zoom_minus(IntPtr view, double factor);
    [DllImport(Library)]
    internal static extern int zd_vpoint_set(IntPtr view, double x, double y, double z);
    [DllImport(Library)]
    internal static extern int zd_viewdir_set(IntPtr view, ref Xyz direction, ref Xyz up);
    [DllImport(Library)]
    internal static extern int zd_viewinfo_get(IntPtr view, [In, Out] double[] info);
    [DllImport(Library)]
    internal static extern int zd_viewinfo_set(IntPtr view, [In, Out] double[] info);
    [DllImport(Library)]
    internal static extern int zd_create_pen(IntPtr view, int number, int style, int width, int r, int g,
        int b);
  }
}
