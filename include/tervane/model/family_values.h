#pragma once

// The variables and materials of a family description. What holds for all records is said in family_model.h.

#include <cstdint>

#include "tervane/foundation/wide_string.h"

/// A parameter or variable of the product.
class TERVANE_API CZmrVariable {
 public:
  /// Any other value means a real number or a distance in millimetres, like vtReal.
  enum valueTypeId : int8_t { vtReal = 0, vtInteger = 1, vtBoolean = 2, vtAngle = 3, vtFloat = 4 };

  void reset();

  CZmrVariable* next() const { return next_; }
  const WideChar* name() const { return name_; }
  /// The family equation; empty for a fixed value.
  const WideChar* formula() const { return formula_; }
  bool haveFormula() const { return !formula_.isEmpty(); }
  valueTypeId typeId() const { return typeId_; }
  bool isInstanceParameter() const { return isInstanceParameter_; }
  double value() const { return value_; }

  void setNext(CZmrVariable* next) { next_ = next; }
  void setName(const WideChar* name) { name_ = name; }
  void setFormula(const WideChar* formula) { formula_ = formula; }
  void setValueTypeId(char type) { typeId_ = static_cast<valueTypeId>(type); }
  void setIsInstanceParameter(bool isInstance) { isInstanceParameter_ = isInstance; }
  void setValue(double value) { value_ = value; }

 private:
  CZmrVariable* next_ = nullptr;
  CWsz name_, formula_;
  valueTypeId typeId_ = vtReal;
  bool isInstanceParameter_ = false;
  double value_ = 0;
};

class TERVANE_API CZmrMaterial {
 public:
  void reset();

  CZmrMaterial* next() const { return next_; }
  int32_t id() const { return id_; }
  const WideChar* name() const { return name_; }
  void getColor(short& red, short& green, short& blue) const;
  /// In percent.
  short getShininessPrs() const { return shininess_; }
  short getTransparencyPrs() const { return transparency_; }
  bool useExactRGBColor() const { return useExactRGBColor_; }
  /// The nearest DXF colour index.
  short getNearestACadColor() const;

  void setNext(CZmrMaterial* next) { next_ = next; }
  void setId(int32_t id) { id_ = id; }
  void setName(const WideChar* name) { name_ = name; }
  void setColor(uint8_t red, uint8_t green, uint8_t blue);
  void setShininessPrs(uint8_t percent) { shininess_ = percent; }
  void setTransparencyPrs(uint8_t percent) { transparency_ = percent; }
  void setUseExactRGBColor(bool exact) { useExactRGBColor_ = exact; }

 private:
  CZmrMaterial* next_ = nullptr;
  int32_t id_ = 0;
  CWsz name_;
  uint8_t red_ = 0, green_ = 0, blue_ = 0, shininess_ = 0, transparency_ = 0;
  bool useExactRGBColor_ = false;
};
