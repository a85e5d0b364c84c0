#pragma once

// The record database: dictionaries, files, streams, text exchange, formulas and language texts.

#include "tervane/database/data_types.h"
#include "tervane/database/dictionary.h"
#include "tervane/database/dictionary_functions.h"
#include "tervane/database/engine.h"
#include "tervane/database/failure_codes.h"
#include "tervane/database/flat_attributes.h"
#include "tervane/database/flat_files.h"
#include "tervane/database/flat_records.h"
#include "tervane/database/formula.h"
#include "tervane/database/handles.h"
#include "tervane/database/variable_set.h"
#include "tervane/foundation.h"
