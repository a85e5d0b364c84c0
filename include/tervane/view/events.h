#pragma once

/// The codes of `zd_callback_fnc`. `p1` is 0 and the answer is not used, except where it says so. A non-zero
/// answer to an ASK code refuses.
enum zd_event : int {
  ZD_EVENT_COMMAND = 101,  ///< p1: the command id; non-zero consumes it
  ZD_EVENT_MIDDLE_DOWN = 102,
  ZD_EVENT_DOUBLE_CLICK = 103,
  ZD_EVENT_RIGHT_DOWN_IN_MODE = 104,  ///< negative cancels the mode, 0 opens its menu
  ZD_EVENT_LEFT_DOWN = 105,           ///< non-zero consumes the click
  ZD_EVENT_RIGHT_DOWN = 106,          ///< 0 opens the selection menu if an object was hit
  ZD_EVENT_MOUSE_MOVE = 107,          ///< p1: 1 outside the client area
  ZD_EVENT_PROPERTIES_OF_MANY = 108,
  ZD_EVENT_PROPERTIES_OF_ONE = 109,  ///< p1: the object's id
  ZD_EVENT_ASK_DELETE = 110,

  ZD_EVENT_ASK_MOVE_START = 111,
  ZD_EVENT_ASK_MOVE_END = 112,
  ZD_EVENT_MOVE_CANCELLED = 113,
  ZD_EVENT_ASK_ROTATE_START = 114,
  ZD_EVENT_ASK_ROTATE_END = 115,
  ZD_EVENT_ROTATE_CANCELLED = 116,
  ZD_EVENT_ASK_COPY_START = 117,
  ZD_EVENT_ASK_COPY_END = 118,
  ZD_EVENT_COPY_CANCELLED = 119,

  ZD_EVENT_ASK_POLYLINE_START = 121,
  ZD_EVENT_POLYLINE_ENDED = 122,
  ZD_EVENT_POLYLINE_CANCELLED = 123,
  ZD_EVENT_ASK_POINT_START = 131,
  ZD_EVENT_POINT_GIVEN = 132,  ///< zd_point_get_last() has it
  ZD_EVENT_POINT_CANCELLED = 133,
  ZD_EVENT_SNAP_DRAG = 135,  ///< p1: the snap point's object; 1 or more takes the drag from the control

  ZD_EVENT_MOVED = 141,
  ZD_EVENT_ROTATED = 142,
  ZD_EVENT_COPIED = 143,

  ZD_EVENT_ZOOM_ENDED = 151,
  ZD_EVENT_PAN_ENDED = 152,
  ZD_EVENT_VIEW_ROTATION_ENDED = 153,

  ZD_EVENT_NOTHING_TO_CANCEL = 161,
  ZD_EVENT_SELECTION_CHANGED = 162,  ///< non-zero keeps a double click from being reported
  ZD_EVENT_KEY_UP = 163,             ///< p1: the virtual key
  ZD_EVENT_KEY_DOWN = 164,           ///< p1: the virtual key
  ZD_EVENT_CHARACTER = 165,          ///< p1: the character
  ZD_EVENT_SNAP_TIP = 166,           ///< p1: the snap point's object; answer with zd_osnap_set_tip()

  ZD_EVENT_LEFT_UP = 171,
  ZD_EVENT_RIGHT_UP = 172,
  ZD_EVENT_MIDDLE_UP = 173,

  ZD_EVENT_DESTROY = 999,  ///< the handle is valid for the last time
};
