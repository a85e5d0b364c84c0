using System;
using System.IO;
using Tervane.Interop;

namespace Zbase {
  /// <summary>One database, and a current record that is fetched or created, changed and then saved.</summary>
  /// <remarks>A method that fails returns false, with its outputs zero or empty, and <see cref="getLastError"/>
  /// tells why. Every method of a disposed object fails so. A class id is a number whose bytes, lowest first, are
  /// those of its text: "A0" is 0x3041.</remarks>
  public partial class CZbaseFile : IDisposable {
    private const short NotInitialized = -15;
    private const int FileNameLength = 300;
    private const int LeastStreamLength = 11;

    private readonly NativeHandle m_zb = new NativeHandle(Native.tvb_zb_new(), CloseAndDelete);

    /// <summary>Opens a database. Without a dictionary its own header serves. With one and createFlag a missing
    /// file is created, and no data file means a database in memory. Two null names change nothing.</summary>
    public bool openDatabase(string ddzFileName, string dataFileName, bool createFlag) {
      if (ddzFileName == null && dataFileName == null) return false;
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_openDatabase(self, ddzFileName, dataFileName, createFlag);
    }

    /// <summary>False when the changes of an open lock span could not be written.</summary>
    public bool closeDatabase() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_closeDatabase(self);
    }

    /// <summary>Replaces the database by an empty one.</summary>
    public bool createFile() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_createFile(self);
    }

    /// <summary>Whether a lock span holds a disk file.</summary>
    public bool isFileOpen() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_isFileOpen(self);
    }

    /// <summary>Begins a lock span that is shared with other readers.</summary>
    public bool lockForRead() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_lockForRead(self);
    }

    /// <summary>Begins an exclusive lock span.</summary>
    public bool lockForUpdate() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_lockForUpdate(self);
    }

    /// <summary>Ends the span; its changes are safe only when this returns true.</summary>
    public bool endLock() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_endLock(self);
    }

    /// <summary>3 or 4; 0 without a database.</summary>
    public short ZbaseVersionNmb() {
      using (var self = new Lease(m_zb)) return self.Ok ? Native.tvb_zb_ZbaseVersionNmb(self) : (short)0;
    }

    /// <summary>Counts the records.</summary>
    public bool getNmbOfRecs(ref int nRecs) {
      nRecs = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getNmbOfRecs(self, ref nRecs);
    }

    /// <summary>Gives the version that the host stored in the database.</summary>
    public bool getUpdateVersionId(ref int verId) {
      verId = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getUpdateVersionId(self, ref verId);
    }

    /// <summary>Stores such a version.</summary>
    public bool setUpdateVersionId(int verId) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setUpdateVersionId(self, verId);
    }

    /// <summary>Gives the version of the dictionary.</summary>
    public bool getDdzUpdateVersionId(ref int verId) {
      verId = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getDdzUpdateVersionId(self, ref verId);
    }

    /// <summary>Gives the path of the data file.</summary>
    public bool getFileName(ref string fileName) {
      var buffer = new char[FileNameLength];
      using (var self = new Lease(m_zb)) {
        bool found = self.Ok && Native.tvb_zb_getFileName(self, buffer, buffer.Length * sizeof(char));
        fileName = found ? Native.TextOf(buffer) : "";
        return found;
      }
    }

    /// <summary>Adds the user types of another database.</summary>
    public bool mergeUserDataInfo(ref CZbaseFile zbFrom) {
      using (Lease self = new Lease(m_zb), other = LeaseOf(zbFrom))
        return self.Ok && other.Ok && Native.tvb_zb_mergeUserDataInfo(self, other);
    }

    /// <summary>Saves every record of another database that passes its filters, up to the first
    /// failure.</summary>
    public bool copyAllDataFrom(ref CZbaseFile zbFrom) {
      using (Lease self = new Lease(m_zb), other = LeaseOf(zbFrom))
        return self.Ok && other.Ok && Native.tvb_zb_copyAllDataFrom(self, other);
    }

    /// <summary>Gives the character set of an attribute; cs_ansi without a database.</summary>
    public bool getCharsetId(short attId, ref zbCharsetId csId) {
      using (var self = new Lease(m_zb)) {
        csId = self.Ok ? (zbCharsetId)Native.tvb_zb_charsetId(self, attId) : 0;
        return self.Ok;
      }
    }

    /// <summary>Makes a new database in memory from a stream file.</summary>
    public bool readStreamFile(string fileName) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_readStreamFile(self, fileName);
    }

    /// <summary>Writes the records that pass the filters as a stream file.</summary>
    public bool writeStreamFile(string fileName) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_writeStreamFile(self, fileName);
    }

    /// <summary>Makes a new database in memory from the whole stream. One of 10 bytes or fewer changes
    /// nothing.</summary>
    public bool readStreamBuffer(MemoryStream sb) {
      using (var self = new Lease(m_zb))
      using (var bytes = Scratch.StreamBuffer()) {
        return self.Ok && RkUtils.readBytesFromStream(sb, bytes) &&
               Native.tvb_streambuffer_length(bytes) >= LeastStreamLength &&
               Native.tvb_zb_readStreamBuffer(self, bytes);
      }
    }

    /// <summary>Empties or creates the stream, writes the records that pass the filters, and rewinds
    /// it.</summary>
    public bool writeStreamBuffer(ref MemoryStream sb) {
      using (var self = new Lease(m_zb))
      using (var bytes = Scratch.StreamBuffer()) {
        return RkUtils.EmptyStream(ref sb) && self.Ok && Native.tvb_zb_writeStreamBuffer(self, bytes) &&
               WriteAndRewind(sb, Native.tvb_streambuffer_data(bytes), Native.tvb_streambuffer_length(bytes));
      }
    }

    /// <summary>The code of the last failure; -15 after disposal.</summary>
    public short getLastError() {
      using (var self = new Lease(m_zb)) return self.Ok ? Native.tvb_zb_getLastError(self) : NotInitialized;
    }

    /// <summary>The code of the last failure, and its description; 0 and "" after disposal.</summary>
    public short getLastErrorDescription(ref string errDesc) {
      using (var self = new Lease(m_zb))
      using (var text = Scratch.Wsz()) {
        short code = self.Ok ? Native.tvb_zb_getLastErrorText(self, text) : (short)0;
        errDesc = text.Text;
        return code;
      }
    }

    /// <summary>The address of the native CZbase, which stays this object's; zero after disposal.</summary>
    public IntPtr nativeZb() { return m_zb.Pointer; }

    /// <summary>Closes the database and frees the native object. Disposing twice is harmless.</summary>
    public void Dispose() {
      Dispose(true);
      GC.SuppressFinalize(this);
    }

    /// <summary>An object that is never disposed is released when it is collected.</summary>
    protected virtual void Dispose(bool disposing) {
      if (disposing) m_zb.Dispose();
    }

    private static Lease LeaseOf(CZbaseFile file) { return new Lease(file == null ? null : file.m_zb); }

    private static void CloseAndDelete(IntPtr zb) {
      Native.tvb_zb_closeDatabase(zb);
      Native.tvb_zb_delete(zb);
    }

    private static bool WriteAndRewind(MemoryStream stream, IntPtr bytes, int length) {
      if (!RkUtils.writeBytesToStream(ref stream, bytes, length, true)) return false;
      stream.Position = 0;
      return true;
    }
  }
}
