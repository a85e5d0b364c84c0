namespace Zbase {
  /// <summary>How an attribute stores its text.</summary>
  public enum zbCharsetId {
    /// <summary>As the dictionary says.</summary>
    cs_byddz = -1,
    /// <summary>Western European.</summary>
    cs_ansi = 0,
    /// <summary>UTF-8.</summary>
    cs_utf8 = 1,
    /// <summary>Greek.</summary>
    cs_greek = 2,
    /// <summary>Turkish.</summary>
    cs_turkish = 3,
    /// <summary>Hebrew.</summary>
    cs_hebrew = 4,
    /// <summary>Arabic.</summary>
    cs_arabic = 5,
    /// <summary>Baltic.</summary>
    cs_baltic = 6,
    /// <summary>Central and Eastern European.</summary>
    cs_easteu = 7,
    /// <summary>Cyrillic.</summary>
    cs_russian = 8,
    /// <summary>The system's code page.</summary>
    cs_current = 9,
  }

  /// <summary>The type of an attribute's items.</summary>
  public enum zbDatatypeId {
    /// <summary>No type.</summary>
    ty_unknown = 0,
    /// <summary>A text.</summary>
    ty_string = 200,
    /// <summary>8 bits, unsigned.</summary>
    ty_byte = 210,
    /// <summary>A 16-bit integer.</summary>
    ty_short = 211,
    /// <summary>A 32-bit integer.</summary>
    ty_long = 212,
    /// <summary>A date.</summary>
    ty_date = 214,
    /// <summary>Single precision.</summary>
    ty_float = 215,
    /// <summary>Double precision.</summary>
    ty_double = 216,
    /// <summary>Three coordinates.</summary>
    ty_point = 217,
    /// <summary>Plain bytes.</summary>
    ty_binary = 220,
  }
}
