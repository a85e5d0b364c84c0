#pragma once

// Strings, containers, byte streams, the XML element reader and the HTTP client.

#include "tervane/foundation/allocation_hook.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/byte_buffer_array.h"
#include "tervane/foundation/byte_stream.h"
#include "tervane/foundation/char_buffer.h"
#include "tervane/foundation/http_buffer.h"
#include "tervane/foundation/http_client.h"
#include "tervane/foundation/http_result.h"
#include "tervane/foundation/image_holder.h"
#include "tervane/foundation/number_arrays.h"
#include "tervane/foundation/string_array.h"
#include "tervane/foundation/wide_char.h"
#include "tervane/foundation/wide_string.h"
#include "tervane/foundation/xml_tag.h"
