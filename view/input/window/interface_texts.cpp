/*
 * Keeps one table of menu and tip texts, which starts out in English and which the host may
 * overwrite row by row. Reading and replacing both find their row through textOf, so interfaceText
 * hands out a pointer into the table itself, and whoever asks next sees the new words.
 */
#include "view/input/window/interface_texts.h"

#include <algorithm>

#include "tervane/view/module.h"

namespace tervane::view {
namespace {

constexpr size_t kLongestText = 60;
constexpr size_t kLongestField = 100;

struct Row {
  TextId id;
  char text[kLongestText + 1];
};

constinit Row texts[] = {
    {TextId::kOk, "Ok"},
    {TextId::kCancel, "Cancel"},
    {TextId::kMove, "Move"},
    {TextId::kRotate, "Rotate"},
    {TextId::kCopy, "Copy"},
    {TextId::kDelete, "Delete"},
    {TextId::kProperties, "Properties"},
    {TextId::kFirstPolylinePoint, "Show first point|of the polyline"},
    {TextId::kEndPolyline, "End poly"},
    {TextId::kClosePolyline, "Close poly"},
    {TextId::kUndoPoint, "Undo point"},
    {TextId::kCancelPolyline, "Cancel poly"},
    {TextId::kEndMove, "End move"},
    {TextId::kEndRotate, "End rotate"},
    {TextId::kEndCopy, "End copy"},
};

char* textOf(TextId id) {
  Row* row = std::ranges::find(texts, id, &Row::id);
  return row != std::end(texts) ? row->text : nullptr;
}

// Takes the text up to the next bar and leaves the rest in the argument: "End|here" yields "End"
// and leaves "here". Without a bar the whole text is taken, and a further call yields an empty
// line.
WideString takeField(std::string_view& text) {
  const std::string_view field = text.substr(0, text.find('|'));
  text.remove_prefix(std::min(field.size() + 1, text.size()));
  WideString line;
  // The cast keeps bytes above 127 from turning negative where char is signed.
  for (const char byte : field.substr(0, kLongestField)) line += static_cast<uint8_t>(byte);
  return line;
}

}  // namespace

const char* interfaceText(TextId id) {
  const char* text = textOf(id);
  return text != nullptr ? text : "";
}

std::pair<WideString, WideString> tipLinesOf(std::string_view text) {
  WideString first = takeField(text);
  return {std::move(first), takeField(text)};
}

}  // namespace tervane::view

void zd_txt_init(int id, const char* text) {
  using namespace tervane::view;
  tervane::copyTerminated(textOf(static_cast<TextId>(id)), sizeof Row::text,
                          tervane::viewOfAtMost(text, kLongestText));
}
