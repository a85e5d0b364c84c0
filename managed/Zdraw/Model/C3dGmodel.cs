using System;
using System.IO;
using Tervane.Interop;
using Zbase;

namespace Zdraw {
  /// <summary>A picture: a list of geometry nodes to build, combine, move and store. A null argument gives
  /// false, and so does every member after disposal. One thread at a time may use it.</summary>
  public partial class C3dGmodel : IDisposable {
    private const int NodeSize = 28;

    private readonly NativeHandle handle = new NativeHandle(Native.tvb_picture_new(),
        Native.tvb_picture_delete);

    /// <summary>The address of the CGmModel, valid while this object is alive.</summary>
    public IntPtr nativeModel() { return handle.Pointer; }

    /// <summary>Becomes a copy of the CGmModel at that address.</summary>
    public void setNativeModel(IntPtr model) { CopyFrom(model); }

    /// <summary>Empties the picture.</summary>
    public void reset() { handle.Run(self => Native.tvb_picture_reset(self)); }

    /// <summary>0 for an empty picture.</summary>
    public int nmbOfNodes() { return handle.Call(self => Native.tvb_picture_nmbOfNodes(self)); }

    /// <summary>Finds a connection point. The object is created if it is null, and reset by a
    /// failure.</summary>
    public bool getConnectionPoint(short id, ref CZmdConnectionPoint point) {
      if (point == null) point = new CZmdConnectionPoint();
      return Connections.Find(handle, Native.tvb_picture_getConnectionPoint, id, ref point);
    }

    /// <summary>Null if there is none with this id.</summary>
    public CZmdConnectionPoint connectionPoint(short id) {
      CZmdConnectionPoint point = null;
      return getConnectionPoint(id, ref point) ? point : null;
    }

    /// <summary>Those in a range of ids, sorted by id.</summary>
    public bool getConnectionPoints(short minId, short maxId, ref CZmdConnectionPoint[] points) {
      var found = Connections.List(handle, Native.tvb_picture_getConnectionPoints, minId, maxId);
      return Arrays.Give(found, ref points);
    }

    /// <summary>The box about the picture's faces; zeros if it is empty. Null points are created.</summary>
    public bool getBoundingBox(ref C3dPoint bbMin, ref C3dPoint bbMax) {
      if (bbMin == null) bbMin = new C3dPoint();
      if (bbMax == null) bbMax = new C3dPoint();
      using (var self = new Lease(handle)) {
        if (!self.Ok) return false;
        Xyz min, max;
        Native.tvb_picture_getBoundingBox(self, out min, out max);
        bbMin.Xyz = min;
        bbMax.Xyz = max;
        return true;
      }
    }

    /// <summary>Appends another picture, or this one again.</summary>
    public bool appendModeldataFrom(C3dGmodel gmFrom) {
      using (Lease self = new Lease(handle), source = new Lease(HandleOf(gmFrom)))
        return self.Ok && source.Ok && Native.tvb_picture_appendModeldataFrom(self, source);
    }

    /// <summary>Shifts the whole picture.</summary>
    public bool move(C3dVector vMovement) {
      if (vMovement == null) return false;
      return handle.Call(self => Native.tvb_picture_move(self, vMovement.Xyz));
    }

    /// <summary>Carries what lies in the first frame to the same place in the second.</summary>
    public bool moveAndRotate(C3dPoint pFrom, C3dVector vxFrom, C3dVector vzFrom, C3dPoint pTo,
        C3dVector vxTo, C3dVector vzTo) {
      if (pFrom == null || vxFrom == null || vzFrom == null ||
          pTo == null || vxTo == null || vzTo == null) return false;
      return handle.Call(self => Native.tvb_picture_moveAndRotate(self, pFrom.Xyz, vxFrom.Xyz, vzFrom.Xyz,
          pTo.Xyz, vxTo.Xyz, vzTo.Xyz));
    }

    /// <summary>Scales about the origin.</summary>
    public bool scale(double kx, double ky, double kz) {
      return handle.Call(self => Native.tvb_picture_scale(self, kx, ky, kz));
    }

    /// <summary>The nodes, 28 bytes each, in place of what the stream held; false if there are
    /// none.</summary>
    public bool getGmModel(ref MemoryStream stream) {
      using (var self = new Lease(handle)) {
        return RkUtils.EmptyStream(ref stream) && self.Ok &&
               Streams.Fill(stream, Native.tvb_picture_nodes(self), nmbOfNodes() * NodeSize);
      }
    }

    /// <summary>Replaces the picture by the whole nodes in the stream. A failure leaves it empty.</summary>
    public bool setGmModel(MemoryStream stream) {
      reset();
      using (var self = new Lease(handle))
      using (var bytes = Scratch.StreamBuffer()) {
        if (!self.Ok || !RkUtils.readBytesFromStream(stream, bytes)) return false;
        int size = Native.tvb_streambuffer_length(bytes);
        if (size < NodeSize) return size > 0;
        return Native.tvb_picture_setNodes(self, Native.tvb_streambuffer_data(bytes), size);
      }
    }

    /// <summary>Frees the native picture. A second call does nothing.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>An object that is never disposed of is freed when it is collected.</summary>
    protected virtual void Dispose(bool disposing) {
      if (disposing) handle.Dispose();
    }

    internal static NativeHandle HandleOf(C3dGmodel picture) {
      return picture == null ? null : picture.handle;
    }

    internal bool CopyFrom(IntPtr model) {
      return model != IntPtr.Zero && handle.Call(self => Native.tvb_picture_copyModeldataFrom(self, model));
    }
  }
}
