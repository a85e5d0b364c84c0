#pragma once

// The parts that are the same in every drawing of release AC1012.

#include "geometry/solids/dxf/group_writer.h"

namespace tervane::dxf {

// The header's variables: before the extents, after them up to the value of $TEXTSTYLE, from there up to the
// value of $HANDSEED, and the rest.
extern const std::span<const Group> kHeaderStart, kHeaderBeforeTextStyle, kHeaderBeforeHandleSeed, kHeaderEnd;

/// The CLASSES section, and TABLES up to the layer table.
extern const std::span<const Group> kClassesAndFirstTables;
/// A text style's record between its name and its font file.
extern const std::span<const Group> kStyleSettings;
/// The tables between the text styles and the block records.
extern const std::span<const Group> kLastTables;
/// The block records and the definitions of model space and paper space.
extern const std::span<const Group> kSpaceRecords, kSpaceBlocks;
/// The OBJECTS section and the end of the file.
extern const std::span<const Group> kObjects;

}  // namespace tervane::dxf
