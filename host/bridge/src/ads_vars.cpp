// System variables, host environment values, coordinate conversion and the
// input text.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "database_impl.h"
#include "gcdb/GcDbDatabaseReactor.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/HostSession.h"
#include "gcdb/gcads.h"
#include "rb_util.h"
#include "sysvars.h"
#include "text_util.h"

using namespace vl::db;

namespace {

std::u16string& inputText() {
  static std::u16string* text = new std::u16string;
  return *text;
}

struct EnvValue {
  std::u16string name;
  std::u16string value;
};

std::map<std::string, EnvValue>& environment() {
  static std::map<std::string, EnvValue>* env = new std::map<std::string, EnvValue>;
  return *env;
}

std::string_view recordName(const Stub* s) {
  auto* rec = s && s->object ? GcDbSymbolTableRecord::cast(s->object) : nullptr;
  return rec ? rec->nameUtf8() : std::string_view();
}

VarValue* storage(const VarDef* def, DatabaseImpl* db) {
  if (def->scope == VarScope::Session) return &sessionVar(varIndex(def));
  return db ? &db->vars[varIndex(def)] : nullptr;
}

std::string fileNamePart(const std::u16string& path) {
  std::size_t cut = path.find_last_of(u"\\/");
  return toUtf8(cut == std::u16string::npos ? path : path.substr(cut + 1));
}

std::string folderPart(const std::u16string& path) {
  std::size_t cut = path.find_last_of(u"\\/");
  if (cut == std::u16string::npos) return {};
  std::string folder = toUtf8(path.substr(0, cut + 1));
  for (char& c : folder)
    if (c == '/') c = '\\';
  return folder;
}

// The text value of a special variable.
std::string specialText(const VarDef* def, DatabaseImpl* db) {
  switch (def->special) {
  case VarSpecial::Clayer: {
    std::string_view n = recordName(db->clayer ? db->clayer : db->layerZero);
    return n.empty() ? "0" : std::string(n);
  }
  case VarSpecial::Cecolor:
    if (db->cecolor == 256) return "BYLAYER";
    if (db->cecolor == 0) return "BYBLOCK";
    return std::to_string(db->cecolor);
  case VarSpecial::Celtype:
    return db->celtype ? std::string(recordName(db->celtype)) : std::string("ByLayer");
  case VarSpecial::Textstyle:
    return db->textstyle ? std::string(recordName(db->textstyle)) : std::string("Standard");
  case VarSpecial::Dimstyle:
    return db->dimstyle ? std::string(recordName(db->dimstyle)) : std::string("Standard");
  case VarSpecial::DwgName:
    return db->fileName.empty() ? std::string(def->text) : fileNamePart(db->fileName);
  case VarSpecial::DwgPrefix:
    return folderPart(db->fileName);
  case VarSpecial::Handseed: {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(db->handseed));
    return buf;
  }
  default:
    return {};
  }
}

bool isInteger(short type) { return type == RTSHORT || type == RTLONG; }

// The colour index of a CECOLOR text, or -1.
int colorOfText(std::string_view text) {
  static const char* names[] = {"RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA", "WHITE"};
  if (sameName(text, "BYLAYER")) return 256;
  if (sameName(text, "BYBLOCK")) return 0;
  for (int i = 0; i < 7; ++i)
    if (sameName(text, names[i])) return i + 1;
  int v = -1;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || v < 1 || v > 255) return -1;
  return v;
}

// Stores a value into a variable of the table, with the type checks of
// setvar; specials go to the database's current values.
int storeValue(const VarDef* def, DatabaseImpl* db, const gds_resbuf* value) {
  short t = value->restype;
  if (def->scope == VarScope::Drawing && !db) return RTERROR;
  switch (def->special) {
  case VarSpecial::Clayer: {
    if (t != RTSTR) return RTERROR;
    Stub* layer = db->findRecord(db->layerTable, toUtf8(value->resval.rstring));
    if (!layer || GcDbLayerTableRecord::cast(layer->object)->isFrozen()) return RTERROR;
    db->clayer = layer;
    return RTNORM;
  }
  case VarSpecial::Cecolor: {
    int c = t == RTSTR ? colorOfText(toUtf8(value->resval.rstring))
            : t == RTSHORT ? value->resval.rint : -1;
    if (c < 0 || c > 256) return RTERROR;
    db->cecolor = c;
    return RTNORM;
  }
  case VarSpecial::Celtype: {
    if (t != RTSTR) return RTERROR;
    std::string name = toUtf8(value->resval.rstring);
    if (sameName(name, "BYLAYER")) {
      db->celtype = nullptr;
      return RTNORM;
    }
    Stub* lt = db->findRecord(db->linetypeTable, name);
    if (!lt) return RTERROR;
    db->celtype = lt;
    return RTNORM;
  }
  case VarSpecial::Textstyle: {
    if (t != RTSTR) return RTERROR;
    Stub* st = db->findRecord(db->textStyleTable, toUtf8(value->resval.rstring));
    if (!st) return RTERROR;
    db->textstyle = st;
    return RTNORM;
  }
  default:
    break;
  }
  VarValue* v = storage(def, db);
  if (!v) return RTERROR;
  switch (def->type) {
  case RTREAL:
    if (t == RTREAL || t == RTANG) v->pt[0] = value->resval.rreal;
    else if (t == RTSHORT) v->pt[0] = value->resval.rint;
    else if (t == RTLONG) v->pt[0] = value->resval.rlong;
    else return RTERROR;
    return RTNORM;
  case RTSHORT:
  case RTLONG: {
    if (!isInteger(t)) return RTERROR;
    std::int64_t n = t == RTSHORT ? value->resval.rint : value->resval.rlong;
    if (def->type == RTSHORT && (n < -32768 || n > 32767)) return RTERROR;
    if (def->special == VarSpecial::Tilemode && n != 0 && n != 1) return RTERROR;
    v->integer = n;
    return RTNORM;
  }
  case RTSTR:
    if (t != RTSTR) return RTERROR;
    v->text = toUtf8(value->resval.rstring);
    return RTNORM;
  case RTPOINT:
  case RT3DPOINT:
    if (t != RTPOINT && t != RT3DPOINT) return RTERROR;
    v->pt[0] = value->resval.rpoint[0];
    v->pt[1] = value->resval.rpoint[1];
    v->pt[2] = def->type == RTPOINT ? 0.0 : value->resval.rpoint[2];
    return RTNORM;
  default:
    return RTERROR;
  }
}

bool positiveOnly(const VarDef* def) {
  std::string_view n = def->name;
  return n == "LTSCALE" || n == "CELTSCALE" || n == "TEXTSIZE";
}

}  // namespace

int gcedGetVar(const GcChar* name, gds_resbuf* result) {
  if (!name || !result) return RTERROR;
  const VarDef* def = findVar(toUtf8(name));
  if (!def) return RTERROR;
  DatabaseImpl* db = implOf(nullptr);
  if (def->scope == VarScope::Drawing && !db) return RTERROR;
  result->restype = def->type;
  std::memset(&result->resval, 0, sizeof result->resval);
  if (def->special == VarSpecial::DwgTitled) {
    result->resval.rint = db->fileName.empty() ? 0 : 1;
    return RTNORM;
  }
  if (def->special != VarSpecial::None && def->special != VarSpecial::Tilemode) {
    result->resval.rstring = newWide(specialText(def, db));
    return RTNORM;
  }
  const VarValue* v = storage(def, db);
  switch (def->type) {
  case RTREAL:
    result->resval.rreal = v->pt[0];
    break;
  case RTSHORT:
    result->resval.rint = static_cast<short>(v->integer);
    break;
  case RTLONG:
    result->resval.rlong = static_cast<std::int32_t>(v->integer);
    break;
  case RTSTR:
    result->resval.rstring = newWide(v->text);
    break;
  default:
    std::memcpy(result->resval.rpoint, v->pt, sizeof v->pt);
    break;
  }
  return RTNORM;
}

int gcedSetVar(const GcChar* name, const gds_resbuf* value) {
  if (!name || !value) return RTERROR;
  const VarDef* def = findVar(toUtf8(name));
  if (!def || def->readOnly) return RTERROR;
  if (positiveOnly(def)) {
    double v = value->restype == RTREAL ? value->resval.rreal
               : value->restype == RTSHORT ? value->resval.rint
               : value->restype == RTLONG ? value->resval.rlong : 0;
    if (!(v > 0)) return RTERROR;
  }
  DatabaseImpl* db = implOf(nullptr);
  if (def->scope != VarScope::Drawing || !db) return storeValue(def, db, value);
  // Drawing variables are the database's header: its reactors hear of them.
  std::vector<GcDbDatabaseReactor*> reactors(db->reactors);
  for (GcDbDatabaseReactor* r : reactors) r->headerSysVarWillChange(db->self, name);
  int rc = storeValue(def, db, value);
  for (GcDbDatabaseReactor* r : reactors) r->headerSysVarChanged(db->self, name, rc == RTNORM);
  return rc;
}

namespace vl::host {

void setInputText(std::u16string_view text) { inputText() = text; }

bool setHostVariable(const GcChar* name, const gds_resbuf& value) {
  const VarDef* def = findVar(toUtf8(name));
  if (!def) return false;
  return storeValue(def, implOf(nullptr), &value) == RTNORM;
}

void clearEnvironment() { environment().clear(); }

}  // namespace vl::host

int gcedGetEnv(const GcChar* name, GcChar* value, std::size_t size) {
  if (!name || !value || size == 0) return RTERROR;
  auto it = environment().find(foldName(toUtf8(name)));
  if (it == environment().end()) {
    value[0] = 0;
    return RTERROR;
  }
  const std::u16string& v = it->second.value;
  if (v.size() + 1 > size) {
    value[0] = 0;
    return RTERROR;
  }
  std::memcpy(value, v.c_str(), (v.size() + 1) * sizeof(GcChar));
  return RTNORM;
}

int gcedSetEnv(const GcChar* name, const GcChar* value) {
  if (!name || !name[0]) return RTERROR;
  environment()[foldName(toUtf8(name))] = {name, value ? value : u""};
  return RTNORM;
}

namespace {

struct Ucs {
  double o[3], x[3], y[3], z[3];
};

Ucs currentUcs() {
  Ucs u{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  DatabaseImpl* db = implOf(nullptr);
  if (!db) return u;
  bool paper = db->var("TILEMODE").integer == 0;
  const double* o = db->var(paper ? "PUCSORG" : "UCSORG").pt;
  const double* x = db->var(paper ? "PUCSXDIR" : "UCSXDIR").pt;
  const double* y = db->var(paper ? "PUCSYDIR" : "UCSYDIR").pt;
  for (int i = 0; i < 3; ++i) {
    u.o[i] = o[i];
    u.x[i] = x[i];
    u.y[i] = y[i];
  }
  u.z[0] = x[1] * y[2] - x[2] * y[1];
  u.z[1] = x[2] * y[0] - x[0] * y[2];
  u.z[2] = x[0] * y[1] - x[1] * y[0];
  return u;
}

}  // namespace

int gcdbUcs2Wcs(const gds_point from, gds_point to, int displacement) {
  if (!from || !to) return RTERROR;
  Ucs u = currentUcs();
  double p[3] = {from[0], from[1], from[2]};
  for (int i = 0; i < 3; ++i)
    to[i] = (displacement ? 0.0 : u.o[i]) + p[0] * u.x[i] + p[1] * u.y[i] + p[2] * u.z[i];
  return RTNORM;
}

int gcdbWcs2Ucs(const gds_point from, gds_point to, int displacement) {
  if (!from || !to) return RTERROR;
  Ucs u = currentUcs();
  double d[3];
  for (int i = 0; i < 3; ++i) d[i] = from[i] - (displacement ? 0.0 : u.o[i]);
  double r[3] = {d[0] * u.x[0] + d[1] * u.x[1] + d[2] * u.x[2],
                 d[0] * u.y[0] + d[1] * u.y[1] + d[2] * u.y[2],
                 d[0] * u.z[0] + d[1] * u.z[1] + d[2] * u.z[2]};
  to[0] = r[0];
  to[1] = r[1];
  to[2] = r[2];
  return RTNORM;
}

int gcedGetInput(GcChar* text) {
  if (!text) return RTERROR;
  const std::u16string& t = inputText();
  std::size_t n = std::min<std::size_t>(t.size(), kInputTextUnits - 1);
  std::memcpy(text, t.c_str(), n * sizeof(GcChar));
  text[n] = 0;
  return RTNORM;
}
