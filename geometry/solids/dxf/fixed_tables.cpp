/*
 * Holds the fixed parts of a DXF drawing as arrays of code and value pairs, which
 * GroupWriter::groups can write in order. Not all are whole sections: kClassesAndFirstTables opens
 * the TABLES section, kLastTables goes on with it and neither closes it, while kObjects ends the
 * drawing. The pieces are tied together by handles, hexadecimal numbers that codes 330, 340, 350
 * and 360 point to. So a handle changed in one array may have to change in others, and no other
 * object may use one from here, the highest being 44.
 */
#include "geometry/solids/dxf/fixed_groups.h"

namespace tervane::dxf {
namespace {

// clang-format off
constexpr Group kClassesAndFirstTablesGroups[] = {
    {0, "SECTION"}, {2, "CLASSES"},
    {0, "CLASS"}, {1, "ACDBDICTIONARYWDFLT"}, {2, "AcDbDictionaryWithDefault"}, {3, "AutoCAD 2000"},
        {90, "32768"}, {280, "0"}, {281, "0"},
    {0, "CLASS"}, {1, "ACDBPLACEHOLDER"}, {2, "AcDbPlaceHolder"}, {3, "AutoCAD 2000"}, {90, "32768"},
        {280, "0"}, {281, "0"},
    {0, "CLASS"}, {1, "LAYOUT"}, {2, "AcDbLayout"}, {3, "AutoCAD 2000"}, {90, "32768"}, {280, "0"},
        {281, "0"},
    {0, "CLASS"}, {1, "LONG_TRANSACTION"}, {2, "AcDbLongTransaction"}, {3, "AutoCAD 2000"}, {90, "32768"},
        {280, "0"}, {281, "0"},
    {0, "CLASS"}, {1, "LWPOLYLINE"}, {2, "AcDbPolyline"}, {3, "AutoCAD 2000"}, {90, "32768"}, {280, "0"},
        {281, "1"},
    {0, "CLASS"}, {1, "HATCH"}, {2, "AcDbHatch"}, {3, "AutoCAD 2000"}, {90, "32768"}, {280, "0"}, {281, "1"},
    {0, "CLASS"}, {1, "XRECORD"}, {2, "AcDbXrecord"}, {3, "AutoCAD 2000"}, {90, "32768"}, {280, "0"},
        {281, "0"},
    {0, "ENDSEC"},
    {0, "SECTION"}, {2, "TABLES"},
    {0, "TABLE"}, {2, "VPORT"}, {5, "8"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "2"},
    {0, "VPORT"}, {5, "40"}, {330, "8"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbViewportTableRecord"},
        {2, "*ACTIVE"}, {70, "0"}, {10, "0.0"}, {20, "0.0"}, {11, "1.0"}, {21, "1.0"},
        {12, "372.5731632106144"}, {22, "227.8572449501157"}, {13, "0.0"}, {23, "0.0"}, {14, "10.0"},
        {24, "10.0"}, {15, "10.0"}, {25, "10.0"}, {16, "0.0"}, {26, "0.0"}, {36, "1.0"}, {17, "0.0"},
        {27, "0.0"}, {37, "0.0"}, {40, "455.7144899002314"}, {41, "1.635116598079561"}, {42, "50.0"},
        {43, "0.0"}, {44, "0.0"}, {50, "0.0"}, {51, "0.0"}, {71, "0"}, {72, "100"}, {73, "1"}, {74, "3"},
        {75, "0"}, {76, "0"}, {77, "0"}, {78, "0"},
    {0, "ENDTAB"},
    {0, "TABLE"}, {2, "LTYPE"}, {5, "5"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "1"},
    {0, "LTYPE"}, {5, "14"}, {330, "5"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbLinetypeTableRecord"},
        {2, "BYBLOCK"}, {70, "0"}, {3, ""}, {72, "65"}, {73, "0"}, {40, "0.0"},
    {0, "LTYPE"}, {5, "15"}, {330, "5"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbLinetypeTableRecord"},
        {2, "BYLAYER"}, {70, "0"}, {3, ""}, {72, "65"}, {73, "0"}, {40, "0.0"},
    {0, "LTYPE"}, {5, "16"}, {330, "5"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbLinetypeTableRecord"},
        {2, "CONTINUOUS"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0.0"},
    {0, "ENDTAB"},
};

// The tail of a text style's record. It has no type, handle or name of its own, so these groups
// must follow those that begin the record.
constexpr Group kStyleSettingsGroups[] = {
    {70, "0"}, {40, "0.0"}, {41, "1.0"}, {50, "0.0"}, {71, "0"}, {42, "2.5"},
};

// Goes inside the TABLES section that kClassesAndFirstTables leaves open. VIEW and UCS have no
// records, yet each still needs its ENDTAB. The DIMSTYLE record gives its handle under code 105,
// since code 5 further down in the same record is one of its settings. Its 340 group points to the
// text style, so a style has to be written with the handle 11.
constexpr Group kLastTablesGroups[] = {
    {0, "TABLE"}, {2, "VIEW"}, {5, "6"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "0"},
    {0, "ENDTAB"},
    {0, "TABLE"}, {2, "UCS"}, {5, "7"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "0"},
    {0, "ENDTAB"},
    {0, "TABLE"}, {2, "APPID"}, {5, "9"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "1"},
    {0, "APPID"}, {5, "12"}, {330, "9"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbRegAppTableRecord"},
        {2, "ACAD"}, {70, "0"},
    {0, "ENDTAB"},
    {0, "TABLE"}, {2, "DIMSTYLE"}, {5, "A"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "1"},
    {0, "DIMSTYLE"}, {105, "27"}, {330, "A"}, {100, "AcDbSymbolTableRecord"},
        {100, "AcDbDimStyleTableRecord"}, {2, "ISO-25"}, {70, "0"}, {3, ""}, {4, ""}, {5, ""}, {6, ""},
        {7, ""}, {40, "1.0"}, {41, "2.5"}, {42, "0.625"}, {43, "3.75"}, {44, "1.25"}, {45, "0.0"},
        {46, "0.0"}, {47, "0.0"}, {48, "0.0"}, {140, "2.5"}, {141, "2.5"}, {142, "0.0"},
        {143, "0.03937007874016"}, {144, "1.0"}, {145, "0.0"}, {146, "1.0"}, {147, "0.625"}, {71, "0"},
        {72, "0"}, {73, "0"}, {74, "0"}, {75, "0"}, {76, "0"}, {77, "1"}, {78, "8"}, {170, "0"}, {171, "3"},
        {172, "1"}, {173, "0"}, {174, "0"}, {175, "0"}, {176, "0"}, {177, "0"}, {178, "0"}, {270, "2"},
        {271, "2"}, {272, "2"}, {273, "2"}, {274, "3"}, {340, "11"}, {275, "0"}, {280, "0"}, {281, "0"},
        {282, "0"}, {283, "0"}, {284, "8"}, {285, "0"}, {286, "0"}, {287, "3"}, {288, "0"},
    {0, "ENDTAB"},
};

// Records for a BLOCK_RECORD table whose own handle must be 1, as both name that as their owner.
// Between the 102 groups stands the handle of an extension dictionary: 1F has 43 and 1B has 41,
// both defined in kObjects.
constexpr Group kSpaceRecordsGroups[] = {
    {0, "BLOCK_RECORD"}, {5, "1F"}, {102, "{ACAD_XDICTIONARY"}, {360, "43"}, {102, "}"}, {330, "1"},
        {100, "AcDbSymbolTableRecord"}, {100, "AcDbBlockTableRecord"}, {2, "*MODEL_SPACE"},
    {0, "BLOCK_RECORD"}, {5, "1B"}, {102, "{ACAD_XDICTIONARY"}, {360, "41"}, {102, "}"}, {330, "1"},
        {100, "AcDbSymbolTableRecord"}, {100, "AcDbBlockTableRecord"}, {2, "*PAPER_SPACE"},
};

// A block and its end both name their block record as owner: 20 and 21 belong to 1F, 1C and 1D to
// 1B. The names must be those in kSpaceRecords. Code 67 marks paper space, so it stands in both
// groups of that block.
constexpr Group kSpaceBlocksGroups[] = {
    {0, "BLOCK"}, {5, "20"}, {330, "1F"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockBegin"},
        {2, "*MODEL_SPACE"}, {70, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {3, "*MODEL_SPACE"}, {1, ""},
    {0, "ENDBLK"}, {5, "21"}, {330, "1F"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockEnd"},
    {0, "BLOCK"}, {5, "1C"}, {330, "1B"}, {100, "AcDbEntity"}, {67, "1"}, {8, "0"}, {100, "AcDbBlockBegin"},
        {2, "*PAPER_SPACE"}, {70, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {3, "*PAPER_SPACE"}, {1, ""},
    {0, "ENDBLK"}, {5, "1D"}, {330, "1B"}, {100, "AcDbEntity"}, {67, "1"}, {8, "0"}, {100, "AcDbBlockEnd"},
};

// C is the root dictionary, and each dictionary it lists names it back as reactor and owner, so a
// new entry needs both ends. For model space the chain runs from record 1F to dictionary 43 and
// XRECORD 44, which points back to 1F; for paper space it is 1B, 41, 42 and 1B. In the MLINESTYLE,
// group 71 counts the elements after it: 2, at offsets 0.5 and -0.5. Nothing may be written after
// EOF.
constexpr Group kObjectsGroups[] = {
    {0, "SECTION"}, {2, "OBJECTS"},
    {0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"}, {3, "ACAD_GROUP"}, {350, "D"},
        {3, "ACAD_LAYOUT"}, {350, "1A"}, {3, "ACAD_MLINESTYLE"}, {350, "17"}, {3, "ACAD_PLOTSETTINGS"},
        {350, "19"}, {1001, "ACAD"}, {1000, "TREAT_AS_HARD"}, {1070, "0"},
    {0, "DICTIONARY"}, {5, "43"}, {330, "1F"}, {100, "AcDbDictionary"}, {3, "ACAD_LAYOUTSELFREF"},
        {350, "44"},
    {0, "DICTIONARY"}, {5, "41"}, {330, "1B"}, {100, "AcDbDictionary"}, {3, "ACAD_LAYOUTSELFREF"},
        {350, "42"},
    {0, "DICTIONARY"}, {5, "D"}, {102, "{ACAD_REACTORS"}, {330, "C"}, {102, "}"}, {330, "C"},
        {100, "AcDbDictionary"}, {1001, "ACAD"}, {1000, "TREAT_AS_HARD"}, {1070, "0"},
    {0, "DICTIONARY"}, {5, "1A"}, {102, "{ACAD_REACTORS"}, {330, "C"}, {102, "}"}, {330, "C"},
        {100, "AcDbDictionary"}, {1001, "ACAD"}, {1000, "TREAT_AS_HARD"}, {1070, "0"},
    {0, "DICTIONARY"}, {5, "17"}, {102, "{ACAD_REACTORS"}, {330, "C"}, {102, "}"}, {330, "C"},
        {100, "AcDbDictionary"}, {3, "STANDARD"}, {350, "18"}, {1001, "ACAD"}, {1000, "TREAT_AS_HARD"},
        {1070, "0"},
    {0, "DICTIONARY"}, {5, "19"}, {102, "{ACAD_REACTORS"}, {330, "C"}, {102, "}"}, {330, "C"},
        {100, "AcDbDictionary"}, {1001, "ACAD"}, {1000, "TREAT_AS_HARD"}, {1070, "0"},
    {0, "XRECORD"}, {5, "44"}, {102, "{ACAD_REACTORS"}, {330, "43"}, {102, "}"}, {330, "43"},
        {100, "AcDbXrecord"}, {340, "1F"},
    {0, "XRECORD"}, {5, "42"}, {102, "{ACAD_REACTORS"}, {330, "41"}, {102, "}"}, {330, "41"},
        {100, "AcDbXrecord"}, {340, "1B"},
    {0, "MLINESTYLE"}, {5, "18"}, {102, "{ACAD_REACTORS"}, {330, "17"}, {102, "}"}, {330, "17"},
        {100, "AcDbMlineStyle"}, {2, "STANDARD"}, {70, "0"}, {3, ""}, {62, "256"}, {51, "90.0"}, {52, "90.0"},
        {71, "2"}, {49, "0.5"}, {62, "256"}, {6, "BYLAYER"}, {49, "-0.5"}, {62, "256"}, {6, "BYLAYER"},
    {0, "ENDSEC"},
    {0, "EOF"},
};
// clang-format on

}  // namespace

// A constexpr variable at namespace scope has internal linkage unless it was declared extern
// before. Each span takes its length from its array, so there is no count to keep up.
constexpr std::span<const Group> kClassesAndFirstTables = kClassesAndFirstTablesGroups;
constexpr std::span<const Group> kStyleSettings = kStyleSettingsGroups;
constexpr std::span<const Group> kLastTables = kLastTablesGroups;
constexpr std::span<const Group> kSpaceRecords = kSpaceRecordsGroups;
constexpr std::span<const Group> kSpaceBlocks = kSpaceBlocksGroups;
constexpr std::span<const Group> kObjects = kObjectsGroups;

}  // namespace tervane::dxf
