/*
 * Builds the popup menus for the selection and for a running mouse mode, and carries out the
 * commands they send. Showing and acting are separate: a menu is gone by the time its choice comes
 * back as a window message, and runCommand then tests the state of the view afresh. The host is
 * asked about each command before it takes effect. Commands that end or change a mode pass on to
 * runModeCommand, which matches them against the mode that is running by then.
 */
#include "view/input/window/menus.h"

#include "platform/user.h"
#include "view/input/cursors.h"
#include "view/input/modes/point_entry.h"
#include "view/input/modes/selection_edit.h"
#include "view/input/mouse_modes.h"
#include "view/input/selection.h"
#include "view/input/tooltip.h"
#include "view/input/window/interface_texts.h"
#include "view/scene/handle/events.h"

namespace tervane::view {
namespace {

/// Hosts see these numbers, and may send them.
enum Command {
  kNoCommand = 0,
  kMove = 751,
  kRotate = 752,
  kCopy = 754,
  kDelete = 755,
  kProperties = 756,
  kEndPolyline = 761,
  kClosePolyline = 762,
  kUndoPoint = 763,
  kCancelPolyline = 764,
  kCancel = 765,
  kEndMove = 766,
  kEndRotate = 767,
  kEndCopy = 768,
};

struct Entry {
  Command command = kNoCommand;
  TextId text = {};
  bool enabled = true;
};

// Its command is kNoCommand, by which showMenu recognises a separator. Its text id stays 0, which
// has no row and so yields an empty text.
constexpr Entry kSeparator;

void showMenu(View& view, std::initializer_list<Entry> entries) {
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  for (const Entry& entry : entries) {
    const UINT flags = entry.command == kNoCommand ? MF_SEPARATOR
                       : entry.enabled             ? MF_STRING
                                                   : MF_DISABLED | MF_GRAYED;
    AppendMenuA(menu, flags, entry.command, interfaceText(entry.text));
  }
  const InputBlock block(view);
  const Pixel cursor = screenCursor();
  updateCursor(view);
  // Without TPM_RETURNCMD the call returns once the menu has closed, and the choice is posted to
  // the window as WM_COMMAND. It is therefore handled after this function has ended, and the menu
  // can be destroyed at once.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, cursor.x, cursor.y, 0, view.hwnd, nullptr);
  DestroyMenu(menu);
}

void showPolylineMenu(View& view) {
  const size_t points = view.mode.poly.points.size();
  const bool isClosed = view.mode.poly.isClosed;
  // An open line of two points can be ended but not closed. Once isClosed is set, ending is greyed
  // and closing takes its place, provided there are three points.
  showMenu(view, {{kEndPolyline, TextId::kEndPolyline, !isClosed && points >= 2},
                  {kClosePolyline, TextId::kClosePolyline, isClosed && points >= 3},
                  kSeparator,
                  {kUndoPoint, TextId::kUndoPoint, points >= 1},
                  kSeparator,
                  {kCancelPolyline, TextId::kCancelPolyline}});
}

Entry entryThatEnds(MouseMode edit) {
  if (edit == MouseMode::kRotate) return {kEndRotate, TextId::kEndRotate};
  return edit == MouseMode::kCopy ? Entry{kEndCopy, TextId::kEndCopy} : Entry{kEndMove, TextId::kEndMove};
}

void askForProperties(View& view) {
  const auto& selected = view.selection.rows;
  // With several objects the host learns only that there are many; for a single one it gets the
  // id. An empty selection sends nothing.
  if (selected.size() > 1) {
    notify(view, ZD_EVENT_PROPERTIES_OF_MANY);
  } else if (!selected.empty()) {
    notify(view, ZD_EVENT_PROPERTIES_OF_ONE, static_cast<int32_t>(selected[0].id));
  }
}

/// A command of another mode than the running one does nothing.
void runModeCommand(View& view, int command) {
  const MouseMode mode = view.mode.current;
  if (mode == MouseMode::kPolyline) {
    if (command == kEndPolyline || command == kClosePolyline) finishPolyline(view, command == kClosePolyline);
    if (command == kUndoPoint) undoPolylinePoint(view);
    if (command == kCancelPolyline) cancelMode(view);
  } else if (view.mode.editsSelection() && !view.mode.concluding && command == entryThatEnds(mode).command) {
    mode == MouseMode::kCopy ? finishCopy(view) : finishMoveOrRotation(view);
  }
}

}  // namespace

void showSelectionMenu(View& view) {
  const auto mayDrag = [&](zd_object_flags lock) {
    // The view must allow dragging at all, and no selected object may carry the lock. One locked
    // object greys the entry for the whole selection.
    return allowsDragging(view) && !selectionHas(view, lock);
  };
  const bool hasProperties = view.selection.rows.size() <= 1 && !selectionHas(view, ZD_OBJECT_NO_PROPERTIES);
  showMenu(view, {{kMove, TextId::kMove, mayDrag(ZD_OBJECT_NO_MOVE)},
                  {kRotate, TextId::kRotate, mayDrag(ZD_OBJECT_NO_ROTATE)},
                  kSeparator,
                  {kCopy, TextId::kCopy, mayDrag(ZD_OBJECT_NO_COPY)},
                  kSeparator,
                  {kDelete, TextId::kDelete, !selectionHas(view, ZD_OBJECT_NO_DELETE)},
                  kSeparator,
                  {kProperties, TextId::kProperties, hasProperties}});
}

void showModeMenu(View& view) {
  const bool entersPolyline = view.mode.current == MouseMode::kPolyline;
  if (!entersPolyline && !view.mode.editsSelection()) return;
  const bool hadMouse = releaseMouse(view);
  if (entersPolyline) {
    showPolylineMenu(view);
  } else {
    showMenu(view, {entryThatEnds(view.mode.current), kSeparator, {kCancel, TextId::kCancel}});
  }
  // Messages are still handled while the menu is open, so the mode may have ended meanwhile. The
  // mouse is taken back only for a mode that still runs.
  if (hadMouse && view.mode.isRunning()) captureMouse(view);
}

void runCommand(View& view, int command) {
  // The host is asked first; if it does not agree, nothing below happens.
  if (!hostAgrees(view, ZD_EVENT_COMMAND, command)) return;
  switch (command) {
    case kMove: startSelectionEdit(view, MouseMode::kMove); break;
    case kRotate: startSelectionEdit(view, MouseMode::kRotate); break;
    case kCopy: startSelectionEdit(view, MouseMode::kCopy); break;
    case kDelete: deleteSelection(view); break;
    case kProperties: askForProperties(view); break;
    case kCancel: escape(view); break;
    default: runModeCommand(view, command);
  }
  updateCursor(view);
}

}  // namespace tervane::view
