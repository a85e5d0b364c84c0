#pragma once

// Universally unique identifiers.

#ifdef _WIN32
#include "platform/windows/base.h"

#include <objbase.h>
#include <rpc.h>
#else
#include "platform/linux/rpc/rpc.h"
#endif
