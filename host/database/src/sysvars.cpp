#include "sysvars.h"

#include <string>

#include "gcdb/gds.h"

namespace vl::db {

namespace {

constexpr VarScope D = VarScope::Drawing;
constexpr VarScope S = VarScope::Session;
constexpr bool RO = true;
constexpr bool RW = false;

// Metric defaults, as the host's metric template has them.
const VarDef kVars[] = {
    // name, type, scope, read-only, header, code, real/x, y, z, text, special
    {"ACADVER", RTSTR, D, RO, nullptr, 1, 0, 0, 0, "AC1024", VarSpecial::None},
    {"ANGBASE", RTREAL, D, RW, "$ANGBASE", 50, 0, 0, 0, nullptr, VarSpecial::None},
    {"ANGDIR", RTSHORT, D, RW, "$ANGDIR", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"AREA", RTREAL, S, RO, nullptr, 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"ATTMODE", RTSHORT, D, RW, "$ATTMODE", 70, 1, 0, 0, nullptr, VarSpecial::None},
    {"AUNITS", RTSHORT, D, RW, "$AUNITS", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"AUPREC", RTSHORT, D, RW, "$AUPREC", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"CECOLOR", RTSTR, D, RW, "$CECOLOR", 62, 0, 0, 0, "BYLAYER", VarSpecial::Cecolor},
    {"CELTSCALE", RTREAL, D, RW, "$CELTSCALE", 40, 1, 0, 0, nullptr, VarSpecial::None},
    {"CELTYPE", RTSTR, D, RW, "$CELTYPE", 6, 0, 0, 0, "ByLayer", VarSpecial::Celtype},
    {"CELWEIGHT", RTSHORT, D, RW, "$CELWEIGHT", 370, -1, 0, 0, nullptr, VarSpecial::None},
    {"CLAYER", RTSTR, D, RW, "$CLAYER", 8, 0, 0, 0, "0", VarSpecial::Clayer},
    {"CMDACTIVE", RTSHORT, S, RO, nullptr, 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"CMDECHO", RTSHORT, S, RW, nullptr, 70, 1, 0, 0, nullptr, VarSpecial::None},
    {"CMDNAMES", RTSTR, S, RO, nullptr, 1, 0, 0, 0, "", VarSpecial::None},
    {"CPROFILE", RTSTR, S, RO, nullptr, 1, 0, 0, 0, "<<Unnamed Profile>>", VarSpecial::None},
    {"CTAB", RTSTR, D, RO, nullptr, 1, 0, 0, 0, "Model", VarSpecial::None},
    {"CTABLESTYLE", RTSTR, D, RW, nullptr, 1, 0, 0, 0, "Standard", VarSpecial::None},
    {"DIMASZ", RTREAL, D, RW, "$DIMASZ", 40, 2.5, 0, 0, nullptr, VarSpecial::None},
    {"DIMDLE", RTREAL, D, RW, "$DIMDLE", 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"DIMDSEP", RTSHORT, D, RW, "$DIMDSEP", 70, ',', 0, 0, nullptr, VarSpecial::None},
    {"DIMEXE", RTREAL, D, RW, "$DIMEXE", 40, 1.25, 0, 0, nullptr, VarSpecial::None},
    {"DIMEXO", RTREAL, D, RW, "$DIMEXO", 40, 0.625, 0, 0, nullptr, VarSpecial::None},
    {"DIMGAP", RTREAL, D, RW, "$DIMGAP", 40, 0.625, 0, 0, nullptr, VarSpecial::None},
    {"DIMLFAC", RTREAL, D, RW, "$DIMLFAC", 40, 1, 0, 0, nullptr, VarSpecial::None},
    {"DIMSCALE", RTREAL, D, RW, "$DIMSCALE", 40, 1, 0, 0, nullptr, VarSpecial::None},
    {"DIMSE1", RTSHORT, D, RW, "$DIMSE1", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"DIMSE2", RTSHORT, D, RW, "$DIMSE2", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"DIMSTYLE", RTSTR, D, RO, "$DIMSTYLE", 2, 0, 0, 0, "Standard", VarSpecial::Dimstyle},
    {"DIMTXT", RTREAL, D, RW, "$DIMTXT", 40, 2.5, 0, 0, nullptr, VarSpecial::None},
    {"DWGCODEPAGE", RTSTR, D, RO, nullptr, 3, 0, 0, 0, "ANSI_1250", VarSpecial::None},
    {"DWGNAME", RTSTR, D, RO, nullptr, 1, 0, 0, 0, "Drawing1.dwg", VarSpecial::DwgName},
    {"DWGPREFIX", RTSTR, D, RO, nullptr, 1, 0, 0, 0, "", VarSpecial::DwgPrefix},
    {"DWGTITLED", RTSHORT, D, RO, nullptr, 70, 0, 0, 0, nullptr, VarSpecial::DwgTitled},
    {"DYNMODE", RTSHORT, S, RW, nullptr, 70, 3, 0, 0, nullptr, VarSpecial::None},
    {"EXPERT", RTSHORT, S, RW, nullptr, 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"EXTMAX", RT3DPOINT, D, RO, "$EXTMAX", 10, -1e20, -1e20, -1e20, nullptr, VarSpecial::None},
    {"EXTMIN", RT3DPOINT, D, RO, "$EXTMIN", 10, 1e20, 1e20, 1e20, nullptr, VarSpecial::None},
    {"FILEDIA", RTSHORT, S, RW, nullptr, 70, 1, 0, 0, nullptr, VarSpecial::None},
    {"FILLETRAD", RTREAL, D, RW, "$FILLETRAD", 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"FILLMODE", RTSHORT, D, RW, "$FILLMODE", 70, 1, 0, 0, nullptr, VarSpecial::None},
    {"FONT", RTSTR, S, RW, nullptr, 1, 0, 0, 0, "txt", VarSpecial::None},
    {"GRIDMODE", RTSHORT, D, RW, nullptr, 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"GRIDUNIT", RTPOINT, D, RW, nullptr, 10, 10, 10, 0, nullptr, VarSpecial::None},
    {"HANDSEED", RTSTR, D, RO, nullptr, 5, 0, 0, 0, nullptr, VarSpecial::Handseed},
    {"HPANG", RTREAL, S, RW, nullptr, 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"HPNAME", RTSTR, S, RW, nullptr, 1, 0, 0, 0, "ANSI31", VarSpecial::None},
    {"HPSCALE", RTREAL, S, RW, nullptr, 40, 1, 0, 0, nullptr, VarSpecial::None},
    {"HPSPACE", RTREAL, S, RW, nullptr, 40, 1, 0, 0, nullptr, VarSpecial::None},
    {"INSBASE", RT3DPOINT, D, RW, "$INSBASE", 10, 0, 0, 0, nullptr, VarSpecial::None},
    {"INSUNITS", RTSHORT, D, RW, "$INSUNITS", 70, 4, 0, 0, nullptr, VarSpecial::None},
    {"INSUNITSDEFSOURCE", RTSHORT, S, RW, nullptr, 70, 4, 0, 0, nullptr, VarSpecial::None},
    {"INSUNITSDEFTARGET", RTSHORT, S, RW, nullptr, 70, 4, 0, 0, nullptr, VarSpecial::None},
    {"LASTPOINT", RT3DPOINT, D, RW, nullptr, 10, 0, 0, 0, nullptr, VarSpecial::None},
    {"LIMCHECK", RTSHORT, D, RW, "$LIMCHECK", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"LIMMAX", RTPOINT, D, RW, "$LIMMAX", 10, 420, 297, 0, nullptr, VarSpecial::None},
    {"LIMMIN", RTPOINT, D, RW, "$LIMMIN", 10, 0, 0, 0, nullptr, VarSpecial::None},
    {"LINETYPESPATH", RTSTR, S, RW, nullptr, 1, 0, 0, 0, "", VarSpecial::None},
    {"LTSCALE", RTREAL, D, RW, "$LTSCALE", 40, 1, 0, 0, nullptr, VarSpecial::None},
    {"LUNITS", RTSHORT, D, RW, "$LUNITS", 70, 2, 0, 0, nullptr, VarSpecial::None},
    {"LUPREC", RTSHORT, D, RW, "$LUPREC", 70, 4, 0, 0, nullptr, VarSpecial::None},
    {"LWDISPLAY", RTSHORT, D, RW, "$LWDISPLAY", 290, 0, 0, 0, nullptr, VarSpecial::None},
    {"MEASUREMENT", RTSHORT, D, RW, "$MEASUREMENT", 70, 1, 0, 0, nullptr, VarSpecial::None},
    {"MIRRTEXT", RTSHORT, D, RW, "$MIRRTEXT", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"ORTHOMODE", RTSHORT, D, RW, "$ORTHOMODE", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"OSMODE", RTSHORT, S, RW, nullptr, 70, 4133, 0, 0, nullptr, VarSpecial::None},
    {"PDMODE", RTSHORT, D, RW, "$PDMODE", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"PDSIZE", RTREAL, D, RW, "$PDSIZE", 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"PERIMETER", RTREAL, S, RO, nullptr, 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"PICKADD", RTSHORT, S, RW, nullptr, 70, 1, 0, 0, nullptr, VarSpecial::None},
    {"PLINEWID", RTREAL, D, RW, "$PLINEWID", 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"PRINTSTYLEPATH", RTSTR, S, RW, nullptr, 1, 0, 0, 0, "", VarSpecial::None},
    {"PSLTSCALE", RTSHORT, D, RW, "$PSLTSCALE", 70, 1, 0, 0, nullptr, VarSpecial::None},
    {"PUCSORG", RT3DPOINT, D, RO, "$PUCSORG", 10, 0, 0, 0, nullptr, VarSpecial::None},
    {"PUCSXDIR", RT3DPOINT, D, RO, "$PUCSXDIR", 10, 1, 0, 0, nullptr, VarSpecial::None},
    {"PUCSYDIR", RT3DPOINT, D, RO, "$PUCSYDIR", 10, 0, 1, 0, nullptr, VarSpecial::None},
    {"SAVETIME", RTSHORT, S, RW, nullptr, 70, 10, 0, 0, nullptr, VarSpecial::None},
    {"SHORTCUTMENU", RTSHORT, S, RW, nullptr, 70, 11, 0, 0, nullptr, VarSpecial::None},
    {"SNAPMODE", RTSHORT, D, RW, nullptr, 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"SNAPUNIT", RTPOINT, D, RW, nullptr, 10, 10, 10, 0, nullptr, VarSpecial::None},
    {"TEXTSIZE", RTREAL, D, RW, "$TEXTSIZE", 40, 2.5, 0, 0, nullptr, VarSpecial::None},
    {"TEXTSTYLE", RTSTR, D, RW, "$TEXTSTYLE", 7, 0, 0, 0, "Standard", VarSpecial::Textstyle},
    {"TILEMODE", RTSHORT, D, RW, "$TILEMODE", 70, 1, 0, 0, nullptr, VarSpecial::Tilemode},
    {"UCSNAME", RTSTR, D, RO, "$UCSNAME", 2, 0, 0, 0, "", VarSpecial::None},
    {"UCSORG", RT3DPOINT, D, RO, "$UCSORG", 10, 0, 0, 0, nullptr, VarSpecial::None},
    {"UCSXDIR", RT3DPOINT, D, RO, "$UCSXDIR", 10, 1, 0, 0, nullptr, VarSpecial::None},
    {"UCSYDIR", RT3DPOINT, D, RO, "$UCSYDIR", 10, 0, 1, 0, nullptr, VarSpecial::None},
    {"USERI1", RTSHORT, D, RW, "$USERI1", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"USERI2", RTSHORT, D, RW, "$USERI2", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"USERI3", RTSHORT, D, RW, "$USERI3", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"USERI4", RTSHORT, D, RW, "$USERI4", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"USERI5", RTSHORT, D, RW, "$USERI5", 70, 0, 0, 0, nullptr, VarSpecial::None},
    {"USERR1", RTREAL, D, RW, "$USERR1", 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"USERR2", RTREAL, D, RW, "$USERR2", 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"USERR3", RTREAL, D, RW, "$USERR3", 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"USERR4", RTREAL, D, RW, "$USERR4", 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"USERR5", RTREAL, D, RW, "$USERR5", 40, 0, 0, 0, nullptr, VarSpecial::None},
    {"VIEWCTR", RT3DPOINT, D, RO, nullptr, 10, 210, 148.5, 0, nullptr, VarSpecial::None},
    {"VIEWSIZE", RTREAL, D, RO, nullptr, 40, 297, 0, 0, nullptr, VarSpecial::None},
};

constexpr int kCount = sizeof(kVars) / sizeof(kVars[0]);

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

const VarDef* findVar(std::string_view name) {
  if (!name.empty() && name[0] == '_') name.remove_prefix(1);
  // The table is sorted by name.
  int lo = 0, hi = kCount - 1;
  std::string key;
  key.reserve(name.size());
  for (char c : name) key.push_back(upper(c));
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int cmp = key.compare(kVars[mid].name);
    if (cmp == 0) return &kVars[mid];
    if (cmp < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  return nullptr;
}

int varIndex(const VarDef* def) { return static_cast<int>(def - kVars); }
int varCount() { return kCount; }
const VarDef& varAt(int index) { return kVars[index]; }

VarValue defaultValue(const VarDef& def) {
  VarValue v;
  switch (def.type) {
  case RTREAL:
    v.pt[0] = def.real;
    break;
  case RTPOINT:
  case RT3DPOINT:
    v.pt[0] = def.real;
    v.pt[1] = def.y;
    v.pt[2] = def.z;
    break;
  case RTSTR:
    v.text = def.text ? def.text : "";
    break;
  default:
    v.integer = static_cast<std::int64_t>(def.real);
    break;
  }
  return v;
}

}  // namespace vl::db
