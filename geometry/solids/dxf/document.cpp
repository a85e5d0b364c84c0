// CGmDxf: its settings, and the sections and tables around the entities.

#include "foundation/text/format.h"
#include "foundation/uuid.h"
#include "geometry/solids/dxf/drawing.h"
#include "geometry/solids/dxf/fixed_groups.h"

using namespace tervane;
using namespace tervane::dxf;

namespace {

constexpr size_t kMostStyles = 20;
constexpr float kLeastStyleFactor = 0.005f;
constexpr short kColorWhiteOrBlack = 7;
constexpr char kSolidLinetype[] = "CONTINUOUS";
constexpr char kDelete = 0x7F;

/// Holds the place of the first unused handle, which is known only at the end.
constexpr std::string_view kHandleSeedPlaceholder = "  3999";

struct SymbolTable {
  const char *type, *handle, *recordClass;
};
constexpr SymbolTable kBlockTable{"BLOCK_RECORD", "1", "AcDbBlockTableRecord"};
constexpr SymbolTable kLayerTable{"LAYER", "2", "AcDbLayerTableRecord"};
constexpr SymbolTable kStyleTable{"STYLE", "3", "AcDbTextStyleTableRecord"};

void beginTable(GroupWriter& out, const SymbolTable& table, int64_t count) {
  out.groups({{kType, "TABLE"},
              {kName, table.type},
              {kHandle, table.handle},
              {kOwner, "0"},
              {kSubclass, "AcDbSymbolTable"}});
  out.integer(kFlags, count);
}

void beginRecord(GroupWriter& out, const SymbolTable& table, int32_t handle, std::string_view name) {
  out.text(kType, table.type);
  out.handle(kHandle, handle);
  out.groups({{kOwner, table.handle}, {kSubclass, "AcDbSymbolTableRecord"}, {kSubclass, table.recordClass}});
  out.text(kName, name);
}

void endTable(GroupWriter& out) { out.text(kType, "ENDTAB"); }
void beginSection(GroupWriter& out, const char* name) { out.groups({{kType, "SECTION"}, {kName, name}}); }
void endSection(GroupWriter& out) { out.text(kType, "ENDSEC"); }

void writeBlockMark(GroupWriter& out, const char* type, int32_t handle, int32_t block, std::string_view layer,
                    const char* subclass) {
  out.text(kType, type);
  out.handle(kHandle, handle);
  out.handle(kOwner, block);
  out.text(kSubclass, "AcDbEntity");
  out.text(kLayerName, layer);
  out.text(kSubclass, subclass);
}

float usableFactor(float factor) { return factor > kLeastStyleFactor ? factor : 1; }

int selectStyle(const Drawing& drawing, const char* name, std::string& selected) {
  if (drawing.findStyle(name) == nullptr) return kBadArgument;
  selected = cleanName(name, kLongestStyleName);
  return kSuccess;
}

}  // namespace

CGmDxf::CGmDxf() { beginDxf(); }
CGmDxf::CGmDxf(const CGmDxf& other) { *this = other; }
CGmDxf::~CGmDxf() { delete drawing_; }

CGmDxf& CGmDxf::operator=(const CGmDxf& other) {
  if (this == &other) return *this;
  delete std::exchange(drawing_, nullptr);
  text_ = other.text_;
  if (other.drawing_ == nullptr) return *this;
  if (text_.dataLen() != other.text_.dataLen() || !guarded([&] { drawing_ = new Drawing(*other.drawing_); }))
    loseDrawing();
  return *this;
}

void CGmDxf::beginDxf() {
  text_.reset();
  delete std::exchange(drawing_, nullptr);
  if (!guarded([&] { drawing_ = new Drawing; })) loseDrawing();
}

int CGmDxf::loseDrawing() {
  text_.reset();
  delete std::exchange(drawing_, nullptr);
  return reportOutOfMemory();
}

int CGmDxf::setViewDirections(const double viewDir[3], const double up[3]) {
  if (viewDir == nullptr || up == nullptr) return kBadArgument;
  return write(
      [&](GroupWriter&) { drawing_->view = Frame::fromYz(kOrigin, Vec3::from(up), Vec3::from(viewDir)); });
}

int CGmDxf::createTextStyle(const char* name, const char* fontFile, float widthFactor, float heightFactor) {
  return write([&](GroupWriter&) {
    if (drawing_->styles.size() == kMostStyles || viewOf(name).empty() || viewOf(fontFile).empty())
      return kBadArgument;
    TextStyle style{{}, {}, drawing_->takeHandle(), usableFactor(widthFactor), usableFactor(heightFactor)};
    copyTerminated(style.name, sizeof style.name, cleanName(name));
    copyTerminated(style.fontFile, sizeof style.fontFile, cleanName(fontFile));
    drawing_->styles.push_back(style);
    return kSuccess;
  });
}

int CGmDxf::setDefaultTextStyle(const char* name) {
  return write([&](GroupWriter&) { return selectStyle(*drawing_, name, drawing_->defaultTextStyle); });
}

int CGmDxf::setDimTextStyle(const char* name, double widthFactor) {
  return write([&](GroupWriter&) {
    drawing_->dimTextWidthFactor = widthFactor;
    return selectStyle(*drawing_, name, drawing_->dimTextStyle);
  });
}

int CGmDxf::setDimTextHeight(double height) {
  return write([&](GroupWriter&) { drawing_->dimTextHeight = height; });
}

int CGmDxf::setDimTextArrowLength(double length) {
  return write([&](GroupWriter&) { drawing_->dimArrowLength = length; });
}

int CGmDxf::headerSection(const double extMin[3], const double extMax[3], double ltScale) {
  if (extMin == nullptr || extMax == nullptr) return kBadArgument;
  return write([&](GroupWriter& out) {
    out.groups(kHeaderStart);
    out.text(kVariableName, "$EXTMIN");
    out.point(kPoint, Vec3::from(extMin));
    out.text(kVariableName, "$EXTMAX");
    out.point(kPoint, Vec3::from(extMax));
    out.text(kVariableName, "$LIMMIN");
    out.pointXy(kPoint, Vec3::from(extMin));
    out.text(kVariableName, "$LIMMAX");
    out.pointXy(kPoint, Vec3::from(extMax));
    out.text(kVariableName, "$LTSCALE");
    out.real(kSize, ltScale);
    out.groups(kHeaderBeforeTextStyle);
    out.text(kStyleName, drawing_->defaultTextStyle);
    out.groups(kHeaderBeforeHandleSeed);
    out.text(kHandle, kHandleSeedPlaceholder);
    out.flush();
    drawing_->handleSeedPosition = text_.curPos() - static_cast<int32_t>(kHandleSeedPlaceholder.size()) - 1;
    out.groups(kHeaderEnd);
  });
}

int CGmDxf::beginTablesSection() {
  return write([](GroupWriter& out) { out.groups(kClassesAndFirstTables); });
}

int CGmDxf::beginLayerTable() {
  return write([](GroupWriter& out) { beginTable(out, kLayerTable, 1); });
}

int CGmDxf::addLayerTableRec(const char* name, const char* lineType, short color, short layerNumber) {
  return write([&](GroupWriter& out) {
    // Readers refuse a table with a nameless or repeated record.
    const std::string clean = cleanName(name);
    if (clean.empty()) return;
    if (!drawing_->hasLayer(clean)) {
      beginRecord(out, kLayerTable, drawing_->takeHandle(), clean);
      out.integer(kFlags, 0);
      out.integer(kColor, color);
      out.text(kLinetypeName, viewOf(lineType).empty() ? kSolidLinetype : cleanName(lineType));
    }
    drawing_->layers.push_back({clean, static_cast<uint16_t>(layerNumber)});
  });
}

int CGmDxf::endLayerTable() {
  if (drawing_ != nullptr && !drawing_->hasLayer(kDefaultLayer))
    addLayerTableRec(kDefaultLayer, kSolidLinetype, kColorWhiteOrBlack, 0);
  return write(endTable);
}

int CGmDxf::endTablesSection() {
  return write([&](GroupWriter& out) {
    beginTable(out, kStyleTable, std::ssize(drawing_->styles));
    for (const TextStyle& style : drawing_->styles) {
      beginRecord(out, kStyleTable, style.handle, style.name);
      out.groups(kStyleSettings);
      out.groups({{kSecondName, style.fontFile}, {kBigFontFile, ""}});
    }
    endTable(out);
    out.groups(kLastTables);
  });
}

int CGmDxf::beginBlocksSection(int blockCount) {
  return write([&](GroupWriter& out) {
    beginTable(out, kBlockTable, int64_t{blockCount} + 1);
    out.groups(kSpaceRecords);
  });
}

int CGmDxf::createBlockName(const char* prefix, char* out, int size) {
  if (out == nullptr || size < 1) return kBadArgument;
  int32_t length = copyTerminated(out, size, viewOf(prefix));
  const std::optional<Uuid> uuid = createUuid();
  const bool formatted =
      !uuid || guarded([&] { length += copyTerminated(out + length, size - length, formatUuid(*uuid)); });
  std::replace_if(
      out, out + length, [](char c) { return static_cast<uint8_t>(c) <= ' ' || c == kDelete || c == '-'; },
      '_');
  if (!formatted) return kOutOfMemory;
  return uuid ? kSuccess : kBadArgument;
}

int32_t CGmDxf::registerBlock(const char* name) {
  return write([&](GroupWriter& out) {
    drawing_->blocks.push_back({drawing_->takeHandle(), cleanName(name)});
    const Drawing::Block& block = drawing_->blocks.back();
    beginRecord(out, kBlockTable, block.handle, block.name);
    return block.handle;
  });
}

int CGmDxf::endBlockRegistration() {
  return write([](GroupWriter& out) {
    endTable(out);
    endSection(out);
    beginSection(out, "BLOCKS");
    out.groups(kSpaceBlocks);
  });
}

int CGmDxf::beginBlockDefinition(int32_t block, const double basePoint[3], const char* layer) {
  return write([&](GroupWriter& out) {
    const Drawing::Block* found = drawing_->findBlock(block);
    if (found == nullptr || basePoint == nullptr) return kBadArgument;
    writeBlockMark(out, "BLOCK", drawing_->takeHandle(), block, drawing_->layerName(layer), "AcDbBlockBegin");
    out.text(kName, found->name);
    out.integer(kFlags, 0);
    out.point(kPoint, Vec3::from(basePoint));
    out.groups({{kSecondName, found->name.c_str()}, {kText, ""}});
    return kSuccess;
  });
}

int CGmDxf::endBlockDefinition(int32_t block) {
  return write([&](GroupWriter& out) {
    writeBlockMark(out, "ENDBLK", drawing_->takeHandle(), block, kDefaultLayer, "AcDbBlockEnd");
  });
}

int CGmDxf::endBlocksSection() { return write(endSection); }

int CGmDxf::beginEntitiesSection() {
  return write([](GroupWriter& out) { beginSection(out, "ENTITIES"); });
}

int CGmDxf::endEntitiesSection() {
  return write([&](GroupWriter& out) {
    endSection(out);
    out.groups(kObjects);
    out.flush();
    if (drawing_->handleSeedPosition && text_.setCurPos(*drawing_->handleSeedPosition)) {
      const std::string seed = formatText("%6lx", drawing_->takeHandle());
      if (seed.size() == kHandleSeedPlaceholder.size()) out.put(seed);
      out.flush();
    }
    text_.setCurPos(0);
  });
}

int CGmDxf::writeToFile(const WideChar* path) {
  return text_.dataLen() > 0 && text_.writeToFile(path) ? kSuccess : kBadArgument;
}
