using System;
using System.IO;
using Tervane.Interop;
using Zbase;

namespace Zdraw {
  /// <summary>A product model, ready to be shown and exported: its parameter values, its picture and the
  /// settings of a view. Failures are results, not exceptions; once disposed of, it gives false, null or 0.
  /// One thread at a time may use it.</summary>
  public partial class C3dGeometry : IDisposable {
    private const int StreamHeaderSize = 12;

    private readonly NativeHandle handle =
        new NativeHandle(Native.tvb_geometry_new(), Native.tvb_geometry_delete);

    /// <summary>The address of the CZ3dGeometry, valid while this object is alive.</summary>
    public IntPtr nativeGeom() { return handle.Pointer; }

    /// <summary>Drops the model and restores every setting.</summary>
    public void reset() { handle.Run(self => Native.tvb_geometry_reset(self)); }

    /// <summary>Reads a model file. A failure leaves no model.</summary>
    public bool readZModel(string fileNameFullPath) {
      return handle.Call(self => Native.tvb_geometry_readZmodel(self, fileNameFullPath));
    }

    /// <summary>Whether a model has been read.</summary>
    public bool hasZmodel() { return OnModel(model => !Native.tvb_zmodel_isEmpty(model)); }

    /// <summary>Hands back the bytes that the model was read from. The stream is emptied first.</summary>
    public bool getZModel(ref MemoryStream stream) {
      using (var self = new Lease(handle)) {
        if (!RkUtils.EmptyStream(ref stream) || !self.Ok) return false;
        IntPtr kept = Native.tvb_geometry_zmdStream(self);
        return Streams.Fill(stream, Native.tvb_streambuffer_data(kept), Native.tvb_streambuffer_length(kept));
      }
    }

    /// <summary>Reads a model from the whole stream. One too short for any model changes nothing.</summary>
    public bool setZModel(ref MemoryStream stream) {
      if (stream == null || !stream.CanRead || stream.Length <= StreamHeaderSize) return false;
      using (var self = new Lease(handle))
      using (var bytes = Scratch.StreamBuffer())
        return self.Ok && RkUtils.readBytesFromStream(stream, bytes) &&
               Native.tvb_geometry_setZmodel(self, bytes);
    }

    /// <summary>The text is empty if the model has no name.</summary>
    public bool getZmodelName(ref string name) {
      return Give(OnModel(model => TextOf(text => Native.tvb_zmodel_getName(model, text))), out name);
    }

    /// <summary>The text is empty if the model has no description.</summary>
    public bool getZmodelDescription(ref string description) {
      return Give(OnModel(model => TextOf(text => Native.tvb_zmodel_getDescription(model, text))),
                  out description);
    }

    /// <summary>Works out the model's formulas and positions.</summary>
    public bool updateZmodelCalculations() {
      return handle.Call(self => Native.tvb_geometry_updateZmodelCalculations(self));
    }

    /// <summary>Updates the model and builds its picture anew.</summary>
    public bool calculatePictureModel() {
      return handle.Call(self => Native.tvb_geometry_calculatePictureModel(self));
    }

    /// <summary>Chooses the elements that the next picture shows.</summary>
    public bool setDetailMode(detailMode mode, LODLevel level, targetPlatform platform) {
      return handle.Call(self => Native.tvb_geometry_setDetailMode(self, (short)mode, (short)level,
          (short)platform));
    }

    /// <summary>The <see cref="detailMode"/> values that the model has, as bits.</summary>
    public short getSuppportedDetailModes() {
      return handle.Call(self => Native.tvb_geometry_getSuppportedDetailModes(self));
    }

    /// <summary>The detail mode in force.</summary>
    public bool getDetailMode(ref detailMode mode, ref LODLevel level, ref targetPlatform platform) {
      using (var self = new Lease(handle)) {
        if (!self.Ok) return false;
        short modeId = 0, levelId = 0, platformId = 0;
        bool known = Native.tvb_geometry_getDetailMode(self, ref modeId, ref levelId, ref platformId);
        mode = (detailMode)modeId;
        level = (LODLevel)levelId;
        platform = (targetPlatform)platformId;
        return known;
      }
    }

    /// <summary>Frees the native object. A second call does nothing.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>An object that is never disposed of is freed when it is collected.</summary>
    protected virtual void Dispose(bool disposing) {
      if (disposing) handle.Dispose();
    }

    internal static NativeHandle HandleOf(C3dGeometry geometry) {
      return geometry == null ? null : geometry.handle;
    }

    private T OnModel<T>(Func<IntPtr, T> member) {
      return handle.Call(self => member(Native.tvb_geometry_zm(self)));
    }

    // Null without a model.
    private T[] ListOf<T>(Func<IntPtr, int> count, Func<IntPtr, int, T> itemAt) {
      return OnModel(model => {
        int length = count(model);
        if (length < 0) return null;
        var items = new T[length];
        for (int i = 0; i < length; i++) items[i] = itemAt(model, i);
        return items;
      });
    }

    private static string TextOf(Action<IntPtr> read) {
      using (var text = Scratch.Wsz()) {
        read(text);
        return text.Text;
      }
    }

    private static bool Give(string found, out string text) {
      text = found ?? "";
      return found != null;
    }
  }
}
