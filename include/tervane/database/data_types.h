#pragma once

#include <cstdint>

/// The data types of attribute values. An attribute's id fixes its type: see CZbDdz::attIdToDatatypeId().
enum zbDatatypeId : int16_t {
  ty_string = 200,     ///< 8-bit text of any length, one item per byte
  ty_fixedtext = 201,  ///< 8-bit text in a zero-padded field
  ty_uuid = 202,
  ty_block = 203,  ///< bytes of a fixed length, shown as hexadecimal text
  ty_byte = 210,
  ty_short = 211,
  ty_long = 212,  ///< 32 bits
  ty_date = 214,
  ty_float = 215,
  ty_double = 216,
  ty_point = 217,
  ty_binary = 220,  ///< a record of members
};

/// The character sets of 8-bit text. Any other value stands for the system code page.
enum zbCharsetId : int16_t {
  cs_byddz = -1,  ///< no set: asks for the one that the dictionary gives the attribute
  cs_ansi = 0,    ///< code page 1252
  cs_utf8 = 1,
  cs_greek = 2,
  cs_turkish = 3,
  cs_hebrew = 4,
  cs_arabic = 5,
  cs_baltic = 6,
  cs_easteu = 7,
  cs_russian = 8,
  cs_current = 9,  ///< the system code page
};

#pragma pack(push, 1)

/// The items of the composite types, as records store them.
struct ZbDataType {
  struct date {
    int8_t day;
    int8_t month;
    uint16_t year;
  };

  struct point {
    float x, y, z;
  };
};

#pragma pack(pop)

static_assert(sizeof(ZbDataType::date) == 4 && sizeof(ZbDataType::point) == 12);
