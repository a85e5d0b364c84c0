#pragma once

// The values in which a model hands out its materials, pens, lamps, bitmaps and tags. Image bytes stay the
// model's: they are valid until it is released.

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

#pragma pack(push, 1)

struct CZmd2dBitmap {
  int32_t number = 0;             ///< by which the picture refers to it
  const uint8_t* data = nullptr;  ///< a PNG or BMP file
  int32_t dataLength = 0;

  void reset() { *this = {}; }
};

struct CZmdLamp {
  /// Directions and positions are fixed to the view or to the world.
  enum typeIdValues { ltViewDirection = 1, ltWorldDirection = 2, ltViewPosition = 3, ltWorldPosition = 4 };

  int16_t typeId = 0;
  float position[3] = {};
  float ambient[3] = {}, diffuse[3] = {}, specular[3] = {};

  void reset() { *this = {}; }
};

struct CZmdMaterial {
  /// How a texture covers a patch, across (u) and along (v).
  enum textureSizeMode {
    tsRepeatU = 1,   ///< every `textureWidth` units
    tsFitU = 2,      ///< a whole number of times, each about that wide
    tsStretchU = 4,  ///< once
    tsRepeatV = 8,
    tsFitV = 16,
    tsStretchV = 32,
    tsKeepAspect = 64,  ///< v takes the scale of u
  };

  int16_t id = 0;
  int32_t pictureNumber = 0;  ///< by which the picture refers to its texture
  WideChar name[41] = {};
  uint8_t r = 0, g = 0, b = 0;
  int16_t shininess = 0, transparency = 0;  ///< percent
  float textureWidth = 0, textureHeight = 0;
  int16_t sizeMode = 0;
  const uint8_t* texture = nullptr;  ///< a PNG or BMP file, or null
  int32_t textureLength = 0;

  void reset() { *this = {}; }
};

struct zm_pen_record {
  WideChar name[41];
  int16_t width;
  int32_t style;  ///< 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  uint8_t r, g, b;
};

/// Laid out as zm_pen_record, with a name of at most 39 characters.
struct CZmdPen {
  WideChar name[40] = {};
  int16_t reserved = 0;
  int16_t width = 0;
  int32_t style = 0;
  uint8_t r = 0, g = 0, b = 0;

  void reset() { *this = {}; }
};

/// Filled by zm_tagarray_get().
struct zm_tagarray {
  int32_t count;
  char (*tags)[6];
};

/// Copies are deep, but share the textures. An array that cannot grow is left empty.
class TERVANE_API CZmdMaterialArray {
 public:
  CZmdMaterialArray() = default;
  CZmdMaterialArray(const CZmdMaterialArray& other);
  CZmdMaterialArray& operator=(const CZmdMaterialArray& other);
  ~CZmdMaterialArray();

  void reset();
  bool copyFrom(const CZmdMaterialArray& other);
  bool appendMaterial(const CZmdMaterial* material);

  int length() const { return count_; }
  /// A material of zeros for an index outside the array.
  const CZmdMaterial* materialAt(int index) const;

 private:
  int32_t count_ = 0;
  CZmdMaterial* materials_ = nullptr;
};

/// Copies are deep. An array that cannot grow is left empty.
class TERVANE_API CZmdTagArray {
 public:
  CZmdTagArray() = default;
  CZmdTagArray(const CZmdTagArray& other);
  CZmdTagArray& operator=(const CZmdTagArray& other);
  ~CZmdTagArray();

  void reset();
  bool copyFrom(const CZmdTagArray& other);
  /// Keeps at most 9 characters; false for null or an empty tag.
  bool appendTag(const char* tag);

  int nmbOfTags() const { return count_; }
  /// An empty text for an index outside the array.
  const char* tagAt(int index) const;

 private:
  struct Slot {
    char text[10];
  };

  int32_t count_ = 0;
  Slot* tags_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CZmd2dBitmap) == 16 && sizeof(CZmdLamp) == 50 && sizeof(CZmdMaterial) == 117);
static_assert(sizeof(zm_pen_record) == 91 && sizeof(CZmdPen) == 91 && sizeof(zm_tagarray) == 12);
static_assert(sizeof(CZmdMaterialArray) == 12 && sizeof(CZmdTagArray) == 12);
