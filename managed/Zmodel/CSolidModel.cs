using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using System.Security;
using System.Text;
using Tervane.Interop;
using Zbase;
using Zdraw;

namespace Zmodel {
  /// <summary>A product described as solids, profiles and materials, from which another CAD program can
  /// rebuild it. All that it hands out are copies. Once disposed of, it gives null or false until it is built
  /// again.</summary>
  public class CSolidModel : IDisposable {
    private NativeHandle handle = NewDescription();

    /// <summary>The address of the CZmodelRfa, valid until this object is disposed of.</summary>
    public IntPtr nativeModel() { return handle.Pointer; }

    /// <summary>Empties the description.</summary>
    public void reset() { handle.Run(Native.tvb_family_reset); }

    /// <summary>Describes the geometry's model; the flags are <see cref="solidBuildFlags"/>. A failure gives
    /// its code, or 0 without a geometry, and leaves what was described until then.</summary>
    public bool buildSolidModel(C3dGeometry geometry, int buildFlags, ref int errNmb) {
      errNmb = 0;
      if (handle.Pointer == IntPtr.Zero) handle = NewDescription();
      reset();
      using (Lease self = new Lease(handle), source = new Lease(C3dGeometry.HandleOf(geometry))) {
        if (!self.Ok || !source.Ok) return false;
        int error = 0;
        if (Native.tvb_family_build(self, Native.tvb_geometry_zm(source), buildFlags, ref error)) return true;
        errNmb = error;
        return false;
      }
    }

    /// <summary>The solids in their order, with or without those that only cut others.</summary>
    public CSolid[] getSolids(bool includeVoidCutters) {
      return Copy(self => {
        var solids = new List<CSolid>();
        for (IntPtr next = Native.tvb_family_firstSolid(self); next != IntPtr.Zero;) {
          CSolid solid = ReadSolid(self, ref next);
          if (includeVoidCutters || !solid.isVoidCutter) solids.Add(solid);
        }
        return solids.ToArray();
      });
    }

    /// <summary>Null if there is none with this id.</summary>
    public CSolid findSolid(int id) {
      return Copy(self => {
        IntPtr found = Native.tvb_family_solidPtr(self, id);
        return found == IntPtr.Zero ? null : ReadSolid(self, ref found);
      });
    }

    /// <summary>Null if there is none with this id.</summary>
    public CProfile findProfile(int id) {
      return Copy(self => {
        ProfileRecord record;
        return FindProfile(self, id, out record) ? record.ToProfile() : null;
      });
    }

    /// <summary>The materials in their order.</summary>
    public CMaterial[] getMaterials() {
      return Copy(self => {
        var materials = new List<CMaterial>();
        for (IntPtr next = Native.tvb_family_firstMaterial(self); next != IntPtr.Zero;)
          materials.Add(ReadMaterial(ref next));
        return materials.ToArray();
      });
    }

    /// <summary>Null if there is none with this id.</summary>
    public CMaterial findMaterial(int matId) {
      return Copy(self => {
        IntPtr found = Native.tvb_family_materialPtr(self, matId);
        return found == IntPtr.Zero ? null : ReadMaterial(ref found);
      });
    }

    /// <summary>Writes a readable listing as UTF-8 text. False unless all of it reached the file.</summary>
    public bool writeModelDataDescriptionTo(string fileName) {
      string[] lines = Copy(Listing);
      if (lines == null) return false;
      try {
        File.WriteAllLines(fileName, lines, new UTF8Encoding(false));
        return true;
      } catch (Exception e) when (e is IOException || e is UnauthorizedAccessException || e is ArgumentException ||
                                  e is NotSupportedException || e is SecurityException) {
        return false;
      }
    }

    /// <summary>Frees the native description. A second call does nothing.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>An object that is never disposed of is freed when it is collected.</summary>
    protected virtual void Dispose(bool disposing) {
      if (disposing) handle.Dispose();
    }

    private static NativeHandle NewDescription() {
      return new NativeHandle(Native.tvb_family_new(), Native.tvb_family_delete);
    }

    private T Copy<T>(Func<IntPtr, T> read) where T : class {
      return Calls.WithinMemory(() => handle.Call(read));
    }

    private static string[] Listing(IntPtr self) {
      using (var native = Scratch.Strings()) {
        string[] lines = null;
        Native.tvb_family_sprintTo(self, native);
        RkUtils.wszArrayToManaged(native, ref lines);
        return lines;
      }
    }

    private static bool FindProfile(IntPtr self, int id, out ProfileRecord record) {
      record = new ProfileRecord();
      IntPtr curve = Native.tvb_family_curvePtr(self, id);
      if (curve != IntPtr.Zero) Native.tvb_profile_read(curve, out record);
      return curve != IntPtr.Zero;
    }

    // Both readers move the cursor on to the next record of its list.

    private static CSolid ReadSolid(IntPtr self, ref IntPtr cursor) {
      SolidRecord record;
      cursor = Native.tvb_solid_read(cursor, out record);
      CSolid solid = record.ToSolid();
      ProfileRecord start;
      if (solid.isExtrusion && solid.startProfileId > 0 && FindProfile(self, solid.startProfileId, out start))
        solid.setExtrusionDirection(start.Normal.X, start.Normal.Y, start.Normal.Z);
      return solid;
    }

    private static CMaterial ReadMaterial(ref IntPtr cursor) {
      string name = Marshal.PtrToStringUni(Native.tvb_material_name(cursor));
      MaterialRecord record;
      cursor = Native.tvb_material_read(cursor, out record);
      return new CMaterial {
        id = record.Id, name = name, rgbRed = record.Red, rgbGreen = record.Green, rgbBlue = record.Blue,
        shininessPrs = record.Shininess, transparencyPrs = record.Transparency,
      };
    }
  }
}
