#pragma once

// Windows, messages, timers, menus, cursors, the clipboard and message boxes.

#ifdef _WIN32
#include "platform/windows/base.h"
#else
#include "platform/linux/user/user.h"
#endif
