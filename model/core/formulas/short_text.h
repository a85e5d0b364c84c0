#pragma once

#include <algorithm>
#include <string_view>

#include "foundation/text/letter_case.h"
#include "foundation/text/wide.h"

namespace tervane::model {

/// An 8-bit text of at most `Limit` characters, kept in place. Whatever it is given is cut to fit.
template <size_t Limit>
class ShortText {
 public:
  static constexpr size_t kLimit = Limit;

  ShortText() = default;
  ShortText(std::string_view text) { copyTerminated(characters_, Limit + 1, text); }

  operator std::string_view() const { return characters_; }
  std::string_view view() const { return characters_; }
  const char* c_str() const { return characters_; }
  bool empty() const { return characters_[0] == '\0'; }

  /// Names in a model are blind to case.
  bool matches(std::string_view name) const { return equalIgnoringAsciiCase(view(), name); }

  ShortText upperCased() const {
    ShortText upper = *this;
    for (char& c : upper.characters_) c = toAsciiUpper(c);
    return upper;
  }

 private:
  char characters_[Limit + 1] = {};
};

/// The name of a parameter or variable, or a text that a formula computes with.
using Name = ShortText<10>;
/// A tag, or an element's reference to a variable.
using Tag = ShortText<5>;
/// An allowed value of a symbol parameter.
using Symbol = ShortText<3>;

}  // namespace tervane::model
