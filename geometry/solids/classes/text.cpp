#include "tervane/geometry/text.h"

#include "foundation/text/text_block.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/classes/packed_xyz.h"

using namespace tervane;

namespace {

/// A copy of `text`, which may lie in the `old` string, in place of that one. An empty text takes no block.
WideChar* replaced(WideChar* old, const WideChar* text) {
  const Block<WideChar> released(old);
  const WideView view = viewOf(text);
  return view.empty() ? nullptr : copyToBlock(view).release();
}

const WideChar* orEmpty(const WideChar* text) { return text != nullptr ? text : WIDE(""); }

}  // namespace

CGmText::CGmText() = default;
CGmText::CGmText(const CGmText& other) { *this = other; }
CGmText::~CGmText() { reset(); }

CGmText& CGmText::operator=(const CGmText& other) {
  if (this == &other) return *this;
  layout_ = other.layout_;
  setFontFamily(other.fontFamily_);
  setText(other.text_);
  return *this;
}

void CGmText::reset() {
  layout_ = {};
  setFontFamily(nullptr);
  setText(nullptr);
}

CGmPoint CGmText::basePt() const { return asPoint(layout_.basePt); }
CGmVector CGmText::textDirection() const { return asVector(layout_.textDirection); }
CGmVector CGmText::heightDirection() const { return asVector(layout_.heightDirection); }
CGmVector CGmText::normal() const {
  return toVector(unitCross(toVec3(textDirection()), toVec3(heightDirection())));
}
CGmColor CGmText::textColor() const { return layout_.color; }
double CGmText::textHeight() const { return layout_.height; }
short CGmText::alignFlags() const { return layout_.align; }
const WideChar* CGmText::text() const { return orEmpty(text_); }
const WideChar* CGmText::fontFamily() const { return orEmpty(fontFamily_); }

void CGmText::setBasePt(const CGmPoint& point) { layout_.basePt = packed(point); }
void CGmText::setTextDirection(const CGmVector& direction) { layout_.textDirection = packed(direction); }
void CGmText::setHeightDirection(const CGmVector& direction) { layout_.heightDirection = packed(direction); }
void CGmText::setTextColor(const CGmColor& color) { layout_.color = color; }
void CGmText::setTextHeight(double height) { layout_.height = height; }
void CGmText::setAlignFlags(short flags) { layout_.align = flags; }
void CGmText::setText(const WideChar* text) { text_ = replaced(text_, text); }
void CGmText::setFontFamily(const WideChar* family) { fontFamily_ = replaced(fontFamily_, family); }

CGmAttribute::CGmAttribute() = default;
CGmAttribute::CGmAttribute(const CGmAttribute& other) : CGmText(other) {
  setTag(other.tag_);
  setPrompt(other.prompt_);
}
CGmAttribute::~CGmAttribute() { release(prompt_); }

CGmAttribute& CGmAttribute::operator=(const CGmAttribute& other) {
  if (this == &other) return *this;
  CGmText::operator=(other);
  setTag(other.tag_);
  setPrompt(other.prompt_);
  return *this;
}

void CGmAttribute::reset() {
  CGmText::reset();
  setTag(nullptr);
  setPrompt(nullptr);
}

const WideChar* CGmAttribute::tag() const { return tag_; }
const WideChar* CGmAttribute::prompt() const { return orEmpty(prompt_); }

void CGmAttribute::setTag(const WideChar* tag) {
  copyTerminated(tag_, std::ssize(tag_), viewOfAtMost(tag, std::size(tag_) - 1));
}
void CGmAttribute::setPrompt(const WideChar* prompt) { prompt_ = replaced(prompt_, prompt); }
