#pragma once

#include <optional>
#include <string_view>

namespace tervane {

struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

/// A cursor over untrusted XML text that knows its tokens and their size limits. White space is every byte
/// up to the space. All results are views into the text.
class XmlScanner {
 public:
  explicit XmlScanner(std::string_view text) : text_(text) {}

  size_t position() const { return position_; }
  bool atEnd() const { return position_ == text_.size(); }

  void skipWhiteSpace();

  /// Steps over white space, and then over `wanted` if that follows.
  bool skip(char wanted);

  /// Steps to just behind the next `wanted`; stays, and gives false, if none lies within the search window.
  bool skipPast(char wanted);

  /// Steps over white space and tells whether a name begins there.
  bool atName();

  /// The name of an element or an instruction; nothing if there is none, or it is too long or cut off.
  std::optional<std::string_view> takeName();

  /// `name="value"`; nothing if it is malformed.
  std::optional<XmlAttribute> takeAttribute();

  /// The text from `start` up to `end`, without white space at its end.
  std::string_view trimmedText(size_t start, size_t end) const;

 private:
  std::optional<std::string_view> takeNameOfAtMost(size_t limit);
  std::optional<std::string_view> takeUpTo(char delimiter, size_t limit);

  std::string_view text_;
  size_t position_ = 0;
};

}  // namespace tervane
