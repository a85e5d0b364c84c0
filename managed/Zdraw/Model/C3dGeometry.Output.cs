using System;
using System.IO;
using Tervane.Interop;
using Zbase;

namespace Zdraw {
  // Images and exports. A null stream is created, and a filled one is left at its start. An export replaces
  // what the stream held, unless its writer fails.
  public partial class C3dGeometry {
    /// <summary>Draws the model, after <see cref="ZdrawModule.init"/>, with sides of 10 to 20000 pixels. A
    /// failure leaves the stream empty.</summary>
    public bool drawPng(ref MemoryStream png, short pixWidth, short pixHeight) {
      using (var bytes = Scratch.Bytes()) {
        return RkUtils.EmptyStream(ref png) &&
               handle.Call(self => Native.tvb_geometry_drawPng(self, bytes, pixWidth, pixHeight)) &&
               Streams.Fill(png, Native.tvb_bytes_data(bytes), Native.tvb_bytes_dataLen(bytes));
      }
    }

    /// <summary>Updates the model and exports it as a 3D drawing.</summary>
    public bool writeDxf(ref MemoryStream dxf) {
      return updateZmodelCalculations() && write3dDxf(ref dxf, 0);
    }

    /// <summary>Updates the model and writes a 3D drawing file.</summary>
    public bool writeDxf(string filenameFullpath) {
      return filenameFullpath != null && updateZmodelCalculations() && write3dDxf(filenameFullpath, 0);
    }

    /// <summary>Exports a flat drawing.</summary>
    public bool write2dDxf(ref MemoryStream dxf, int reservedForFlagsUseZero) {
      return Export(ref dxf, (self, to) => Native.tvb_geometry_write2dDxf(self, to, reservedForFlagsUseZero));
    }

    /// <summary>Exports a 3D drawing.</summary>
    public bool write3dDxf(ref MemoryStream dxf, int reservedForFlagsUseZero) {
      return Export(ref dxf, (self, to) => Native.tvb_geometry_write3dDxf(self, to, reservedForFlagsUseZero));
    }

    /// <summary>Exports an X3D scene, or a web page that shows it at the given size.</summary>
    public bool writeX3d(ref MemoryStream x3d, bool writeHtml, int wndWidthPix, int wndHeightPix) {
      return Export(ref x3d,
          (self, to) => Native.tvb_geometry_writeX3d(self, to, writeHtml, wndWidthPix, wndHeightPix));
    }

    /// <summary>Exports meshes, lines, texts and materials. The flags are <see
    /// cref="zmdJsonFlags"/>.</summary>
    public bool writeZmdJson(ref MemoryStream json, double kScale, int flags) {
      return Export(ref json, (self, to) => Native.tvb_geometry_writeZmdJson(self, to, kScale, flags));
    }

    /// <summary>Exports a three.js model.</summary>
    public bool writeThreeJsJSON(ref MemoryStream json, string imageFolder, double kScale,
        int reservedForFlags_useZero) {
      return Export(ref json, (self, to) =>
          Native.tvb_geometry_writeThreeJsJSON(self, to, imageFolder, kScale, reservedForFlags_useZero));
    }

    /// <summary>Draws the model into a file.</summary>
    public bool drawPng(string pngFilenameFullpath, short pixWidth, short pixHeight) {
      return handle.Call(self => Native.tvb_geometry_drawPng_file(self, pngFilenameFullpath, pixWidth,
          pixHeight));
    }

    /// <summary>Writes a flat drawing file.</summary>
    public bool write2dDxf(string filenameFullpath, int reservedForFlagsUseZero) {
      return handle.Call(self => Native.tvb_geometry_write2dDxf_file(self, filenameFullpath,
          reservedForFlagsUseZero));
    }

    /// <summary>Writes a 3D drawing file.</summary>
    public bool write3dDxf(string filenameFullpath, int reservedForFlagsUseZero) {
      return handle.Call(self => Native.tvb_geometry_write3dDxf_file(self, filenameFullpath,
          reservedForFlagsUseZero));
    }

    /// <summary>Writes an X3D scene or its web page into a folder.</summary>
    public bool writeX3d(string folderPath, string filenamePrefix, bool writeHtml, int wndWidthPix,
        int wndHeightPix) {
      return handle.Call(self => Native.tvb_geometry_writeX3d_file(self, folderPath, filenamePrefix,
          writeHtml, wndWidthPix, wndHeightPix));
    }

    /// <summary>Writes a three.js model file.</summary>
    public bool writeThreeJsJSON(string targetFileNameFullPath, double kScale, int reservedForFlags_useZero) {
      return handle.Call(self => Native.tvb_geometry_writeThreeJsJSON_file(self, targetFileNameFullPath,
          kScale, reservedForFlags_useZero));
    }

    private bool Export(ref MemoryStream target, Func<IntPtr, IntPtr, bool> write) {
      using (var written = Scratch.ByteStream()) {
        return handle.Call(self => write(self, written)) &&
               RkUtils.writeNativeStreamToManaged(written, ref target, true) && Streams.Rewind(target);
      }
    }
  }
}
