#include "annotation/descriptions/dim_desc_settings.h"

#include <cstdlib>

#include "app/vmx_app.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"

namespace {

constexpr char kDescFile[] = "DAT\\KVZ.INI";
constexpr char kSetFile[] = "DAT\\KVZ_SET.DAT";
constexpr char kKeepDefault[] = "#DEFAULT#";

// The stored text, false when missing or "#DEFAULT#".
bool readText(prf_store& store, const char* key, std::string& out) {
  char* value = nullptr;
  if (!store.getString(key, &value, kKeepDefault) || !value)
    return false;
  std::string text = value;
  std::free(value);
  if (text == kKeepDefault)
    return false;
  out = text;
  return true;
}

void readInt(prf_store& store, const char* key, int& out) {
  std::string text;
  if (readText(store, key, text))
    out = int(std::atol(text.c_str()));
}

void readReal(prf_store& store, const char* key, double& out) {
  std::string text;
  if (readText(store, key, text))
    out = std::strtod(text.c_str(), nullptr);
}

}  // namespace

void dimDescSettings::read(const Export2D* table) {
  CString descFile = CVMXApp::getUserFile(kDescFile, table);
  prf_store desc;
  if (desc.open(descFile, "DESC")) {
    readInt(desc, "ONLY_NUMBER", onlyNumber);
    readInt(desc, "LineColorLinDesc", lineColor);
    readInt(desc, "CrossColorLinDesc", crossColor);
    readInt(desc, "USE_FIXED_LINE", useFixedLine);
    readReal(desc, "DESC_TEXT_WIDTH", textWidth);
    readReal(desc, "DESC_TEXT_HEIGHT", textHeight);
    readReal(desc, "DESC_TEXT_INDENT", textIndent);
    readReal(desc, "FIXED_LINE", fixedLine);
    readReal(desc, "TEXT_BOUND", textBound);
    readReal(desc, "LineOverLen", lineOverLen);
    readInt(desc, "DimDescAngleZero", angleZero);
    readText(desc, "MASK_EPIPE", mask);
  }
  CString setFile = CVMXApp::getUserFile(kSetFile, table);
  prf_store defaults;
  if (defaults.open(setFile, "DEFAULTS"))
    readReal(defaults, "OBLIQUE_LENGTH", obliqueLength);
  prf_store set;
  if (set.open(setFile, "DESC")) {
    readText(set, "DESC_LAYER", layer);
    set.getInt("DESC_RAKE_MODE", &rakeMode);
  }
}

void dimDescSettings::scale(double paperFactor) {
  factor = paperFactor;
  textHeight *= factor;
  fixedLine *= factor;
  textBound *= factor;
  obliqueLength *= factor;
  lineOverLen *= factor;
  textIndent *= factor;
}

std::string dimDescLayer(const std::string& setting, const Export2D* table) {
  if (setting != "*")
    return setting;
  const char* current = export2d::getVarString(table, "CLAYER");
  return current ? current : "0";
}
