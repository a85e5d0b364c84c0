using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/product_model.cpp.
  internal static partial class Native {
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_isEmpty(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getName(IntPtr self, IntPtr text);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getDescription(IntPtr self, IntPtr text);
    [DllImport(Library)]
    internal static extern int tvb_zmodel_nmbOfParams(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getParamNameAt(IntPtr self, int index, IntPtr text);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getParamDescriptionAt(IntPtr self, int index, IntPtr text);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getParamValueAt(IntPtr self, int index, IntPtr text);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getParamValue_number(IntPtr self, string name, ref double value);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getParamValue_text(IntPtr self, string name, IntPtr text);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getParamValueRange(IntPtr self, string name, ref double minimum,
        ref double maximum, ref double step, ref double defaultValue);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_setParamValue_number(IntPtr self, string name, double value);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_setParamValue_text(IntPtr self, string name, string text);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_stepNextParamValue(IntPtr self, string name);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_stepPrevParamValue(IntPtr self, string name);
    [DllImport(Library)]
    internal static extern int tvb_zmodel_nmbOfPublicVariables(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getPublicVariableAt(IntPtr self, int index, IntPtr name,
        IntPtr description, ref double value);
    [DllImport(Library)]
    internal static extern int tvb_zmodel_nmbOfMaterials(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_zmodel_getMaterialAt(IntPtr self, int index, out MaterialRecord record,
        IntPtr name);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_setMaterialColor(IntPtr self, short id, byte r, byte g, byte b);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_setMaterialShininess(IntPtr self, short id, short percent);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_setMaterialTransparency(IntPtr self, short id, short percent);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getPenDefinitionAt(IntPtr self, int index, out PenRecord record);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_getTextTags(IntPtr self, IntPtr tags);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zmodel_updateText(IntPtr self, IntPtr tag, string text);
    [DllImport(Library)]
    internal static extern void tvb_zmodel_giveTextures(IntPtr self, IntPtr view);
    [DllImport(Library)]
    internal static extern void tvb_zmodel_giveLamps(IntPtr self, IntPtr view);
    [DllImport(Library)]
    internal static extern void tvb_zmodel_giveBitmaps(IntPtr self, IntPtr view);

    [DllImport(Library)]
    internal static extern IntPtr tvb_tags_new();
    [DllImport(Library)]
    internal static extern void tvb_tags_delete(IntPtr self);
    [DllImport(Library)]
    internal static extern int tvb_tags_nmbOfTags(IntPtr self);
    [DllImport(Library)]
    internal static extern void tvb_tags_tagAt(IntPtr self, int index, IntPtr text);
  }
}
