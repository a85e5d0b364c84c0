#pragma once

#include "tervane/foundation/wide_char.h"
#include "tervane/geometry/model_flags.h"
#include "tervane/geometry/point.h"

class CGmColor;
class CGmConnectionPoint;
class CGmConnectionPointArray;
class CGmDoubleArray;
class CGmEye;
class CGmNode;

/// A geometry model as an object. It owns its nodes, copies deeply, and converts to the record that the flat
/// functions take; those state the details of each member. Any argument may be the model itself. Unless said
/// otherwise, a member that runs out of memory reports it, leaves the model empty and returns false.
class TERVANE_API CGmModel : public CGmModelFlags {
 public:
  CGmModel();
  CGmModel(const CGmModel& other);
  CGmModel& operator=(const CGmModel& other);
  ~CGmModel();

  operator gm_model*() { return &model_; }
  operator const gm_model*() const { return &model_; }

  void reset();
  bool copyModeldataFrom(const CGmModel& other);
  bool copyModeldataTo(gm_model* target) const;
  bool appendModeldataFrom(const CGmModel& other);
  bool appendModeldataTo(gm_model* target) const;
  /// Appends `other`, scaled in X and Y to fit between the connection points `id1` (lower left) and `id2`
  /// (upper right), and centred there. False if a point is missing or either rectangle has no area.
  bool appendAndScaleModelDataFrom(const CGmModel& other, short id1, short id2);

  // Nodes. An index outside the model gives false, and zeroes an output.

  int nmbOfNodes() const;
  bool isEmpty() const;
  bool getNodeAt(int index, CGmNode& node) const;
  bool getLastNode(CGmNode& node) const;
  bool appendNode(const CGmNode& node);
  bool appendNode(short kind, short gmLinetype, const CGmPoint& point);
  bool appendNode(short kind, short gmLinetype, const CGmVector& vector);
  /// False for more than 24 bytes.
  bool appendNode(short kind, short gmLinetype, const unsigned char* data, int n);
  /// An index at or past the end appends.
  bool insertNodeAt(int index, const CGmNode& node);
  bool deleteNodeAt(int index);
  bool updateNodeAt(int index, const CGmNode& node);
  bool updateLastNode(const CGmNode& node);
  /// A `from` of 0 stands for every line type below 95.
  void changeLinetypes(short from, short to);
  void optimizeOrder();

  // Each replaces the model by a representation; `options` are `gm_representation_options`. If memory runs
  // out the result is false and the model stays as it was.

  bool generateFaceModel(int options);
  bool generateMeshModel(int options);
  bool generateSurfaceModel(int options);
  bool generateDxfModel(int options);
  /// With `selfHided` the objects hide each other, and hidden edges get the line type `hidden`.
  bool generateEdgePic(const CGmEye& eye, int options, bool selfHided, short hidden);
  bool generateEdgePicAndShadow(const CGmEye& eye, CGmModel& shadow, int options, bool selfHided,
                                short hidden);
  bool generateShadow(const CGmEye& eye, int options);

  // Passes over an edge picture.

  bool edgePicToPlanPic();
  /// The step is in radians.
  bool edgePicToPolyPic(double angleStep);
  void orderByHiddens();
  void removeLinesOfType(short gmLinetype);

  // Transforms and measures.

  bool move(const CGmVector& v);
  bool scale(double sx, double sy, double sz);
  bool mirror(const CGmPoint& p, const CGmVector& normal);
  /// From the system's coordinates to the world's, and the other way.
  bool transFrom(const CGmCoordSystem& cs);
  bool transTo(const CGmCoordSystem& cs);
  /// Solids count only `viaFaceModel`. With nothing to measure the result is false and both points are zero.
  bool getBoundingBox(CGmPoint& min, CGmPoint& max, bool viaFaceModel) const;
  /// The distinct vertices; false for an empty model.
  bool getFacePoints(CGmPointArray& points, bool viaMeshModel) const;

  // Snapping on an edge picture. `viewDir` leads from the eye into the scene, and of candidates that are
  // equally near the pick ray the one nearer to the eye wins. False if there is none.

  bool getNearestEndPoint(const CGmPoint& pick, const CGmVector& viewDir, CGmPoint& out) const;
  bool getNearestCenterPoint(const CGmPoint& pick, const CGmVector& viewDir, CGmPoint& out) const;
  bool getNearestQuadrantPoint(const CGmPoint& pick, const CGmVector& viewDir, const CGmVector& axis1,
                               const CGmVector& axis2, CGmPoint& out) const;
  bool getNearestEdgePoint(const CGmPoint& pick, CGmPoint& out) const;
  bool getNearestEdgePoint(const CGmPoint& pick, const CGmVector& viewDir, CGmPoint& out) const;
  bool getNearestEdgePointAndDir(const CGmPoint& pick, CGmPoint& out, CGmVector& dir) const;
  bool getNearestEdgePointAndDir(const CGmPoint& pick, const CGmVector& viewDir, CGmPoint& out,
                                 CGmVector& dir) const;
  bool getNearestEdgeIntersection(const CGmPoint& p1, const CGmPoint& p2, const CGmVector& viewDir,
                                  CGmPoint& out) const;

  /// Replaces the planar and circular faces of `faceLinetype` by hatch lines and outlines.
  bool hatchFaces(const CGmVector& dir, double spacing, short faceLinetype, short hatchLinetype,
                  short outlineLinetype);
  /// The codes of gm_model_collision_cmp() and gm_facemodel_collision_cmp().
  int collisionCmp(const CGmModel& other, CGmModel& result, CGmPoint& where) const;
  int faceModelCollisionCmp(const CGmModel& other, CGmModel& result, CGmPoint& where) const;

  // Polygons in XY. The builders replace the model, and `err` is the status of their flat function.

  bool buildTriangleModelXy(const CGmPointArray& border, double z, short gmLinetype, int& err);
  /// The part that two polygons, or two models of triangles, have in common.
  bool buildUnionXy(const CGmPointArray& a, const CGmPointArray& b, double z, short gmLinetype, int& err);
  bool buildUnionXy(const CGmModel& a, const CGmModel& b, double z, short gmLinetype, int& err);
  double polyModelAreaSumXy() const;
  bool polyModelBorderXy(CGmPointArray& border, double tolerance) const;
  bool polyModelRemoveDummyFacesXy();
  bool polyModelRemoveFacesInBorderXy(const CGmPointArray& border);

  // The model as a polyarc: see the gm_polyarc_ functions. The builders replace the model.

  bool cupBuild(const CGmPointArray& points, const double* radii, double radius, double diameter,
                short gmLinetype, short arcLinetype);
  bool cupBuild(const CGmPointArray& points, double radius, double otherRadius, const CGmVector& normal,
                double angleTolerance, double diameter, short gmLinetype, short arcLinetype);
  bool cupBuildBevelled(const CGmPointArray& points, const double* sizes, double size, short gmLinetype);
  bool cupBuildBevelled(const CGmPointArray& points, double size, double otherSize, const CGmVector& normal,
                        double angleTolerance, short gmLinetype);
  bool cupCutAtLength(double length, bool keepEnd);
  bool cupCutAtPoint(const CGmPoint& p, bool keepEnd);
  double cupLength() const;
  /// Negative for a point off the path.
  double cupLengthToPoint(const CGmPoint& p) const;
  bool cupGetPointAtLength(double length, CGmPoint& out) const;
  bool cupGetBasePoints(CGmPointArray& points) const;
  bool cupGetBasePointDistances(CGmDoubleArray& distances) const;
  void cupCreateRaster(double width, double step, const CGmVector& normal, CGmModel& out) const;
  void cupAdjustLinetypes(const double* distances, const short* linetypes, int n);
  void cupAdjustLinetypes(const double* distances, const int* linetypes, int n);
  /// False, with nothing changed, unless there are points and all lie on the path.
  bool cupAdjustLinetypes(const CGmPointArray& points, const short* linetypes);
  bool cupAdjustLinetypes(const CGmPointArray& points, const int* linetypes);

  // The remaining builders append one shape each, or give false if it is degenerate. Their `flags` are those
  // of the enumeration named after the shape.

  bool addLine(const CGmPoint& p1, const CGmPoint& p2, short gmLinetype);
  bool addArc(const CGmPoint& center, const CGmVector& normal, const CGmPoint& start, const CGmPoint& end,
              short gmLinetype, short flags);
  bool addArc3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end, short gmLinetype);
  bool addCircle(const CGmPoint& center, const CGmVector& normal, double radius, short gmLinetype);
  /// `axis` leads from the centre to the point at angle 0; `ratio` is the other radius over its length.
  bool addEllipse(const CGmPoint& center, const CGmVector& normal, const CGmVector& axis, double ratio,
                  short gmLinetype, short flags);
  bool addEllipseArc(const CGmPoint& center, const CGmVector& normal, const CGmVector& axis,
                     double startAngle, double endAngle, double ratio, short gmLinetype);
  bool addCurveStartPoint(const CGmPoint& p, short gmLinetype, short flags);
  bool addCurveMidPoint(const CGmPoint& p, short gmLinetype);
  bool addCurveArcPoint(const CGmPoint& p, short flags);
  bool addCurveEndPoint(const CGmPoint& p, short gmLinetype);

  bool addPolyLine(const CGmPointArray& points, short gmLinetype, short flags);
  bool addPolyLineStartPoint(const CGmPoint& p, short gmLinetype);
  bool addPolyLineMidPoint(const CGmPoint& p, short gmLinetype);
  bool addPolyLineEndPoint(const CGmPoint& p);
  bool addPolyLineEndPointWithFlags(const CGmPoint& p, short flags);
  bool addPolyLineRectangle(const CGmPoint& p1, const CGmPoint& p2, const CGmPoint& p3, const CGmPoint& p4,
                            short gmLinetype);

  // Faces. A corner has the line type of the edge that starts there.

  bool addPolyFaceStartPoint(const CGmPoint& corner, short gmLinetype);
  bool addPolyFaceMidPoint(const CGmPoint& corner, short gmLinetype);
  bool addPolyFaceEndPoint(const CGmPoint& corner, short gmLinetype);
  bool addPolyFace3(const CGmPoint& p1, short lt1, const CGmPoint& p2, short lt2, const CGmPoint& p3,
                    short lt3);
  bool addPolyFace4(const CGmPoint& p1, short lt1, const CGmPoint& p2, short lt2, const CGmPoint& p3,
                    short lt3, const CGmPoint& p4, short lt4);
  bool addPolyArcFaceStartPoint(const CGmPoint& corner, short gmLinetype);
  bool addPolyArcFaceMidPoint(const CGmPoint& corner, short gmLinetype);
  bool addPolyArcFaceArcPoint(const CGmPoint& p);
  bool addPolyArcFaceEndPoint(const CGmPoint& corner, short gmLinetype);
  /// A planar polygon, convex or not.
  bool addAsTriangleFaces(const CGmPointArray& points, short gmLinetype);
  bool addCircularFace(const CGmPoint& center, const CGmVector& normal, double innerRadius,
                       double outerRadius, short innerLinetype, short outerLinetype);
  bool addSectorFace3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end, short ltStartRadius,
                       short ltEndRadius, short ltArc);
  bool addSectorFace(const CGmPoint& center, const CGmPoint& start, const CGmPoint& end, short ltStartRadius,
                     short ltEndRadius, short ltArc);
  bool addSegmentFace3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end, short ltChord,
                        short ltArc);
  bool addSegmentFace(const CGmPoint& center, const CGmPoint& start, const CGmPoint& end, short ltChord,
                      short ltArc);
  bool addRingSectorFace3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end, double thickness,
                           short ltStart, short ltEnd, short ltInnerArc, short ltOuterArc, short endType);
  bool addRingSectorFace(const CGmPoint& center, const CGmPoint& start, const CGmPoint& end, double thickness,
                         short ltStart, short ltEnd, short ltInnerArc, short ltOuterArc, short endType);
  /// Unlike gm_arcface(), these take the straight edge at the start before the one at the end.
  bool addArcFace3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end, double width,
                    short ltUpper, short ltLower, short ltStart, short ltEnd, short ltOutline);
  bool addArcFace(const CGmPoint& center, const CGmPoint& start, const CGmPoint& end, double width,
                  short ltUpper, short ltLower, short ltStart, short ltEnd, short ltOutline);

  // Solids.

  bool addDuct(const CGmPoint& center, const CGmVector& dir, double diameter, double length, short gmLinetype,
               int flags);
  bool addDuct(const CGmPoint& p1, const CGmPoint& p2, double diameter, short gmLinetype, int flags);
  bool addCone(const CGmPoint& p1, const CGmVector& dir1, double d1, const CGmPoint& p2,
               const CGmVector& dir2, double d2, short gmLinetype, int flags);
  bool addCone(const CGmPoint& p1, double d1, const CGmPoint& p2, double d2, short gmLinetype, int flags);
  bool addElbow(const CGmPoint& corner, const CGmVector& dir1, const CGmVector& dir2, double diameter,
                double tangentLength, short gmLinetype, int flags);
  /// `dir` leads from the round end to the rectangular one.
  bool addCircularToRectangular(const CGmPoint& roundEnd, const CGmVector& dir, double diameter,
                                const CGmPoint& rectEnd, const CGmVector& rectNormal, double width,
                                double height, short gmLinetype, int flags);
  bool addCircDuctOutlet(const CGmPoint& mainPoint, const CGmVector& mainDir, double mainDiameter,
                         const CGmPoint& branchPoint, const CGmVector& branchDir, double branchDiameter,
                         double length, short gmLinetype, int flags);
  bool addCircPlaneOutlet(const CGmPoint& planePoint, const CGmVector& planeNormal, const CGmPoint& ductPoint,
                          const CGmVector& ductDir, double diameter, double flare, short gmLinetype,
                          int flags);
  bool addBox(const CGmPoint& center, const CGmVector& dir, const CGmVector& normal, double length,
              double width, double height, short gmLinetype, int flags);
  bool addBall(const CGmPoint& center, double radius, short gmLinetype, int flags);
  bool addBallSegment(const CGmPoint& center, const CGmVector& dir, const CGmVector& normal, double radius,
                      double height, short baseLinetype, short outlineLinetype, int flags);
  bool addCuttedBallSegment(const CGmPoint& center, const CGmVector& dir, const CGmVector& normal,
                            double radius, double height, double cutRadius, short baseLinetype,
                            short outlineLinetype, short cutLinetype, int flags);
  bool addTorus(const CGmPoint& center, const CGmVector& normal, double ringRadius, double tubeRadius,
                short gmLinetype, int flags);
  bool addNut(const CGmPoint& center, const CGmVector& dir, const CGmVector& normal, short sides,
              double width, double height, short gmLinetype, int flags);
  /// The headers of skins; the caller appends their curves.
  bool addSkin(short sections, short pointsPerSection, short gmLinetype, int flags);
  bool addSkinWithPath(const CGmVector& normal, short gmLinetype, int flags);

  // Grids of at least four points, which the caller then adds row by row.

  bool addMesh(short rows, short columns, short gmLinetype, int flags);
  bool addMeshPoint(const CGmPoint& p);
  /// The shininess is brought into 0 to 100, and colours into 0 to 255. `flags` is not used.
  bool addColorMesh(short rows, short columns, short shininess, int flags);
  bool addColorMeshPoint(const CGmPoint& p, short r, short g, short b);

  // Texts. A text line is 0.7 heights wide for each character.

  bool addText(const CGmPoint& pos, const CGmVector& dir, short lt1, short lt2, const char* text);
  bool addTextLine(const CGmPoint& pos, const CGmVector& xdir, const CGmVector& normal, double height,
                   const char* text, const char* font, const CGmColor& color, bool bold, bool italic,
                   bool underlined);
  bool addWtextLine(const CGmPoint& pos, const CGmVector& xdir, const CGmVector& normal, double height,
                    const WideChar* text, const WideChar* font, const CGmColor& color, bool bold, bool italic,
                    bool underlined);
  bool addWtextLineAf(const CGmPoint& pos, const CGmVector& xdir, const CGmVector& normal, double height,
                      const WideChar* text, const WideChar* font, const CGmColor& color, bool bold,
                      bool italic, bool underlined, short alignFlags);
  bool addWtextBuf(const WideChar* text);
  /// Reads the wide text at `index` into a buffer of `size` characters, and moves past it.
  bool getWtextBuf(int& index, WideChar* buf, int size) const;
  /// Turns the text lines that read upside down and must be kept readable.
  void swapTextLinesIfRequired();

  // Attributes and markers.

  bool addConnectionPoint(short id, const CGmPoint& p, const CGmVector& dir, const CGmVector& normal,
                          short kind, double a, double b, double c);
  bool addSnapPoint(snapPointCode code, const CGmPoint& p);
  bool addFilter(int flags);
  bool addLayerNmb(short layer);
  bool addMaterialProperty(short property, double a, double b, double c);
  bool addSelfhideProperties(int mode, const CGmVector& v);
  bool addSurfaceColor(const CGmColor& color, short gmLinetype);
  bool addTextureRef(int32_t id, const CGmColor& color, short mode);
  bool addXref(short kind, int32_t id, short lt1, short lt2, const CGmPoint& pos, const CGmVector& vx,
               const CGmVector& normal, double lx, double ly);
  void adjustTextureRefIdValues(int32_t offset);

  /// The first connection point with this id. Without one the result is false and `out` has its defaults.
  bool getConnectionPoint(short id, CGmConnectionPoint& out) const;
  bool getConnectionPoint(short id, CGmPoint& p) const;
  bool getConnectionPoint(short id, CGmPoint& p, CGmVector& dir, CGmVector& normal) const;
  bool getConnectionPoint(short id, CGmPoint& p, CGmVector& dir, CGmVector& normal, short& kind, double& a,
                          double& b, double& c) const;
  /// Those with ids from `minId` to `maxId`, sorted by id.
  void getConnectionPoints(short minId, short maxId, CGmConnectionPointArray& out) const;
  bool getSnapPoint(snapPointCode code, CGmPoint& p) const;
  /// The points of the first curve or arc, `step` radians apart on arcs, and the curve's flags.
  bool getCurveAsPoly(CGmPointArray& points, short& flags, double step) const;

 private:
  gm_model model_{};
};
static_assert(sizeof(CGmModel) == sizeof(gm_model));
