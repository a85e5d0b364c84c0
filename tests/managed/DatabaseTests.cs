using System;
using System.IO;
using System.Linq;
using System.Runtime.InteropServices;
using System.Threading;
using Zbase;

static class DatabaseTests {
  const uint Duct = 0x3041, Bend = 0x42;
  // The attributes of tests/support/product_dictionary.h.
  const short Grade = 1000, Count = 1100, Price = 1200, Width = 1300, Mass = 1400, Corner = 1450, Name = 1500;

  struct Pair { public float X, Y; }
  struct Triple { public float X, Y, Z; }

  static CZbaseFile Open(string dictionary = "numbers.ddz", string path = null) {
    var db = new CZbaseFile();
    Check.True(db.openDatabase(dictionary, path, true));
    return db;
  }

  static string Walk(CZbaseFile db, bool found, Func<bool> step) {
    string ids = "";
    for (uint id = 0; found && db.getObjId(ref id); found = step()) ids += id;
    return ids;
  }

  public static void ValuesSurviveAReusedStream() {
    byte[] attachment = Enumerable.Range(0, 200000).Select(i => (byte)(i % 251)).ToArray();
    var stream = new MemoryStream();
    stream.SetLength(1000000);
    using (CZbaseFile db = Open()) {
      Check.True(db.createRec(Duct, 7) && db.setByteArray(Grade, new byte[] { 1, 255 }) && db.setShort(Count, -3));
      Check.True(db.setLongArray(Price, new[] { 1, -70000 }) && db.setFloat(Width, 1.5f) && db.setDouble(Mass, 0.1));
      Check.True(db.setStrArray(Name, new[] { "\u03a9 one", null, "three" }));
      Check.True(db.setAttachment(new MemoryStream(attachment)) && db.saveRec() && db.writeStreamBuffer(ref stream));
      Check.True(stream.Position == 0 && stream.Length < 300000);
    }
    using (var db = new CZbaseFile()) {
      uint classId = 0;
      Check.True(db.readStreamBuffer(stream) && db.fetchFirstRec() && db.getClassId(ref classId) && classId == Duct);
      Check.True(!db.readStreamBuffer(new MemoryStream(new byte[10])) && !db.openDatabase(null, null, true));
      byte[] grades = null;
      short[] counts = null;
      int[] prices = new int[5];
      float[] widths = null;
      double[] masses = null;
      string[] lines = null;
      Check.True(db.getByteArray(Grade, ref grades) && db.getShortArray(Count, ref counts));
      Check.True(db.getLongArray(Price, ref prices) && db.getFloatArray(Width, ref widths));
      Check.True(db.getDoubleArray(Mass, ref masses) && db.getStrArray(Name, ref lines));
      Check.Same(new byte[] { 1, 255 }, grades);
      Check.Same(new[] { 1, -70000 }, prices);
      Check.True(counts.Single() == -3 && widths.Single() == 1.5f && masses.Single() == 0.1);
      Check.Same(new[] { "\u03a9 one", "", "three" }, lines);
      Check.True(db.getAttachment(ref stream) && stream.Position == 0);
      Check.Same(attachment, stream.ToArray());
      Check.True(db.removeAttribute(Price) && !db.getLongArray(Price, ref prices) && prices.Length == 0);
    }
  }

  public static void RecordsAreWalkedFilteredAndCopied() {
    using (CZbaseFile db = Open(), other = Open()) {
      foreach (uint id in new uint[] { 5, 1, 3 })
        Check.True(db.createRec(Duct, id) && db.setLong(Price, 10 * (int)id) && db.saveRec());
      Check.True(db.setClassId(Bend) && db.setObjId(2) && db.saveRec());
      Check.Equal("1352", Walk(db, db.fetchFirstRec(), db.fetchNextRec));
      Check.True(db.setFilter(Price, "<", 40));
      Check.Equal("31", Walk(db, db.fetchLastMember(Duct), db.fetchPrevMember));
      CZbaseFile source = db;
      Check.True(other.copyAllDataFrom(ref source));
      Check.Equal("231", Walk(other, other.fetchLastRec(), other.fetchPrevRec));

      CZbRecord record = null;
      Check.True(db.fetchEqualRec(Duct, 1) && db.copyRecTo(ref record) && record.dataOk());
      Check.True(other.isRecEqualTo(record));
      Check.True(!other.copyRecFrom(null));
      Check.True(other.setLong(Price, 0) && !other.isRecEqualTo(record));
      CZbAttributeIterator list = null;
      short attId = 0, itemSize = 0;
      int items = 0;
      zbDatatypeId type = 0;
      Check.True(db.getAttributeIterator(ref list) && list.getAttInfoAt(0, ref attId, ref type, ref itemSize, ref items));
      Check.Equal("1 1200 ty_long 4 1", string.Join(" ", list.nmbOfAttributes(), attId, type, itemSize, items));
    }
  }

  public static void SingleValuesFiltersAndLocksCross() {
    File.Delete("single.zb");
    using (CZbaseFile db = Open(path: "single.zb")) {
      Check.True(db.lockForUpdate() && db.isFileOpen());
      foreach (short id in new short[] { 1, 2, 3 }) {
        Check.True(db.createRec(Duct, (uint)id) && db.setByte(Grade, (byte)(200 + id)) && db.setShortArray(Count, new[] { (short)(-id), id }));
        Check.True(db.setFloatArray(Width, new[] { id * 0.5f }) && db.setDoubleArray(Mass, new[] { id * 0.25, 9 }) && db.setStr(Name, "n" + id) && db.saveRec());
      }
      int records = 0, items = 0;
      Check.True(db.getNmbOfRecs(ref records) && records == 3 && db.existRec(Duct, 2) && db.deleteRec(Duct, 2) && !db.existRec(Duct, 2));
      Check.True(db.endLock() && !db.isFileOpen() && db.lockForRead() && db.fetchFirstMember(Duct) && db.isRecMember(Duct) && !db.isRecMember(Bend));

      byte grade = 0;
      short count = 0;
      float width = 0;
      double mass = 0;
      Check.True(db.getByte(Grade, ref grade) && db.getShort(Count, ref count) && db.getFloat(Width, ref width) && db.getDouble(Mass, ref mass));
      Check.Equal("201 -1 0.5 0.25", string.Join(" ", grade, count, width, mass));
      Check.True(db.getNmbOfAttItems(Mass, ref items) && items == 2 && !db.getShort(Grade, ref count) && count == 0);

      Func<string> members = () => Walk(db, db.fetchFirstMember(Duct), db.fetchNextMember);
      Check.Equal("13", members());
      Check.True(db.setFilter(Count, "=", (short)-3));
      Check.Equal("3", members());
      db.resetFilters();
      Check.True(db.setFilter(Width, "<", 1f) && db.setFilter(Mass, ">", 0.1));
      Check.Equal("1", members());
      db.resetFilters();
      Check.True(db.setFilter(Name, "=", "n3"));
      Check.Equal("3", members());
      db.resetFilters();
      Check.True(db.endLock() && db.lockForUpdate() && db.fetchEqualRec(Duct, 1) && db.removeAllAttributes() && db.saveRec());
      Check.True(db.fetchEqualRec(Duct, 1) && !db.getByte(Grade, ref grade) && grade == 0 && db.endLock());
    }
  }

  public static void TextIdsAndFailuresCross() {
    using (CZbaseFile db = Open("texts.ddz")) {
      string text = null;
      Check.True(db.createRec(Duct, "\u03a9-1") && db.saveRec() && db.getObjId(ref text) && db.existRec(Duct, text));
      Check.Equal("\u03a9-1", text);
      Check.True(!db.existRec(Duct, null) && db.setStr(Name, null) && !db.getStr(Name, ref text) && text == "");
      Check.True(!db.readStreamFile(null) && !db.openDatabase(null, "missing.zb", false));
      Check.Equal("-7 File not found", db.getLastErrorDescription(ref text) + " " + text);
    }
  }

  public static void SmallStructuresArePaddedWithZeros() {
    using (CZbaseFile db = Open()) {
      Check.True(db.createRec(Duct, 1) && db.setStruct(Corner, new Pair { X = 1, Y = 2 }));
      Check.Equal(new Triple { X = 1, Y = 2, Z = 0 }, db.getStruct(Corner, typeof(Triple)));
      Pair[] pairs = Enumerable.Range(1, 30).Select(i => new Pair { X = i, Y = -i }).ToArray();
      Check.True(db.setStructArray(Corner, pairs));
      Check.Same(pairs, (Pair[])db.getStructArray(Corner, typeof(Pair)));
      Check.Same(new Triple[10], ((Triple[])db.getStructArray(Corner, typeof(Triple))).Skip(20));
      Check.True(!db.setStructArray(Corner, new object[] { new Pair(), new Triple() }) && !db.setStruct(Corner, "text"));
      Check.True(db.setDouble(Mass, 1) && db.getStruct(Mass, typeof(Triple)) == null && db.getStruct(Mass, null) == null);
    }
  }

  public static void DisposedObjectsAnswerWithDefaults() {
    foreach (IDisposable target in new IDisposable[] { Open(), new CZbRecord(), new CZbAttributeIterator() }) {
      target.Dispose();
      target.Dispose();
      foreach (var method in target.GetType().GetMethods().Where(m => m.DeclaringType != typeof(object))) {
        object result = method.Invoke(target, new object[method.GetParameters().Length]);
        object expected = result == null ? null : Activator.CreateInstance(result.GetType());
        Check.True(Equals(result, method.Name == "getLastError" ? (short)-15 : expected), method.Name);
      }
    }
  }

  public static void DisposalWaitsForARunningCall() {
    for (int round = 0; round < 20; round++) {
      CZbaseFile db = Open();
      var prices = new int[10000];
      Check.True(db.createRec(Duct, 1));
      var writer = new Thread(() => { while (db.setLongArray(Price, prices)) {} });
      writer.Start();
      Thread.Sleep(1);
      db.Dispose();
      writer.Join();
    }
  }

  public static void CollectionReleasesTheFile() {
    File.Delete("locked.zb");
    // Another thread's stack cannot keep the object alive.
    var owner = new Thread(() => Open(path: "locked.zb").lockForUpdate());
    owner.Start();
    owner.Join();
    GC.Collect();
    GC.WaitForPendingFinalizers();
    using (CZbaseFile db = Open(path: "locked.zb")) {
      string name = null;
      Check.True(db.lockForUpdate() && db.getFileName(ref name) && name.EndsWith("locked.zb"));
    }
  }

  public static void BuffersAreNeverOverrun() {
    IntPtr buffer = Marshal.AllocHGlobal(4);
    RkUtils.strToSz("\u00e4bcd", buffer, 4, 65001);
    Check.Equal(0x6362A4C3, Marshal.ReadInt32(buffer));
    RkUtils.strToAnsiSz("\u0141bcd", buffer, 4);
    Check.Equal(0x00636241, Marshal.ReadInt32(buffer));
    var tooSmall = new MemoryStream(new byte[2]);
    Check.True(!RkUtils.writeBytesToStream(ref tooSmall, buffer, 4, true));
    Marshal.FreeHGlobal(buffer);
  }
}
