// The native containers in which texts, streams and arrays cross the bridge.

#include "managed/bridge/bridge.h"
#include "tervane/database/stream_buffer.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/byte_stream.h"
#include "tervane/foundation/char_buffer.h"
#include "tervane/foundation/number_arrays.h"
#include "tervane/foundation/string_array.h"
#include "tervane/foundation/wide_string.h"

// Lets the managed side create, fill, read and delete the native buffers that carry texts, blocks
// of bytes and arrays of numbers across the bridge. A container is made with its `_new` function,
// passed to a bridge call that fills or reads it, read through its own functions, and ended with
// the matching `_delete`. `_new` can give null, which has to be checked first, because the other
// functions take the object by reference. Pointers to the contents come straight from the
// container without a copy, so use them before it is appended to, reset or deleted.
TERVANE_BRIDGE_LIFETIME(tvb_wsz, CWsz)
TERVANE_BRIDGE const WideChar* tvb_wsz_wsz(CWsz& self) { return self.wsz(); }

TERVANE_BRIDGE_LIFETIME(tvb_chars, CChBuffer)
TERVANE_BRIDGE const char* tvb_chars_text(CChBuffer& self) { return self.text(); }
TERVANE_BRIDGE int tvb_chars_length(CChBuffer& self) { return self.length(); }
// One UTF-16 unit may become several bytes: é takes one byte in code page 1252 but two in 65001
// (UTF-8). The length of the managed string therefore does not tell the size of the result.
TERVANE_BRIDGE bool tvb_chars_setMultibyteOf(CChBuffer& self, const WideChar* text, int codePage) {
  return self.setMultibyteOf(text, codePage);
}

TERVANE_BRIDGE_LIFETIME(tvb_strings, CWszArray)
TERVANE_BRIDGE void tvb_strings_reset(CWszArray& self) { self.reset(); }
TERVANE_BRIDGE int tvb_strings_length(CWszArray& self) { return self.length(); }
TERVANE_BRIDGE const WideChar* tvb_strings_wszAt(CWszArray& self, int index) { return self.wszAt(index); }
TERVANE_BRIDGE bool tvb_strings_append(CWszArray& self, const WideChar* text) { return self.append(text); }

TERVANE_BRIDGE_LIFETIME(tvb_bytestream, CByteStream)
TERVANE_BRIDGE int32_t tvb_bytestream_dataLen(CByteStream& self) { return self.dataLen(); }
TERVANE_BRIDGE bool tvb_bytestream_setCurPos(CByteStream& self, int32_t position) {
  return self.setCurPos(position);
}
// `block` crosses without a capacity of its own, so it must have room for at least `size` bytes.
TERVANE_BRIDGE int32_t tvb_bytestream_read(CByteStream& self, void* block, int32_t size) {
  return self.read(block, size);
}

TERVANE_BRIDGE_LIFETIME(tvb_streambuffer, CZbStreamBuffer)
TERVANE_BRIDGE void tvb_streambuffer_reset(CZbStreamBuffer& self) { self.reset(); }
TERVANE_BRIDGE int32_t tvb_streambuffer_length(CZbStreamBuffer& self) { return self.length(); }
TERVANE_BRIDGE uint8_t* tvb_streambuffer_data(CZbStreamBuffer& self) { return self.data(); }
// The pointer is writable, so the managed side can put a block straight into the buffer before
// handing it to, say, `tvb_geometry_setZmodel` or `tvb_zb_setAttachment`.
TERVANE_BRIDGE uint8_t* tvb_streambuffer_allocBuf(CZbStreamBuffer& self, int32_t size) {
  return self.allocBuf(size);
}

TERVANE_BRIDGE_LIFETIME(tvb_bytes, CByteBuffer)
TERVANE_BRIDGE void tvb_bytes_reset(CByteBuffer& self) { self.reset(); }
TERVANE_BRIDGE int32_t tvb_bytes_dataLen(CByteBuffer& self) { return self.dataLen(); }
TERVANE_BRIDGE uint8_t* tvb_bytes_data(CByteBuffer& self) { return self.data(); }
// Gives no result, unlike the `append` functions of the arrays below.
TERVANE_BRIDGE void tvb_bytes_set(CByteBuffer& self, const void* bytes, int32_t size) {
  self.set(bytes, size);
}

TERVANE_BRIDGE_LIFETIME(tvb_shorts, CInt16Array)
TERVANE_BRIDGE void tvb_shorts_reset(CInt16Array& self) { self.reset(); }
TERVANE_BRIDGE int tvb_shorts_length(CInt16Array& self) { return self.length(); }
// The pointer carries no count, so a reader pairs it with `tvb_shorts_length`. Three items take 6
// bytes here, 12 as longs or floats, and 24 as doubles.
TERVANE_BRIDGE const int16_t* tvb_shorts_arrayPtr(CInt16Array& self) { return self.arrayPtr(); }
TERVANE_BRIDGE bool tvb_shorts_append(CInt16Array& self, int16_t value) { return self.append(value); }

TERVANE_BRIDGE_LIFETIME(tvb_longs, CInt32Array)
TERVANE_BRIDGE void tvb_longs_reset(CInt32Array& self) { self.reset(); }
TERVANE_BRIDGE int tvb_longs_length(CInt32Array& self) { return self.length(); }
TERVANE_BRIDGE const int32_t* tvb_longs_arrayPtr(CInt32Array& self) { return self.arrayPtr(); }
TERVANE_BRIDGE bool tvb_longs_append(CInt32Array& self, int32_t value) { return self.append(value); }

TERVANE_BRIDGE_LIFETIME(tvb_floats, CFloatArray)
TERVANE_BRIDGE void tvb_floats_reset(CFloatArray& self) { self.reset(); }
TERVANE_BRIDGE int tvb_floats_length(CFloatArray& self) { return self.length(); }
TERVANE_BRIDGE const float* tvb_floats_arrayPtr(CFloatArray& self) { return self.arrayPtr(); }
TERVANE_BRIDGE bool tvb_floats_append(CFloatArray& self, float value) { return self.append(value); }

TERVANE_BRIDGE_LIFETIME(tvb_doubles, CDoubleArray)
TERVANE_BRIDGE void tvb_doubles_reset(CDoubleArray& self) { self.reset(); }
TERVANE_BRIDGE int tvb_doubles_length(CDoubleArray& self) { return self.length(); }
TERVANE_BRIDGE const double* tvb_doubles_arrayPtr(CDoubleArray& self) { return self.arrayPtr(); }
TERVANE_BRIDGE bool tvb_doubles_append(CDoubleArray& self, double value) { return self.append(value); }
