#pragma once

// What a view needs of a product model in order to show its picture.

#include "tervane/model/model_class.h"

struct zd_handle_type;

namespace tervane::model {

/// An image that the view cannot use is left out. Each is false only if memory ran out.
bool giveTextures(zd_handle_type* view, const CZmodel& model);
bool giveBitmaps(zd_handle_type* view, const CZmodel& model);

/// The model's lamps in place of the view's, or the default lighting if it has none.
void giveLamps(zd_handle_type* view, const CZmodel& model);

}  // namespace tervane::model
