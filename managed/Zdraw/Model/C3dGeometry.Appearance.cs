using System;
using System.Linq;
using System.Runtime.InteropServices;
using Tervane.Interop;
using Zbase;

namespace Zdraw {
  // Materials, tagged texts and pens.
  public partial class C3dGeometry {
    private const int LongestTag = 99, SystemCodePage = 0;
    private const int DimensionSlot = 95, CenterLineSlot = 97, HiddenLineSlot = 98;

    /// <summary>Copies of the looks of all materials; false without a model.</summary>
    public bool getZmodelMaterialColors(ref CZmdMaterialColor[] colors) {
      return Arrays.Give(ListOf(Native.tvb_zmodel_nmbOfMaterials, MaterialAt), ref colors);
    }

    /// <summary>Sets every one that it can; true if that was all of them. Percentages are cut to
    /// bytes.</summary>
    public bool setZmodelMaterialColors(CZmdMaterialColor[] colors) {
      return colors != null && OnModel(model => colors.Count(
          c => c == null || !SetMaterial(model, c, (byte)c.shininess, (byte)c.transparency)) == 0);
    }

    /// <summary>Sets the look of the material with that id.</summary>
    public bool setZmodelMaterialColor(CZmdMaterialColor color) {
      return color != null && OnModel(model => SetMaterial(model, color, color.shininess,
          color.transparency));
    }

    /// <summary>The tags of the texts that a host may replace.</summary>
    public bool getTextTags(ref string[] tags) { return Arrays.Give(OnModel(TagsOf), ref tags); }

    /// <summary>Replaces the texts that have this tag; true also if there are none.</summary>
    public bool setTagText(string tag, string txt) {
      if (tag == null || txt == null) return false;
      IntPtr narrow = Marshal.AllocHGlobal(LongestTag + 1);
      try {
        RkUtils.strToSz(tag, narrow, LongestTag, SystemCodePage);
        Marshal.WriteByte(narrow, LongestTag, 0);
        return Marshal.ReadByte(narrow) != 0 && OnModel(model => {
          Native.tvb_zmodel_updateText(model, narrow, txt);
          return true;
        });
      } finally {
        Marshal.FreeHGlobal(narrow);
      }
    }

    /// <summary>Draws with the model's pens.</summary>
    public void usePenDefinitionsByZmodel() {
      handle.Run(self => Native.tvb_geometry_usePenDefinitionsByZmodel(self));
    }

    /// <summary>Defines a pen in place of the model's.</summary>
    public bool initPen(penNmb nmb, penStyle style, short width, bool widthIsPixels, short red, short green,
        short blue) {
      return handle.Call(self => Native.tvb_geometry_initPen(self, (short)nmb, (short)style, width,
          widthIsPixels, red, green, blue));
    }

    /// <summary>The model's own pen. Without one the result is false, and the pen solid, black and one pixel
    /// wide.</summary>
    public bool getZmodelPenDef(penNmb nmb, ref penStyle style, ref short width, ref bool widthIsPixels,
        ref short red, ref short green, ref short blue) {
      var pen = new PenRecord();
      bool found = OnModel(model => Native.tvb_zmodel_getPenDefinitionAt(model, SlotOf(nmb), out pen));
      if (!found) pen = new PenRecord { Width = -1 };
      style = (uint)pen.Style > (uint)penStyle.dashDotDot ? penStyle.solid : (penStyle)pen.Style;
      width = (short)Math.Abs(pen.Width);
      widthIsPixels = pen.Width < 0;
      red = pen.Red;
      green = pen.Green;
      blue = pen.Blue;
      return found;
    }

    private static int SlotOf(penNmb nmb) {
      if (nmb == penNmb.dimensionMainLine || nmb == penNmb.dimensionSideLine) return DimensionSlot;
      if (nmb == penNmb.hiddenLine) return HiddenLineSlot;
      if (nmb == penNmb.centerLine) return CenterLineSlot;
      return nmb >= penNmb.line1 && nmb <= penNmb.line15 ? nmb - penNmb.line1 : 0;
    }

    private static CZmdMaterialColor MaterialAt(IntPtr model, int index) {
      using (var name = Scratch.Wsz()) {
        MaterialRecord material;
        Native.tvb_zmodel_getMaterialAt(model, index, out material, name);
        var color = new CZmdMaterialColor { id = (short)material.Id, name = name.Text };
        color.setColor(material.Red, material.Green, material.Blue, material.Shininess,
            material.Transparency);
        return color;
      }
    }

    private static bool SetMaterial(IntPtr model, CZmdMaterialColor c, short shininess, short transparency) {
      return Native.tvb_zmodel_setMaterialColor(model, c.id, (byte)c.red, (byte)c.green, (byte)c.blue) &
             Native.tvb_zmodel_setMaterialShininess(model, c.id, shininess) &
             Native.tvb_zmodel_setMaterialTransparency(model, c.id, transparency);
    }

    private static string[] TagsOf(IntPtr model) {
      using (var tags = new Scratch(Native.tvb_tags_new(), Native.tvb_tags_delete)) {
        Native.tvb_zmodel_getTextTags(model, tags);
        return Enumerable.Range(0, Native.tvb_tags_nmbOfTags(tags))
            .Select(i => TextOf(text => Native.tvb_tags_tagAt(tags, i, text))).ToArray();
      }
    }
  }
}
