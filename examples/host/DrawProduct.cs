// A .NET host: reads a product model, sets its parameters and draws it.
//
//     draw_product.exe MODEL PNG ["D=200;L=500"]

using System;
using System.IO;
using Zdraw;

static class DrawProduct {
  static int Main(string[] args) {
    if (args.Length < 2) return Fail("Usage: draw_product MODEL PNG [PARAMETERS]");
    ZdrawModule.init();
    try {
      return Draw(args[0], args[1], args.Length > 2 ? args[2] : "");
    } finally {
      ZdrawModule.close();
    }
  }

  static int Draw(string modelPath, string pngPath, string values) {
    using (var product = new C3dGeometry()) {
      product.setCalculationResolution(calculationResolution.crHi);  // circles of 64 segments
      product.setRenderBkgColor(255, 255, 255);
      if (!product.readZModel(modelPath)) return Fail("Cannot read " + modelPath);
      product.setZmodelParameterSetValues(values);
      if (!product.calculatePictureModel()) return Fail("The model cannot be built with these values");

      CZmdParameter[] parameters = null;
      product.getZmodelParameters(ref parameters);
      foreach (CZmdParameter parameter in parameters) Console.WriteLine(parameter.id + " = " + parameter.value);

      MemoryStream png = null;
      product.setDefaultViewDirection();
      if (!product.drawPng(ref png, 640, 480)) return Fail("Cannot draw the model");
      File.WriteAllBytes(pngPath, png.ToArray());
      return 0;
    }
  }

  static int Fail(string message) {
    Console.Error.WriteLine(message);
    return 1;
  }
}
