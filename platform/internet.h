#pragma once

// WinINet and the shell's URL functions.

#include "platform/kernel.h"

#ifdef _WIN32
#include <shlwapi.h>
#include <wininet.h>
#else
#include "platform/linux/internet/internet.h"
#endif
