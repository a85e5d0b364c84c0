#pragma once

// The user interface, in process and off screen. Windows, menus and their messages belong to one thread;
// message boxes, cursors and the clipboard may be used from any.

#include "platform/linux/user/api/desktop.h"
#include "platform/linux/user/api/input.h"
#include "platform/linux/user/api/menus.h"
#include "platform/linux/user/api/messages.h"
#include "platform/linux/user/api/windows.h"
