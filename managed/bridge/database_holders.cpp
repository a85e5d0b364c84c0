// CZbRec and CZbAttributeInfo.

#include "managed/bridge/bridge.h"
#include "tervane/database/attribute_info.h"
#include "tervane/database/record_holders.h"

// Gives the managed side two holders that live apart from the database object: one for a record
// and one for a list of attributes. `tvb_zb_copyRecTo` and `tvb_zb_getAttributeInfo` are handed
// them to fill, and the functions here then read, compare or empty them.
TERVANE_BRIDGE_LIFETIME(tvb_rec, CZbRec)
TERVANE_BRIDGE void tvb_rec_reset(CZbRec& self) { self.reset(); }
TERVANE_BRIDGE bool tvb_rec_dataOk(CZbRec& self) { return self.dataOk(); }
TERVANE_BRIDGE bool tvb_rec_isEqualTo(CZbRec& self, const CZbRec& other) { return self.isEqualTo(other); }
TERVANE_BRIDGE bool tvb_rec_copyFrom(CZbRec& self, const CZbRec& other) { return self.copyFrom(other); }

TERVANE_BRIDGE_LIFETIME(tvb_attinfo, CZbAttributeInfo)
TERVANE_BRIDGE void tvb_attinfo_reset(CZbAttributeInfo& self) { self.reset(); }
TERVANE_BRIDGE int32_t tvb_attinfo_nmbOfAttributes(CZbAttributeInfo& self) { return self.nmbOfAttributes(); }
TERVANE_BRIDGE bool tvb_attinfo_getAttIdAt(CZbAttributeInfo& self, int32_t i, int16_t& attId) {
  return self.getAttIdAt(i, attId);
}
// `nItems` is 32 bits wide while the three outputs before it are 16, so the managed signature must
// match each of them.
TERVANE_BRIDGE bool tvb_attinfo_getAttInfoAt(CZbAttributeInfo& self, int32_t i, int16_t& attId, int16_t& type,
                                             int16_t& itemSize, int32_t& nItems) {
  return self.getAttInfoAt(i, attId, type, itemSize, nItems);
}
