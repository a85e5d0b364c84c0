namespace Zmodel {
  /// <summary>Options of a solid model's build, to be combined.</summary>
  public enum solidBuildFlags {
    /// <summary>Leave out variables that nothing uses.</summary>
    bfPurgeUnreferencedVariables = 1,
    /// <summary>Leave out the catalogue's user items.</summary>
    bfDropAllCatUserItems = 2,
    /// <summary>Leave out what is absent with the current parameters.</summary>
    bfDropAllNotExistingItems = 4,
    /// <summary>Translate formulas into equations.</summary>
    bfBuildVariableEquations = 8,
    /// <summary>Describe sub-models too.</summary>
    bfBuildSubModels = 16,
    /// <summary>Build by level of detail.</summary>
    bfLODDetailMode = 32,
  }

  /// <summary>What a point of a profile stands for.</summary>
  public enum profilePointTypeId {
    /// <summary>A corner.</summary>
    ppSharpCorner = 0,
    /// <summary>A corner rounded by a radius.</summary>
    ppArcByRadius = 1,
    /// <summary>The start of an arc of some height.</summary>
    ppArcByHeight = 2,
    /// <summary>The centre of a regular shape.</summary>
    ppCenterPoint = 3,
  }

  /// <summary>The shape of a profile.</summary>
  public enum profileTypeId {
    /// <summary>Lines and arcs through its points.</summary>
    prCurve = 0,
    /// <summary>A circle.</summary>
    prCircle = 1,
    /// <summary>A regular polygon.</summary>
    prPolygon = 2,
    /// <summary>A rectangle.</summary>
    prRectangle = 3,
  }

  /// <summary>How a solid is made from its profiles. A swept blend has the unnamed value 5.</summary>
  public enum solidTypeId {
    /// <summary>Not set.</summary>
    solidUnknown = 0,
    /// <summary>Pushed along the profile's normal.</summary>
    solidExtrusion = 1,
    /// <summary>Stretched between two profiles.</summary>
    solidBlend = 2,
    /// <summary>Turned about an axis.</summary>
    solidRevolve = 3,
    /// <summary>Carried along a path.</summary>
    solidSweep = 4,
  }
}
