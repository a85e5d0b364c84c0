#pragma once

#include "tervane/foundation/byte_stream.h"
#include "tervane/geometry/types.h"

namespace tervane::dxf {
struct Drawing;
}

/// Writes a drawing as ASCII DXF into a stream of its own. The caller drives it in the order of the members
/// below, which is not checked. Copies are deep.
///
/// Results are 0, or -1 as said or for a missing point. No reader accepts a number that is not finite: an
/// entity member gives -1 and writes nothing of an entity that would hold one, and writeGmModel() leaves such
/// entities out. Once memory has run out the drawing is lost: the stream is empty, and every member that
/// writes gives -2 until the next beginDxf().
///
/// Names are compared without regard to case, and control characters in them are written as '_'. Handles are
/// positive. An `owner` is the handle of a block, or 0 for model space. An unregistered layer is written as
/// "0". Angles are in radians.
class TERVANE_API CGmDxf {
 public:
  static constexpr short kColorByBlock = 0, kColorByLayer = 256;

  enum layerModes : short {
    kLayerGiven = 0,
    kLayerByNumber = 1,  ///< "0" until a layer node selects a registered layer by its number
  };
  enum colorModes : short {
    kColorModeByLayer = 0,
    kColorModeByBlock = 1,
    kColorModeGiven = 2,
    kColorModeFromModel = 3,  ///< by layer until a surface colour node selects the nearest index
  };
  enum modelFlags : short { kFacesAsSolids = 0x01 };

  struct gmDxfStyleDefType {
    char name[80];
    char fontFile[80];
    int32_t handle;
    float factorA;  ///< of a text's width
    float factorB;  ///< of its height
  };

  CGmDxf();
  CGmDxf(const CGmDxf& other);
  CGmDxf& operator=(const CGmDxf& other);
  ~CGmDxf();

  /// Starts anew, with the style "STANDARD" and the default settings.
  void beginDxf();

  /// `viewDir` points at the viewer. Texts are turned to be read from there.
  int setViewDirections(const double viewDir[3], const double up[3]);
  /// A factor up to 0.005 counts as 1. -1 for an empty name or file, or if there are 20 styles.
  int createTextStyle(const char* name, const char* fontFile, float widthFactor, float heightFactor);
  /// Both give -1 for an unknown style. The width factor is stored even then.
  int setDefaultTextStyle(const char* name);
  int setDimTextStyle(const char* name, double widthFactor);
  int setDimTextHeight(double height);
  int setDimTextArrowLength(double length);

  int headerSection(const double extMin[3], const double extMax[3], double ltScale);

  int beginTablesSection();
  int beginLayerTable();
  /// The names of layers and blocks are cut to 99 characters. No line type means "CONTINUOUS".
  int addLayerTableRec(const char* name, const char* lineType, short color, short layerNumber);
  /// Adds the layer "0" if it is missing.
  int endLayerTable();
  int endTablesSection();

  int beginBlocksSection(int blockCount);
  /// The prefix and a new UUID, cut to `size` with the terminator; blanks and hyphens become '_'. -1, with
  /// the prefix alone, if no UUID can be had, and -2 if memory ran out.
  static int createBlockName(const char* prefix, char* out, int size);
  /// Returns the block's handle.
  int32_t registerBlock(const char* name);
  int endBlockRegistration();
  /// -1 for an unknown block.
  int beginBlockDefinition(int32_t block, const double basePoint[3], const char* layer);
  int endBlockDefinition(int32_t block);
  int endBlocksSection();

  int beginEntitiesSection();
  /// Completes the drawing and rewinds the stream.
  int endEntitiesSection();

  const CByteStream& stream() const { return text_; }
  /// -1 for an empty stream or a failed write.
  int writeToFile(const WideChar* path);

  // Entities, for block definitions and the entities section.

  int line(int32_t owner, const char* layer, const double p1[3], const double p2[3], short color);
  /// The centre is given in the plane axes of the normal.
  int arc(int32_t owner, const char* layer, const double center[3], const double normal[3], double radius,
          double start, double end, short color);
  /// Written as a full ellipse.
  int circle(int32_t owner, const char* layer, const double center[3], const double normal[3], double radius,
             short color);
  int ellipse(int32_t owner, const char* layer, const double center[3], const double normal[3],
              const double majorAxis[3], double ratio, double start, double end, short color);
  /// These two return the handle for the vertices and for endPolyLine().
  int32_t beginPolyLine(int32_t owner, const char* layer, int flags, short color);
  int32_t beginPolyMesh(int32_t owner, const char* layer, int m, int n, int closedN, int closedM,
                        short color);
  /// A vertex is an entity of its own: one that is not finite is refused with -1 and written not at all, and
  /// the polyline or mesh then holds fewer vertices than it was begun with, so a caller that is refused one
  /// must not take the drawing for whole.
  int polyLineVertex(int32_t polyline, const double vertex[3], short color);
  int polyMeshVertex(int32_t mesh, const double vertex[3], short color);
  int endPolyLine(int32_t polyline, short color);
  /// Bits 1, 2, 4 and 8 hide the edges that start at the four corners.
  int face3d(int32_t owner, const char* layer, const double p1[3], const double p2[3], const double p3[3],
             const double p4[3], int edgeFlags, short color);
  /// The corners are given in their order around the face.
  int solid2d(int32_t owner, const char* layer, const double p1[3], const double p2[3], const double p3[3],
              const double p4[3], short color);
  /// `alignFlags` are `gm_text_align` bits. An unknown style means the default one, a null normal (0, 0, 1).
  /// Control characters are written as \U+XXXX, and an empty text writes nothing.
  int text(int32_t owner, const char* layer, const char* style, const double position[3],
           const double direction[3], const double normal[3], float height, short alignFlags,
           const char* text);
  /// -1 for an unknown block.
  int insert(int32_t owner, const char* layer, int32_t block, const double point[3],
             const double extrusion[3], double rotation, short color);
  /// The lines, arcs, faces, grids, surfaces, text lines and dimensions of a model, as a rule one made by
  /// gm_model_create_dxfmodel(). Other nodes are skipped. A run that the end of the model cuts short is
  /// skipped with the nodes it has, even those that would make sense alone.
  int writeGmModel(int32_t owner, const char* layer, short layerMode, short color, short colorMode,
                   short flags, const gm_model* model);

  /// The colour of an index: white from 256 on, black below 1. Any output may be null.
  static void acadColorToRgb(int index, short* r, short* g, short* b);
  /// The first index from 1 to 255 whose worst channel differs least.
  static short nearestAcadColor(short r, short g, short b);

  /// The plane axes that belong to an entity's normal.
  static void acadLocalCsAxis(const double normal[3], double x[3], double y[3]);
  /// The point in those axes, the unit normal, and the direction's angle. A null normal means (0, 0, 1).
  static void acadLocalPosition(const double point[3], const double direction[3], const double normal[3],
                                double outPoint[3], double outNormal[3], double& angleDeg);
  /// From -180 to 180, in single precision, and exact within 0.01 of a right angle's multiple.
  static double acad2dRotationAngleDeg(const double direction[3], const double normal[3]);

 private:
  /// Runs `work` on a writer of the drawing, and turns exhausted memory into a lost drawing.
  template <class Work>
  int write(Work&& work);
  int loseDrawing();

  CByteStream text_;
  tervane::dxf::Drawing* drawing_ = nullptr;  ///< null while the drawing is lost
};
