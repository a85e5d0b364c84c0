using System;
using System.Runtime.InteropServices;

namespace Tervane.Interop {
  // Declares managed/bridge/database_records.cpp.
  internal static partial class Native {
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_createRec(IntPtr self, byte[] classId, uint objId);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_createRecText(IntPtr self, byte[] classId, string objId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_deleteRec(IntPtr self, byte[] classId, uint objId);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_deleteRecText(IntPtr self, byte[] classId, string objId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_existRec(IntPtr self, byte[] classId, uint objId);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_existRecText(IntPtr self, byte[] classId, string objId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchEqualRec(IntPtr self, byte[] classId, uint objId);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchEqualRecText(IntPtr self, byte[] classId, string objId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchEqualOrNextRec(IntPtr self, byte[] classId, uint objId);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchEqualOrNextRecText(IntPtr self, byte[] classId, string objId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_saveRec(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchFirstRec(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchNextRec(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchPrevRec(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchLastRec(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchFirstMember(IntPtr self, byte[] classId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchLastMember(IntPtr self, byte[] classId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchNextMember(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_fetchPrevMember(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_isRecMember(IntPtr self, byte[] classId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getClassId(IntPtr self, [In, Out] byte[] classId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_sClassIdToDw(IntPtr self, byte[] text, ref uint classId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setClassId(IntPtr self, byte[] classId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getObjId(IntPtr self, ref uint objId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getObjIdText(IntPtr self, IntPtr objId);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setObjId(IntPtr self, uint objId);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setObjIdText(IntPtr self, string objId);
    [DllImport(Library, CharSet = CharSet.Unicode)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setFilterText(IntPtr self, short attId, byte[] op, string cmpValue);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setFilterDouble(IntPtr self, short attId, byte[] op, double cmpValue);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setFilterFloat(IntPtr self, short attId, byte[] op, float cmpValue);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setFilterLong(IntPtr self, short attId, byte[] op, int cmpValue);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setFilterShort(IntPtr self, short attId, byte[] op, short cmpValue);
    [DllImport(Library)]
    internal static extern void tvb_zb_resetFilters(IntPtr self);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_cloneCurrentRecFrom(IntPtr self, IntPtr other, [MarshalAs(UnmanagedType.I1)]
        bool withAttachment);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_copyRecTo(IntPtr self, IntPtr rec);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_copyRecFrom(IntPtr self, IntPtr other);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_isRecEqualTo(IntPtr self, IntPtr other);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getAttachmentLength(IntPtr self, ref uint length);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_getAttachment(IntPtr self, IntPtr bytes);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_setAttachment(IntPtr self, IntPtr bytes);
    [DllImport(Library)] [return: MarshalAs(UnmanagedType.I1)]
    internal static extern bool tvb_zb_removeAttachment(IntPtr self);
  }
}
