/*
 * Holds the unchanging groups of the HEADER section as four constant tables, cut where values of
 * the particular drawing have to go in. The writing order is the start, the extents, the second
 * table, the text style's name, the third table, the handle seed and the end. Two of the tables
 * stop at a variable's name without its value, so the value has to be the very next group written.
 * Each entry pairs a group code with its value as text, and nothing is computed here.
 */
#include "geometry/solids/dxf/fixed_groups.h"

namespace tervane::dxf {
namespace {

// clang-format off
constexpr Group kHeaderStartGroups[] = {
    {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1012"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"},
    {9, "$INSBASE"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
};

// Code 9 names a variable, and the groups up to the next 9 or 0 are its value. The last entry is a
// bare name that waits for the style's name, so a new variable has to go in before it; placed
// after it, the variable would leave $TEXTSTYLE without a value.
constexpr Group kHeaderBeforeTextStyleGroups[] = {
    {9, "$ORTHOMODE"}, {70, "0"}, {9, "$REGENMODE"}, {70, "1"}, {9, "$FILLMODE"}, {70, "1"},
    {9, "$QTEXTMODE"}, {70, "0"}, {9, "$MIRRTEXT"}, {70, "1"}, {9, "$DRAGMODE"}, {70, "2"},
    {9, "$OSMODE"}, {70, "37"}, {9, "$ATTMODE"}, {70, "1"}, {9, "$TEXTSIZE"}, {40, "2.5"},
    {9, "$TRACEWID"}, {40, "1.0"}, {9, "$TEXTSTYLE"},
};

// Some values are names that the drawing's tables must also define: layer 0, text style STANDARD
// and dimension style ISO-25. $DIMTXSTY is fixed here and so does not follow
// Drawing::dimTextStyle. The table stops at $HANDSEED because the seed must lie above the handles
// in use, and takeHandle() raises that mark with each entity written.
constexpr Group kHeaderBeforeHandleSeedGroups[] = {
    {9, "$CLAYER"}, {8, "0"}, {9, "$CELTYPE"}, {6, "BYLAYER"}, {9, "$CECOLOR"}, {62, "256"},
    {9, "$CELTSCALE"}, {40, "1.0"}, {9, "$DELOBJ"}, {70, "1"}, {9, "$DISPSILH"}, {70, "0"},
    {9, "$DIMSCALE"}, {40, "1.0"}, {9, "$DIMASZ"}, {40, "2.5"}, {9, "$DIMEXO"}, {40, "0.625"},
    {9, "$DIMDLI"}, {40, "3.75"}, {9, "$DIMRND"}, {40, "0.0"}, {9, "$DIMDLE"}, {40, "0.0"},
    {9, "$DIMEXE"}, {40, "1.25"}, {9, "$DIMTP"}, {40, "0.0"}, {9, "$DIMTM"}, {40, "0.0"},
    {9, "$DIMTXT"}, {40, "2.5"}, {9, "$DIMCEN"}, {40, "2.5"}, {9, "$DIMTSZ"}, {40, "0.0"},
    {9, "$DIMTOL"}, {70, "0"}, {9, "$DIMLIM"}, {70, "0"}, {9, "$DIMTIH"}, {70, "0"},
    {9, "$DIMTOH"}, {70, "0"}, {9, "$DIMSE1"}, {70, "0"}, {9, "$DIMSE2"}, {70, "0"},
    {9, "$DIMTAD"}, {70, "1"}, {9, "$DIMZIN"}, {70, "8"}, {9, "$DIMBLK"}, {1, ""},
    {9, "$DIMASO"}, {70, "1"}, {9, "$DIMSHO"}, {70, "1"}, {9, "$DIMPOST"}, {1, ""},
    {9, "$DIMAPOST"}, {1, ""}, {9, "$DIMALT"}, {70, "0"}, {9, "$DIMALTD"}, {70, "3"},
    {9, "$DIMALTF"}, {40, "0.03937007874016"}, {9, "$DIMLFAC"}, {40, "1.0"},
    {9, "$DIMTOFL"}, {70, "1"}, {9, "$DIMTVP"}, {40, "0.0"}, {9, "$DIMTIX"}, {70, "0"},
    {9, "$DIMSOXD"}, {70, "0"}, {9, "$DIMSAH"}, {70, "0"}, {9, "$DIMBLK1"}, {1, ""},
    {9, "$DIMBLK2"}, {1, ""}, {9, "$DIMSTYLE"}, {2, "ISO-25"}, {9, "$DIMCLRD"}, {70, "0"},
    {9, "$DIMCLRE"}, {70, "0"}, {9, "$DIMCLRT"}, {70, "0"}, {9, "$DIMTFAC"}, {40, "1.0"},
    {9, "$DIMGAP"}, {40, "0.625"}, {9, "$DIMJUST"}, {70, "0"}, {9, "$DIMSD1"}, {70, "0"},
    {9, "$DIMSD2"}, {70, "0"}, {9, "$DIMTOLJ"}, {70, "0"}, {9, "$DIMTZIN"}, {70, "8"},
    {9, "$DIMALTZ"}, {70, "0"}, {9, "$DIMALTTZ"}, {70, "0"}, {9, "$DIMFIT"}, {70, "3"},
    {9, "$DIMUPT"}, {70, "0"}, {9, "$DIMUNIT"}, {70, "2"}, {9, "$DIMDEC"}, {70, "2"},
    {9, "$DIMTDEC"}, {70, "2"}, {9, "$DIMALTU"}, {70, "2"}, {9, "$DIMALTTD"}, {70, "3"},
    {9, "$DIMTXSTY"}, {7, "STANDARD"}, {9, "$DIMAUNIT"}, {70, "0"},
    {9, "$LUNITS"}, {70, "2"}, {9, "$LUPREC"}, {70, "4"}, {9, "$SKETCHINC"}, {40, "1.0"},
    {9, "$FILLETRAD"}, {40, "10.0"}, {9, "$AUNITS"}, {70, "0"}, {9, "$AUPREC"}, {70, "0"},
    {9, "$MENU"}, {1, "."}, {9, "$ELEVATION"}, {40, "0.0"}, {9, "$PELEVATION"}, {40, "0.0"},
    {9, "$THICKNESS"}, {40, "0.0"}, {9, "$LIMCHECK"}, {70, "0"}, {9, "$BLIPMODE"}, {70, "0"},
    {9, "$CHAMFERA"}, {40, "10.0"}, {9, "$CHAMFERB"}, {40, "10.0"},
    {9, "$CHAMFERC"}, {40, "20.0"}, {9, "$CHAMFERD"}, {40, "0.0"}, {9, "$SKPOLY"}, {70, "0"},
    {9, "$TDCREATE"}, {40, "2451403.552662453"}, {9, "$TDUPDATE"}, {40, "2451403.552837477"},
    {9, "$TDINDWG"}, {40, "0.0001756019"}, {9, "$TDUSRTIMER"}, {40, "0.0001754861"},
    {9, "$USRTIMER"}, {70, "1"}, {9, "$ANGBASE"}, {50, "0.0"}, {9, "$ANGDIR"}, {70, "0"},
    {9, "$PDMODE"}, {70, "0"}, {9, "$PDSIZE"}, {40, "0.0"}, {9, "$PLINEWID"}, {40, "0.0"},
    {9, "$COORDS"}, {70, "2"}, {9, "$SPLFRAME"}, {70, "0"}, {9, "$SPLINETYPE"}, {70, "6"},
    {9, "$SPLINESEGS"}, {70, "8"}, {9, "$ATTDIA"}, {70, "0"}, {9, "$ATTREQ"}, {70, "1"},
    {9, "$HANDLING"}, {70, "4097"}, {9, "$HANDSEED"},
};

// Carries on after the seed's value and closes the section with ENDSEC, which has to stay the last
// entry. $PEXTMIN lies above $PEXTMAX on purpose: a box from 1E+20 down to -1E+20 is the usual
// form of an empty one, since the first point added, say at 5, becomes both its minimum and its
// maximum. Points in space need the codes 10, 20 and 30 in that order, while the limits are flat
// and have only 10 and 20.
constexpr Group kHeaderEndGroups[] = {
    {9, "$SURFTAB1"}, {70, "6"}, {9, "$SURFTAB2"}, {70, "6"}, {9, "$SURFTYPE"}, {70, "6"},
    {9, "$SURFU"}, {70, "6"}, {9, "$SURFV"}, {70, "6"}, {9, "$UCSNAME"}, {2, ""},
    {9, "$UCSORG"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {9, "$UCSXDIR"}, {10, "1.0"}, {20, "0.0"},
        {30, "0.0"}, {9, "$UCSYDIR"}, {10, "0.0"}, {20, "1.0"}, {30, "0.0"},
    {9, "$PUCSNAME"}, {2, ""}, {9, "$PUCSORG"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
    {9, "$PUCSXDIR"}, {10, "1.0"}, {20, "0.0"}, {30, "0.0"}, {9, "$PUCSYDIR"}, {10, "0.0"}, {20, "1.0"},
        {30, "0.0"}, {9, "$USERI1"}, {70, "0"}, {9, "$USERI2"}, {70, "0"},
    {9, "$USERI3"}, {70, "0"}, {9, "$USERI4"}, {70, "0"}, {9, "$USERI5"}, {70, "0"},
    {9, "$USERR1"}, {40, "0.0"}, {9, "$USERR2"}, {40, "0.0"}, {9, "$USERR3"}, {40, "0.0"},
    {9, "$USERR4"}, {40, "0.0"}, {9, "$USERR5"}, {40, "0.0"}, {9, "$WORLDVIEW"}, {70, "1"},
    {9, "$SHADEDGE"}, {70, "3"}, {9, "$SHADEDIF"}, {70, "70"}, {9, "$TILEMODE"}, {70, "1"},
    {9, "$MAXACTVP"}, {70, "64"}, {9, "$PINSBASE"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
    {9, "$PLIMCHECK"}, {70, "0"}, {9, "$PEXTMIN"}, {10, "1.000000000000000E+20"},
        {20, "1.000000000000000E+20"}, {30, "1.000000000000000E+20"},
    {9, "$PEXTMAX"}, {10, "-1.000000000000000E+20"}, {20, "-1.000000000000000E+20"},
        {30, "-1.000000000000000E+20"}, {9, "$PLIMMIN"}, {10, "0.0"}, {20, "0.0"},
    {9, "$PLIMMAX"}, {10, "420.0"}, {20, "297.0"}, {9, "$UNITMODE"}, {70, "0"},
    {9, "$VISRETAIN"}, {70, "1"}, {9, "$PLINEGEN"}, {70, "0"}, {9, "$PSLTSCALE"}, {70, "1"},
    {9, "$TREEDEPTH"}, {70, "3020"}, {9, "$PICKSTYLE"}, {70, "1"}, {9, "$CMLSTYLE"}, {2, "STANDARD"},
    {9, "$CMLJUST"}, {70, "0"}, {9, "$CMLSCALE"}, {40, "20.0"}, {9, "$SAVEIMAGES"}, {70, "1"},
    {0, "ENDSEC"},
};
// clang-format on

}  // namespace

// A constexpr variable at namespace scope would be private to this source file; the extern
// declarations in the included header are what let others link to these four. The spans own
// nothing but point to arrays that last as long as the program.
constexpr std::span<const Group> kHeaderStart = kHeaderStartGroups;
// The length comes from the array, so adding a group needs no change here.
constexpr std::span<const Group> kHeaderBeforeTextStyle = kHeaderBeforeTextStyleGroups;
constexpr std::span<const Group> kHeaderBeforeHandleSeed = kHeaderBeforeHandleSeedGroups;
// Being constant expressions, the spans are ready before other static objects are initialized,
// whatever the order of the source files.
constexpr std::span<const Group> kHeaderEnd = kHeaderEndGroups;

}  // namespace tervane::dxf
