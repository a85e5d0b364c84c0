#pragma once

#include "tervane/geometry/model.h"

#pragma pack(push, 1)

/// A list that owns copies of models. When an insertion runs out of memory the list is left empty and the
/// result is false. Any argument may be the list itself or one of its models.
class TERVANE_API CGmModelArray {
 public:
  CGmModelArray();
  CGmModelArray(const CGmModelArray& other);
  CGmModelArray& operator=(const CGmModelArray& other);
  ~CGmModelArray();

  void reset();
  int length() const;

  bool append(const CGmModel& model);
  bool append(const CGmModelArray& other);
  /// An index at or past the end appends; a negative one gives false.
  bool insertAt(int index, const CGmModel& model);

  /// Outside the list these give false or null, and getCopyAt() an empty model.
  bool deleteAt(int index);
  bool updateAt(int index, const CGmModel& model);
  bool getCopyAt(int index, CGmModel& out) const;
  const CGmModel* modelAt(int index) const;

 private:
  int32_t count_ = 0;
  CGmModel** models_ = nullptr;
};

#pragma pack(pop)
static_assert(sizeof(CGmModelArray) == 12);
