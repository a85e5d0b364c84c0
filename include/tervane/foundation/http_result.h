#pragma once

namespace Zinet {

/// What the operations of CZinet and CZiBuf return.
enum retValue : int {
  kOk = 0,
  kEndOfData = 1,
  kFailed = -1,  ///< Opening a URL, or reading its status, its headers or a block of its body.
  kOutOfMemory = -2,
  kCannotOpenSession = -3,
  kCannotDial = -4,
  kOutOfRange = -6,    ///< A position or length outside the buffer.
  kUnauthorized = -7,  ///< The server answered 401.
  kBadUrl = -8,        ///< Malformed or too long.
  kBadStatus = -9,     ///< The server answered neither 200 nor 401.
  kNotConnected = -10,
  kNoFileName = -11,
  kFileError = -12,
  kFileNotFound = -13,
  kCannotConnect = -14,
  kCannotOpenRequest = -16,
  kCannotSendRequest = -17,
  kNoRequest = -18,
  kCannotQueryHeader = -19,
  kCannotReadReply = -20,
};

}  // namespace Zinet
