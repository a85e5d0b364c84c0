#pragma once

// The record database: dictionaries, files, streams, text exchange, formulas and language texts.

#include "tervane/database/attribute_info.h"
#include "tervane/database/data_types.h"
#include "tervane/database/database.h"
#include "tervane/database/dictionary.h"
#include "tervane/database/dictionary_functions.h"
#include "tervane/database/engine.h"
#include "tervane/database/failure_codes.h"
#include "tervane/database/flat_attributes.h"
#include "tervane/database/flat_files.h"
#include "tervane/database/flat_records.h"
#include "tervane/database/formula.h"
#include "tervane/database/handles.h"
#include "tervane/database/language_texts.h"
#include "tervane/database/record_holders.h"
#include "tervane/database/stream_buffer.h"
#include "tervane/database/variable_set.h"
#include "tervane/foundation.h"
