#pragma once

// The results of the database. Flat functions return them; the classes keep them for getLastError().

#include <cstdint>

namespace tervane::db {

using Status = int16_t;

inline constexpr Status kOk = 0;
inline constexpr Status kIoError = -1;
inline constexpr Status kOutOfMemory = -2;
inline constexpr Status kNotZbaseFile = -3;
inline constexpr Status kBadRecordSize = -4;
inline constexpr Status kFileNameTooLong = -5;
inline constexpr Status kIdTooLong = -6;
inline constexpr Status kFileNotFound = -7;
inline constexpr Status kTooManyFiles = -8;
inline constexpr Status kFileFull = -9;
inline constexpr Status kFileNotOpen = -10;
inline constexpr Status kNoDictionary = -11;
inline constexpr Status kUserVersionConflict = -12;
inline constexpr Status kDictionaryMismatch = -13;
inline constexpr Status kBadRecordStructure = -14;
inline constexpr Status kFileNotInitialized = -15;
inline constexpr Status kFileLocked = -16;
inline constexpr Status kReadOnly = -17;
inline constexpr Status kTypeConflict = -18;
inline constexpr Status kNullAttribute = -19;
inline constexpr Status kBadDataFile = -20;
inline constexpr Status kBadFileHandle = -21;
inline constexpr Status kBadId = -22;
inline constexpr Status kBadRecord = -23;
inline constexpr Status kRecordNotInitialized = -24;
inline constexpr Status kFilterSyntax = -25;
inline constexpr Status kTooManyFilters = -26;
inline constexpr Status kBadDictionaryHandle = -27;
inline constexpr Status kUserSizeConflict = -28;
inline constexpr Status kIncompatibleFormat = -29;
inline constexpr Status kDifferentStructures = -30;
inline constexpr Status kDictionaryRequired = -31;
inline constexpr Status kStreamOverflow = -32;
inline constexpr Status kBadFileHeader = -33;
inline constexpr Status kNotAString = -34;
inline constexpr Status kBadItemSize = -35;
inline constexpr Status kTooManyItems = -36;
inline constexpr Status kVersionConflict = -37;
inline constexpr Status kBadIndexBuffer = -38;
inline constexpr Status kBadDataBuffer = -39;
inline constexpr Status kUnclassified = -40;
inline constexpr Status kBufferTooShort = -41;
inline constexpr Status kFilterOnBinaryType = -42;
inline constexpr Status kUnknownAttribute = -43;
inline constexpr Status kMaximumFileSize = -44;

}  // namespace tervane::db
