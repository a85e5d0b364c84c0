#pragma once

// The parameter set: the named numbers and symbols that a model's formulas refer to.

#include <optional>
#include <string>
#include <vector>

#include "model/core/formulas/short_text.h"

namespace tervane::model {

/// A number or a text, either of which may be missing, as that of an empty parameter is.
struct zm_fnc_value {
  bool isSymbol = false;
  bool hasValue = false;
  double number = 0;
  Name text;

  static zm_fnc_value ofNumber(double number) { return {false, true, number, {}}; }
  static zm_fnc_value ofText(std::string_view text) { return {true, true, 0, text}; }
};

struct zm_varset_entry {
  Name name;  ///< in upper case
  zm_fnc_value value;
};

/// Names need not be unique: a lookup ignores case and takes the first entry that matches.
using zm_varset = std::vector<zm_varset_entry>;

inline constexpr int kNoEntry = -1;

void zm_varset_add_nmb(zm_varset& set, std::string_view name, double value);
void zm_varset_add_smb(zm_varset& set, std::string_view name, std::string_view text);

/// The index of an entry, or kNoEntry, which every function below takes as a bad index.
int zm_varset_find(const zm_varset& set, std::string_view name);

/// Empty for an unknown name, a symbol entry or an entry without a value.
std::optional<double> zm_varset_get_nmb(const zm_varset& set, std::string_view name);
std::optional<double> zm_varset_get_nmb_at(const zm_varset& set, int index);

/// A number or symbol as text. Empty for an unknown name or an entry without a value.
std::optional<std::string> zm_varset_get_value(const zm_varset& set, std::string_view name, int decimals);
std::optional<std::string> zm_varset_get_value_at(const zm_varset& set, int index, int decimals);

/// An empty value clears the entry. False for an unknown name or an entry of the other kind.
bool zm_varset_set_nmb(zm_varset& set, std::string_view name, std::optional<double> value);
bool zm_varset_set_nmb_at(zm_varset& set, int index, std::optional<double> value);
bool zm_varset_set_smb_at(zm_varset& set, int index, std::optional<std::string_view> text);

/// A symbol entry takes the text; a number entry reads it, and is cleared, with false, if it is no number.
bool zm_varset_set_value(zm_varset& set, std::string_view name, std::optional<std::string_view> text);
bool zm_varset_set_value_at(zm_varset& set, int index, std::optional<std::string_view> text);

/// With at most `decimals` decimals, no trailing zeros and no "-0".
std::string zm_varset_number_text(double value, int decimals);

/// An allowed value of a list parameter; the parameter knows which of the two counts.
struct zm_list_value {
  float number = 0;
  Symbol symbol;
};

/// The values of a comma list, up to its first empty item.
std::vector<zm_list_value> zm_list_parse(bool symbols, std::string_view text);

/// Values closer than this are the same.
inline constexpr double kListValueTolerance = 0.01;

/// How far `a` lies above `b`: 0 if they are the same. Symbols differ by their first unequal characters.
double zm_list_value_compare(const zm_list_value& a, const zm_list_value& b, bool symbols);

zm_list_value zm_varset_entry_list_value(const zm_varset_entry& entry);

/// Narrows like a cast, but gives an infinity where that would be undefined.
float toFloat(double value);

}  // namespace tervane::model
