#pragma once

// Strings, containers, byte streams, the XML element reader and the HTTP client.

#include "tervane/foundation/allocation_hook.h"
#include "tervane/foundation/wide_char.h"
