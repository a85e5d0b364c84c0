using System;
using System.Linq;
using System.Runtime.InteropServices;
using Tervane.Interop;

namespace Zdraw {
  // Parameters and public variables. A change shows after calculatePictureModel().
  public partial class C3dGeometry {
    /// <summary>The list that <see cref="setZmodelParameterSetValues"/> stored.</summary>
    public bool getZmodelParameterSetValues(ref string values) {
      string kept =
          handle.Call(self => Marshal.PtrToStringUni(Native.tvb_geometry_zmodelParameterSetValues(self)));
      return Give(kept, out values);
    }

    /// <summary>Stores a list like "L=100;W=50", which is applied before every update.</summary>
    public bool setZmodelParameterSetValues(string values) {
      using (var self = new Lease(handle)) {
        if (self.Ok) Native.tvb_geometry_setZmodelParameterSetValues(self, values);
        return self.Ok;
      }
    }

    /// <summary>Copies of all parameters; false without a model.</summary>
    public bool getZmodelParameters(ref CZmdParameter[] parameters) {
      return Arrays.Give(ListOf(Native.tvb_zmodel_nmbOfParams, ParameterAt), ref parameters);
    }

    /// <summary>Sets every one that it can; true if that was all of them.</summary>
    public bool setZmodelParameterValues(CZmdParameter[] parameters) {
      return parameters != null &&
             OnModel(model => parameters.Count(p => p == null || !setZmodelParameterValue(p.id,
                 p.value)) == 0);
    }

    /// <summary>A failure gives 0.</summary>
    public bool getZmodelParameterValue(string name, ref double value) {
      double found = 0;
      bool known = OnModel(model => Native.tvb_zmodel_getParamValue_number(model, name, ref found));
      value = known ? found : 0;
      return known;
    }

    /// <summary>A failure gives an empty text.</summary>
    public bool getZmodelParameterValue(string name, ref string value) {
      using (var text = Scratch.Wsz()) {
        bool known = OnModel(model => Native.tvb_zmodel_getParamValue_text(model, name, text));
        return Give(known ? text.Text : null, out value);
      }
    }

    /// <summary>A failure gives zeros.</summary>
    public bool getZmodelParameterValueRange(string name, ref double vMin, ref double vMax, ref double vStep,
        ref double vDefault) {
      using (var self = new Lease(handle)) {
        if (self.Ok && Native.tvb_zmodel_getParamValueRange(Native.tvb_geometry_zm(self), name, ref vMin,
            ref vMax, ref vStep, ref vDefault))
          return true;
      }
      vMin = vMax = vStep = vDefault = 0;
      return false;
    }

    /// <summary>Sets a parameter to a number.</summary>
    public bool setZmodelParameterValue(string name, double value) {
      return OnModel(model => Native.tvb_zmodel_setParamValue_number(model, name, value));
    }

    /// <summary>Sets a parameter to a symbol, or to a number given as text.</summary>
    public bool setZmodelParameterValue(string name, string value) {
      return OnModel(model => Native.tvb_zmodel_setParamValue_text(model, name, value));
    }

    /// <summary>Gives a parameter its next value.</summary>
    public bool stepNextZmodelParameterValue(string name) {
      return OnModel(model => Native.tvb_zmodel_stepNextParamValue(model, name));
    }

    /// <summary>Gives a parameter its previous value.</summary>
    public bool stepPrevZmodelParameterValue(string name) {
      return OnModel(model => Native.tvb_zmodel_stepPrevParamValue(model, name));
    }

    /// <summary>Copies of all public variables; false without a model.</summary>
    public bool getZmodelPublicVariables(ref CZmdVariable[] variables) {
      return Arrays.Give(ListOf(Native.tvb_zmodel_nmbOfPublicVariables, VariableAt), ref variables);
    }

    private static CZmdParameter ParameterAt(IntPtr model, int index) {
      return new CZmdParameter {
        id = TextOf(text => Native.tvb_zmodel_getParamNameAt(model, index, text)),
        desc = TextOf(text => Native.tvb_zmodel_getParamDescriptionAt(model, index, text)),
        value = TextOf(text => Native.tvb_zmodel_getParamValueAt(model, index, text)),
      };
    }

    private static CZmdVariable VariableAt(IntPtr model, int index) {
      using (Scratch name = Scratch.Wsz(), description = Scratch.Wsz()) {
        double value = 0;
        Native.tvb_zmodel_getPublicVariableAt(model, index, name, description, ref value);
        return new CZmdVariable { id = name.Text, desc = description.Text, value = value };
      }
    }
  }
}
