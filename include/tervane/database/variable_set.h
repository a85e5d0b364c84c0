#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

class CChBuffer;
class CWsz;

namespace tervane::db {

/// The longest name of a variable, and the longest text in a variable or a formula.
inline constexpr int kMaxSymbolLength = 10;

class FormulaEvaluator;

}  // namespace tervane::db

#pragma pack(push, 1)

/// The variables of a formula: each a number or a short text (a symbol), with or without a value.
///
/// Names are matched ignoring the case of the letters a to z; other bytes match only themselves. They are
/// stored in upper case and cut to ten characters, and found only in that length. Wide texts pass through the
/// system code page. When memory runs out the set becomes empty.
class TERVANE_API CZbVariableSet {
 public:
  union valueType {
    double number;
    char text[tervane::db::kMaxSymbolLength + 1];
  };

  enum variableType : char { typeNumber = 0, typeSymbol = 1 };

  CZbVariableSet() = default;
  CZbVariableSet(const CZbVariableSet& other);
  CZbVariableSet& operator=(const CZbVariableSet& other);
  ~CZbVariableSet();

  bool copyFrom(const CZbVariableSet& other);
  void reset();
  int count() const { return count_; }

  /// These give -1, or an empty name, for a variable that is not there.
  int indexOf(const char* name) const;
  const char* nameAt(int index) const;
  int typeAt(int index) const;
  int typeOf(const char* name) const;

  /// 0, or -1 with zeros for a variable that is not there.
  int getDataAt(int index, char& type, bool& hasValue, valueType& value) const;
  int getDataOf(const char* name, char& type, bool& hasValue, valueType& value) const;

  // The getters below give 1 with the value, 0 when the variable has none, and -1 when it is not there, is
  // of the other type, or the buffer has fewer than two bytes. A symbol is cut to fit the buffer.

  int getNmbAt(int index, double& value) const;
  int getNmb(const char* name, double& value) const;
  int getSmbAt(int index, CChBuffer& text) const;
  int getSmbAt(int index, char* buf, int bufSize) const;
  int getSmb(const char* name, CChBuffer& text) const;
  int getSmb(const char* name, char* buf, int bufSize) const;
  /// Either type as text. A number is rounded to a whole one, and gives -1 if it does not fit.
  int getValueAt(int index, CChBuffer& text) const;
  int getValueAt(int index, char* buf, int bufSize) const;
  int getValue(const char* name, CChBuffer& text) const;
  int getValue(const char* name, char* buf, int bufSize) const;

  /// These set type and value, and append the variable if it is new. False for a null name or without memory.
  bool setNmb(const char* name, bool hasValue, double value);
  bool setSmb(const char* name, bool hasValue, const char* text);
  bool setSmb(const WideChar* name, bool hasValue, const WideChar* text);
  bool setSmb(const char* name, int value);

  /// These keep the type, and give false for a variable that is not there. An empty text leaves the
  /// variable without a value, and so does a text that is no number if the variable is one.
  bool resetValue(const char* name);
  bool updateValue(const char* name, const char* text);
  bool updateValue(const char* name, int value);
  bool updateValue(const WideChar* name, const WideChar* text);

  bool delVariable(const char* name);
  bool delVariableAt(int index);

  /// NAME=value for each variable, with the values of getValueAt(). False when memory runs out.
  bool writeTo(CChBuffer& out, char separator) const;
  bool writeTo(CWsz& out, WideChar separator) const;
  /// Replaces the set by up to 9999 such items, all as symbols. Stops with false at an item without a name
  /// or "=", as after a separator at the very end.
  bool parseFrom(const WideChar* text, WideChar separator);

 protected:
  /// Appends a variable; 0 or -2.
  int add(const char* name, char type, bool hasValue, double number, const char* text);

 private:
  friend class tervane::db::FormulaEvaluator;
  struct Entry;

  const Entry* entryAt(int index) const;
  bool set(const char* name, char type, bool hasValue, double number, const char* text);
  /// setNmb() where the name is not the one found last, or the entry changes its type or whether it has a
  /// value.
  bool setNmbSearching(const char* name, bool hasValue, double value);

  int16_t count_ = 0;
  Entry* entries_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CZbVariableSet) == 10 && sizeof(CZbVariableSet::valueType) == 11);
