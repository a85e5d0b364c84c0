using System.IO;
using Tervane.Interop;

namespace Zbase {
  // Finding, naming and copying records, and their attachments.
  public partial class CZbaseFile {
    private const int ClassIdSize = 8;
    private const int OperatorSize = 100;

    /// <summary>Makes a new current record, which is in the database only after saveRec.</summary>
    public bool createRec(uint classId, uint objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_createRec(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>The same for a database with text ids.</summary>
    public bool createRec(uint classId, string objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_createRecText(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>Deletes a record; true also when there is none.</summary>
    public bool deleteRec(uint classId, uint objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_deleteRec(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>The same for a database with text ids.</summary>
    public bool deleteRec(uint classId, string objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_deleteRecText(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>Whether the record exists, whatever the filters.</summary>
    public bool existRec(uint classId, uint objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_existRec(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>The same for a database with text ids.</summary>
    public bool existRec(uint classId, string objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_existRecText(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>Makes the record current, whatever the filters.</summary>
    public bool fetchEqualRec(uint classId, uint objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_fetchEqualRec(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>The same for a database with text ids.</summary>
    public bool fetchEqualRec(uint classId, string objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_fetchEqualRecText(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>Makes the record, or the first one after it, current.</summary>
    public bool fetchEqualOrNextRec(uint classId, uint objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_fetchEqualOrNextRec(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>The same for a database with text ids.</summary>
    public bool fetchEqualOrNextRec(uint classId, string objId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_fetchEqualOrNextRecText(self, RkUtils.ClassIdText(classId), objId);
    }

    /// <summary>Inserts the current record or replaces the one with its id.</summary>
    public bool saveRec() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_saveRec(self);
    }

    /// <summary>Goes to the first record that passes the filters.</summary>
    public bool fetchFirstRec() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_fetchFirstRec(self);
    }

    /// <summary>Goes to the next record that passes the filters.</summary>
    public bool fetchNextRec() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_fetchNextRec(self);
    }

    /// <summary>Goes to the previous record that passes the filters.</summary>
    public bool fetchPrevRec() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_fetchPrevRec(self);
    }

    /// <summary>Goes to the last record that passes the filters.</summary>
    public bool fetchLastRec() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_fetchLastRec(self);
    }

    /// <summary>Goes to the first record of a class that passes the filters.</summary>
    public bool fetchFirstMember(uint classId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_fetchFirstMember(self, RkUtils.ClassIdText(classId));
    }

    /// <summary>Goes to the last record of a class that passes the filters.</summary>
    public bool fetchLastMember(uint classId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_fetchLastMember(self, RkUtils.ClassIdText(classId));
    }

    /// <summary>Steps forward within the class of the current record.</summary>
    public bool fetchNextMember() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_fetchNextMember(self);
    }

    /// <summary>Steps back within the class of the current record.</summary>
    public bool fetchPrevMember() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_fetchPrevMember(self);
    }

    /// <summary>Whether the current record is of that class.</summary>
    public bool isRecMember(uint classId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_isRecMember(self, RkUtils.ClassIdText(classId));
    }

    /// <summary>Gives the class of the current record.</summary>
    public bool getClassId(ref uint classId) {
      var text = new byte[ClassIdSize];
      using (var self = new Lease(m_zb)) {
        if (self.Ok && Native.tvb_zb_getClassId(self, text) && Native.tvb_zb_sClassIdToDw(self, text, ref classId))
          return true;
      }
      classId = 0;
      return false;
    }

    /// <summary>Saving under a new class leaves the old record in the database.</summary>
    public bool setClassId(uint classId) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_setClassId(self, RkUtils.ClassIdText(classId));
    }

    /// <summary>Gives the id of the current record; fails in a database with text ids.</summary>
    public bool getObjId(ref uint objId) {
      objId = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getObjId(self, ref objId);
    }

    /// <summary>Gives the id of the current record as text.</summary>
    public bool getObjId(ref string objId) { return ReadText(out objId, Native.tvb_zb_getObjIdText); }

    /// <summary>Saving under a new id leaves the old record in the database.</summary>
    public bool setObjId(uint objId) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setObjId(self, objId);
    }

    /// <summary>The same for a database with text ids.</summary>
    public bool setObjId(string objId) {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_setObjIdText(self, objId);
    }

    /// <summary>Adds a filter that compares an attribute of type text with the value.</summary>
    public bool setFilter(short attId, string strOperator, string cmpValue) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_setFilterText(self, attId, RkUtils.Narrowed(strOperator, OperatorSize),
            cmpValue);
    }

    /// <summary>Adds a filter that compares an attribute of type double with the value.</summary>
    public bool setFilter(short attId, string strOperator, double cmpValue) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_setFilterDouble(self, attId, RkUtils.Narrowed(strOperator, OperatorSize),
            cmpValue);
    }

    /// <summary>Adds a filter that compares an attribute of type float with the value.</summary>
    public bool setFilter(short attId, string strOperator, float cmpValue) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_setFilterFloat(self, attId, RkUtils.Narrowed(strOperator, OperatorSize),
            cmpValue);
    }

    /// <summary>Adds a filter that compares an attribute of type long with the value.</summary>
    public bool setFilter(short attId, string strOperator, int cmpValue) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_setFilterLong(self, attId, RkUtils.Narrowed(strOperator, OperatorSize),
            cmpValue);
    }

    /// <summary>Adds a filter that compares an attribute of type short with the value.</summary>
    public bool setFilter(short attId, string strOperator, short cmpValue) {
      using (var self = new Lease(m_zb))
        return self.Ok && Native.tvb_zb_setFilterShort(self, attId, RkUtils.Narrowed(strOperator, OperatorSize),
            cmpValue);
    }

    /// <summary>Removes all filters.</summary>
    public void resetFilters() {
      using (var self = new Lease(m_zb))
        if (self.Ok) Native.tvb_zb_resetFilters(self);
    }

    /// <summary>Makes a copy of the current record of another database current, rebuilt for this one's
    /// version.</summary>
    public bool cloneCurrentRecFrom(ref CZbaseFile zbFrom, bool copyAttachment) {
      using (Lease self = new Lease(m_zb), other = LeaseOf(zbFrom))
        return self.Ok && other.Ok && Native.tvb_zb_cloneCurrentRecFrom(self, other, copyAttachment);
    }

    /// <summary>Copies the current record, into a new object for null.</summary>
    public bool copyRecTo(ref CZbRecord rec) {
      using (Lease self = new Lease(m_zb), other = CZbRecord.LeaseOf(rec ?? (rec = new CZbRecord())))
        return self.Ok && other.Ok && Native.tvb_zb_copyRecTo(self, other);
    }

    /// <summary>Makes a copy of the record current; false for null.</summary>
    public bool copyRecFrom(CZbRecord rec) {
      using (Lease self = new Lease(m_zb), other = CZbRecord.LeaseOf(rec))
        return self.Ok && other.Ok && Native.tvb_zb_copyRecFrom(self, other);
    }

    /// <summary>Whether the current record has the same id and values; false for null.</summary>
    public bool isRecEqualTo(CZbRecord rec) {
      using (Lease self = new Lease(m_zb), other = CZbRecord.LeaseOf(rec))
        return self.Ok && other.Ok && Native.tvb_zb_isRecEqualTo(self, other);
    }

    /// <summary>Gives the size of the stored attachment in bytes.</summary>
    public bool getAttachmentLength(ref uint length) {
      length = 0;
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_getAttachmentLength(self, ref length);
    }

    /// <summary>Empties or creates the stream, writes the stored attachment, and rewinds it.</summary>
    public bool getAttachment(ref MemoryStream ahm) {
      using (var self = new Lease(m_zb))
      using (var bytes = Scratch.Bytes()) {
        return RkUtils.EmptyStream(ref ahm) && self.Ok && Native.tvb_zb_getAttachment(self, bytes) &&
               WriteAndRewind(ahm, Native.tvb_bytes_data(bytes), Native.tvb_bytes_dataLen(bytes));
      }
    }

    /// <summary>Has the next saveRec store the whole stream. False for a null or empty one.</summary>
    public bool setAttachment(MemoryStream ahm) {
      using (var self = new Lease(m_zb))
      using (var bytes = Scratch.StreamBuffer()) {
        return self.Ok && RkUtils.readBytesFromStream(ahm, bytes) && Native.tvb_streambuffer_length(bytes) > 0 &&
               Native.tvb_zb_setAttachment(self, bytes);
      }
    }

    /// <summary>Has the next saveRec remove the attachment.</summary>
    public bool removeAttachment() {
      using (var self = new Lease(m_zb)) return self.Ok && Native.tvb_zb_removeAttachment(self);
    }
  }
}
