namespace Zdraw {
  /// <summary>How a model is shown.</summary>
  public enum viewMode {
    /// <summary>Shaded faces.</summary>
    vmRendered = 0,
    /// <summary>Visible edges.</summary>
    vmWireframe = 1,
    /// <summary>Edges, and dimensions with their values.</summary>
    vmWireframeDimValues = 2,
    /// <summary>Edges, and dimensions with their labels.</summary>
    wmWireframeDimLabels = 3,
    /// <summary>Faces, and dimensions with their values.</summary>
    wmRenderedDimValues = 4,
    /// <summary>Faces, and dimensions with their labels.</summary>
    wmRenderedDimLabels = 5,
  }

  /// <summary>How a model chooses the elements that it shows.</summary>
  public enum detailMode {
    /// <summary>Not chosen.</summary>
    dmUnknown = 0,
    /// <summary>As a catalogue item.</summary>
    dmCAT = 1,
    /// <summary>By level of detail.</summary>
    dmLOD = 2,
  }

  /// <summary>The levels of detail.</summary>
  public enum LODLevel {
    /// <summary>Not chosen.</summary>
    LODLevel_unknown = 0,
    /// <summary>Coarse.</summary>
    LODLevel_200 = 1,
    /// <summary>Medium.</summary>
    LODLevel_300 = 2,
    /// <summary>Fine.</summary>
    LODLevel_350 = 4,
  }

  /// <summary>Where the picture is going to be used.</summary>
  public enum targetPlatform {
    /// <summary>Not chosen.</summary>
    platformUnknown = 0,
    /// <summary>In a preview.</summary>
    platformPreview = 1,
    /// <summary>In a drawing.</summary>
    platformAutoCAD = 2,
    /// <summary>In a building model.</summary>
    platformRevit = 4,
  }

  /// <summary>How finely curves are divided.</summary>
  public enum calculationResolution {
    /// <summary>16 segments to a circle.</summary>
    crLow = 0,
    /// <summary>32 segments.</summary>
    crMedium = 1,
    /// <summary>64 segments.</summary>
    crHi = 2,
  }

  /// <summary>The pens of a picture.</summary>
  public enum penNmb {
    /// <summary>Line type 0.</summary>
    line1 = 1,
    /// <summary>Line type 1.</summary>
    line2 = 2,
    /// <summary>Line type 2.</summary>
    line3 = 3,
    /// <summary>Line type 3.</summary>
    line4 = 4,
    /// <summary>Line type 4.</summary>
    line5 = 5,
    /// <summary>Line type 5.</summary>
    line6 = 6,
    /// <summary>Line type 6.</summary>
    line7 = 7,
    /// <summary>Line type 7.</summary>
    line8 = 8,
    /// <summary>Line type 8.</summary>
    line9 = 9,
    /// <summary>Line type 9.</summary>
    line10 = 10,
    /// <summary>Line type 10.</summary>
    line11 = 11,
    /// <summary>Line type 11.</summary>
    line12 = 12,
    /// <summary>Line type 12.</summary>
    line13 = 13,
    /// <summary>Line type 13.</summary>
    line14 = 14,
    /// <summary>Line type 14.</summary>
    line15 = 15,
    /// <summary>The extension lines of dimensions.</summary>
    dimensionSideLine = 40,
    /// <summary>Dimension lines.</summary>
    dimensionMainLine = 1001,
    /// <summary>Hidden edges.</summary>
    hiddenLine = 1002,
    /// <summary>Centre lines.</summary>
    centerLine = 1004,
  }

  /// <summary>The pattern of a line.</summary>
  public enum penStyle {
    /// <summary>Unbroken.</summary>
    solid = 0,
    /// <summary>Dashes.</summary>
    dash = 1,
    /// <summary>Dots.</summary>
    dot = 2,
    /// <summary>A dash and a dot.</summary>
    dashDot = 3,
    /// <summary>A dash and two dots.</summary>
    dashDotDot = 4,
  }

  /// <summary>The colours of a material.</summary>
  public enum materialProperty {
    /// <summary>In ambient light.</summary>
    mpAmbient = 1,
    /// <summary>In the light of lamps.</summary>
    mpDiffuse = 2,
    /// <summary>Of highlights.</summary>
    mpSpecular = 3,
    /// <summary>Of its own glow.</summary>
    mpEmission = 4,
  }

  /// <summary>Where a text lies about its point: a horizontal and a vertical choice, combined.</summary>
  public enum taFlags {
    /// <summary>It starts at the point.</summary>
    taLeft = 0,
    /// <summary>It is centred across.</summary>
    taHcenter = 1,
    /// <summary>It ends at the point.</summary>
    taRight = 2,
    /// <summary>The point is on the baseline.</summary>
    taBaseline = 0,
    /// <summary>The point is below it.</summary>
    taBottom = 4,
    /// <summary>The point is at half its height.</summary>
    taVcenter = 8,
    /// <summary>The point is above it.</summary>
    taTop = 16,
    /// <summary>It turns over to stay readable.</summary>
    taViewSwap = 32,
  }

  /// <summary>Options of the model JSON export.</summary>
  public enum zmdJsonFlags {
    /// <summary>Include the connection points.</summary>
    withConnections = 2,
  }
}
