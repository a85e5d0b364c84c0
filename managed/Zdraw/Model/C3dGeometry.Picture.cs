using Tervane.Interop;

namespace Zdraw {
  // The picture and its connection points.
  public partial class C3dGeometry {
    /// <summary>Copies the picture as it is, without building it. A null target is created.</summary>
    public bool getPictureModel(ref C3dGmodel picture) {
      using (var self = new Lease(handle)) {
        if (!self.Ok) return false;
        if (picture == null) picture = new C3dGmodel();
        return picture.CopyFrom(Native.tvb_geometry_pic(self));
      }
    }

    /// <summary>A copy of the picture as it is.</summary>
    public C3dGmodel pictureModel() {
      C3dGmodel picture = null;
      return getPictureModel(ref picture) ? picture : null;
    }

    /// <summary>Replaces the picture by a copy of the given one.</summary>
    public bool setPictureModel(C3dGmodel picture) {
      using (Lease self = new Lease(handle), source = new Lease(C3dGmodel.HandleOf(picture)))
        return self.Ok && source.Ok && Native.tvb_picture_copyModeldataFrom(Native.tvb_geometry_pic(self),
            source);
    }

    /// <summary>Fits the other's picture between two connection points of this one.</summary>
    public bool appendAndScalePicFrom(ref C3dGeometry other, short minCpId, short maxCpId) {
      using (Lease self = new Lease(handle), source = new Lease(HandleOf(other)))
        return self.Ok && source.Ok && Native.tvb_geometry_appendAndScalePicFrom(self, source, minCpId,
            maxCpId);
    }

    /// <summary>Adds a picture of the other's model, and copies of the materials that it uses.</summary>
    public bool appendMaterialsAndPicture(C3dGeometry other, C3dGmodel picture) {
      using (Lease self = new Lease(handle), source = new Lease(HandleOf(other)))
      using (var nodes = new Lease(C3dGmodel.HandleOf(picture)))
        return self.Ok && source.Ok && nodes.Ok &&
               Native.tvb_geometry_appendMaterialsAndPicture(self, source, nodes);
    }

    /// <summary>Finds a connection point. A failure resets the object; success creates it if it is
    /// null.</summary>
    public bool getConnectionPoint(short id, ref CZmdConnectionPoint point) {
      return Connections.Find(handle, Native.tvb_geometry_getConnectionPoint, id, ref point);
    }

    /// <summary>Null if there is none with this id.</summary>
    public CZmdConnectionPoint connectionPoint(short id) {
      CZmdConnectionPoint point = null;
      return getConnectionPoint(id, ref point) ? point : null;
    }

    /// <summary>Those in a range of ids, sorted by id.</summary>
    public bool getConnectionPoints(short minId, short maxId, ref CZmdConnectionPoint[] points) {
      var found = Connections.List(handle, Native.tvb_geometry_getConnectionPoints, minId, maxId);
      return Arrays.Give(found, ref points);
    }

    /// <summary>The connection points 200 to 799 as duct ports; from 300 on they are all round. If there are
    /// none the result is true and the array is left as it was.</summary>
    public bool getConnectionPorts(ref CZmdConnectionPort[] ports) {
      CZmdConnectionPort[] found = Connections.Ports(handle, Native.tvb_geometry_getConnectionPoints);
      return (found != null && found.Length == 0) || Arrays.Give(found, ref ports);
    }
  }
}
