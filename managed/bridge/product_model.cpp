// CZmodel, which the assembly reaches inside a CZ3dGeometry.

#include "managed/bridge/bridge.h"
#include "managed/bridge/records.h"
#include "model/interface/preview/view_setup.h"
#include "tervane/foundation/wide_string.h"
#include "tervane/model/model_class.h"

namespace tervane::bridge {

// Lets managed code inspect and change a product model: its parameters, public variables,
// materials, pens and text tags. Callers list items by index and then use the name, id or tag they
// obtained to read or set a value. Text comes back in a CWsz that the caller supplies, while
// numeric records are copied into plain structures. The last group of functions passes textures,
// lamps and bitmaps of the model to a view.
TERVANE_BRIDGE bool tvb_zmodel_isEmpty(CZmodel& self) { return self.isEmpty(); }
TERVANE_BRIDGE bool tvb_zmodel_getName(CZmodel& self, CWsz& text) { return self.getName(text); }
TERVANE_BRIDGE bool tvb_zmodel_getDescription(CZmodel& self, CWsz& text) { return self.getDescription(text); }
TERVANE_BRIDGE int tvb_zmodel_nmbOfParams(CZmodel& self) { return self.nmbOfParams(); }
// The name obtained here is the key that the value, range and step functions take in place of an
// index.
TERVANE_BRIDGE bool tvb_zmodel_getParamNameAt(CZmodel& self, int index, CWsz& text) {
  return self.getParamNameAt(index, text);
}
TERVANE_BRIDGE bool tvb_zmodel_getParamDescriptionAt(CZmodel& self, int index, CWsz& text) {
  return self.getParamDescriptionAt(index, text);
}
TERVANE_BRIDGE bool tvb_zmodel_getParamValueAt(CZmodel& self, int index, CWsz& text) {
  return self.getParamValueAt(index, text);
}
// The type of the output picks the native overload: a double here, a CWsz in the text variant, so
// each needs its own exported name.
TERVANE_BRIDGE bool tvb_zmodel_getParamValue_number(CZmodel& self, const WideChar* name, double& value) {
  return self.getParamValue(name, value);
}
TERVANE_BRIDGE bool tvb_zmodel_getParamValue_text(CZmodel& self, const WideChar* name, CWsz& text) {
  return self.getParamValue(name, text);
}
// All four outputs are doubles, so their order, minimum, maximum, step, default, must match on the
// managed side; a swap would go unnoticed by the compiler.
TERVANE_BRIDGE bool tvb_zmodel_getParamValueRange(CZmodel& self, const WideChar* name, double& minimum,
                                                  double& maximum, double& step, double& defaultValue) {
  return self.getParamValueRange(name, minimum, maximum, step, defaultValue);
}
TERVANE_BRIDGE bool tvb_zmodel_setParamValue_number(CZmodel& self, const WideChar* name, double value) {
  return self.setParamValue(name, value);
}
TERVANE_BRIDGE bool tvb_zmodel_setParamValue_text(CZmodel& self, const WideChar* name, const WideChar* text) {
  return self.setParamValue(name, text);
}
TERVANE_BRIDGE bool tvb_zmodel_stepNextParamValue(CZmodel& self, const WideChar* name) {
  return self.stepNextParamValue(name);
}
TERVANE_BRIDGE bool tvb_zmodel_stepPrevParamValue(CZmodel& self, const WideChar* name) {
  return self.stepPrevParamValue(name);
}
TERVANE_BRIDGE int tvb_zmodel_nmbOfPublicVariables(CZmodel& self) { return self.nmbOfPublicVariables(); }
TERVANE_BRIDGE bool tvb_zmodel_getPublicVariableAt(CZmodel& self, int index, CWsz& name, CWsz& description,
                                                   double& value) {
  return self.getPublicVariableAt(index, name, description, value);
}
TERVANE_BRIDGE int tvb_zmodel_nmbOfMaterials(CZmodel& self) { return self.nmbOfMaterials(); }
// The record is filled by position, so this list, the fields of MaterialRecord and the managed
// layout must change together. The name travels separately because the record holds nothing but
// integers.
TERVANE_BRIDGE void tvb_zmodel_getMaterialAt(CZmodel& self, int index, MaterialRecord& record, CWsz& name) {
  CZmdMaterial material;
  self.getMaterialAt(index, material);
  record = {material.id, material.r, material.g, material.b, material.shininess, material.transparency};
  name = material.name;
}
TERVANE_BRIDGE bool tvb_zmodel_setMaterialColor(CZmodel& self, short id, uint8_t r, uint8_t g, uint8_t b) {
  return self.setMaterialColor(id, r, g, b);
}
TERVANE_BRIDGE bool tvb_zmodel_setMaterialShininess(CZmodel& self, short id, short percent) {
  return self.setMaterialShininess(id, percent);
}
TERVANE_BRIDGE bool tvb_zmodel_setMaterialTransparency(CZmodel& self, short id, short percent) {
  return self.setMaterialTransparency(id, percent);
}
// The record is written whether or not the pen was found, so the caller must look at the result
// before using it. Its fields are filled by position, as for materials.
TERVANE_BRIDGE bool tvb_zmodel_getPenDefinitionAt(CZmodel& self, int index, PenRecord& record) {
  CZmdPen pen;
  const bool found = self.getPenDefinitionAt(index, pen);
  record = {pen.style, pen.width, pen.r, pen.g, pen.b};
  return found;
}
TERVANE_BRIDGE bool tvb_zmodel_getTextTags(CZmodel& self, CZmdTagArray& tags) {
  return self.getTextTags(tags);
}
// The tag is narrow text, while the new wording is wide.
TERVANE_BRIDGE bool tvb_zmodel_updateText(CZmodel& self, const char* tag, const WideChar* text) {
  return self.updateText(tag, text);
}
// The arguments change places: the model function takes the view first. The same holds for lamps
// and bitmaps.
TERVANE_BRIDGE void tvb_zmodel_giveTextures(CZmodel& self, zd_handle_type* view) {
  model::giveTextures(view, self);
}
TERVANE_BRIDGE void tvb_zmodel_giveLamps(CZmodel& self, zd_handle_type* view) {
  model::giveLamps(view, self);
}
TERVANE_BRIDGE void tvb_zmodel_giveBitmaps(CZmodel& self, zd_handle_type* view) {
  model::giveBitmaps(view, self);
}

TERVANE_BRIDGE_LIFETIME(tvb_tags, CZmdTagArray)
TERVANE_BRIDGE int tvb_tags_nmbOfTags(CZmdTagArray& self) { return self.nmbOfTags(); }
// The tag is assigned to a CWsz and so comes out as wide text; it must be converted to narrow
// characters before it goes to tvb_zmodel_updateText.
TERVANE_BRIDGE void tvb_tags_tagAt(CZmdTagArray& self, int index, CWsz& text) { text = self.tagAt(index); }

}  // namespace tervane::bridge
