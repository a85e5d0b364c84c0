using System;
using System.Runtime.InteropServices;
using Tervane.Interop;
using Zbase;

namespace Zmodel {
  // Laid out as in managed/bridge/family.cpp. Their addresses last until the description changes.

  [StructLayout(LayoutKind.Sequential)]
  internal struct SolidRecord {
    internal int Id, Type, IsVoidCutter, Material, TopMaterial, BottomMaterial, Path;
    internal double Height, Angle;
    internal IntPtr Profiles, Cutters;

    internal CSolid ToSolid() {
      var solid = new CSolid();
      solid.setId(Id);
      solid.setTypeId((sbyte)Type);
      solid.setIsVoidCutter(IsVoidCutter != 0);
      solid.setMaterialId(Material);
      solid.setTopMaterialId(TopMaterial);
      solid.setBottomMaterialId(BottomMaterial);
      solid.setPathId(Path);
      solid.setParameterValue(solid.isExtrusion ? Height : solid.isRevolve ? Angle : 0);
      Array.ForEach(Ids(Profiles), solid.addProfileId);
      Array.ForEach(Ids(Cutters), solid.addCutterId);
      return solid;
    }

    private static int[] Ids(IntPtr list) {
      int[] ids = null;
      RkUtils.int32ArrayToManaged(list, ref ids);
      return ids;
    }
  }

  [StructLayout(LayoutKind.Sequential)]
  internal struct ProfileRecord {
    internal int Id, Type, IsClosed, DimIsDiameter, Corners;
    internal double Width;
    internal Xyz Normal, XDirection;
    internal IntPtr FirstPoint;

    /// <summary>Null if the points cannot be copied.</summary>
    internal CProfile ToProfile() {
      var profile = new CProfile();
      profile.setId(Id);
      profile.setTypeId((sbyte)Type);
      profile.setIsClosed(IsClosed != 0);
      profile.setNmbOfCorners((short)Corners);
      profile.setProfileWidth(Width);
      profile.setVz(Normal.X, Normal.Y, Normal.Z);
      profile.setVx(XDirection.X, XDirection.Y, XDirection.Z);
      return profile.setPoints(DimIsDiameter != 0, FirstPoint) ? profile : null;
    }
  }

  [StructLayout(LayoutKind.Sequential)]
  internal struct ProfilePointRecord {
    internal profilePointTypeId Type;
    internal double Value;
    internal Xyz Position;

    internal CProfilePoint ToPoint(bool dimIsDiameter) {
      bool isArc = Type == profilePointTypeId.ppArcByRadius || Type == profilePointTypeId.ppArcByHeight;
      var point = new CProfilePoint();
      point.setTypeId((sbyte)Type);
      point.setValue(isArc && dimIsDiameter ? Value / 2 : Value);
      point.setPosition(Position.X, Position.Y, Position.Z);
      return point;
    }
  }
}
