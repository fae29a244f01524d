#include "services/textstyles/text_styles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "dispatch/config/config_access.h"
#include "text/text_conversion.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "table/export2d.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

struct styleFonts {
  std::string name;
  std::string font;
  std::string bigFont;
};

struct fontListCache {
  std::vector<styleFonts> styles;
  std::vector<char*> names;  // into styles, ending in null
};

fontListCache*& cache() {
  static fontListCache* current = nullptr;
  return current;
}

std::string& chosenStyle() {
  static std::string name;
  return name;
}


std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool sameNoCase(const std::string& a, const char* b) {
  return lower(a) == lower(std::string(b));
}

// A file name of the style: "" when it cannot be had.
template <class Getter>
std::string fileNameOf(const GcDbTextStyleTableRecord* record, Getter getter) {
  GcChar* name = nullptr;
  if ((record->*getter)(name) != Gcad::eOk || !name) return std::string();
  std::string result = narrowText(name);
  std::free(name);
  return result;
}

std::vector<styleFonts> readStyles(bool& opened) {
  std::vector<styleFonts> styles;
  opened = false;
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  GcDbTextStyleTable* table = nullptr;
  if (!db || db->getTextStyleTable(table, GcDb::kForRead) != Gcad::eOk) return styles;
  opened = true;
  GcDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) == Gcad::eOk) {
    for (; !it->done(); it->step()) {
      GcDbSymbolTableRecord* record = nullptr;
      if (it->getRecord(record, GcDb::kForRead) != Gcad::eOk) continue;
      auto* style = GcDbTextStyleTableRecord::cast(record);
      const GcChar* name = record->getName();
      if (style && !record->isDependent() && name && name[0]) {
        styles.push_back({narrowText(name),
                          fileNameOf(style, &GcDbTextStyleTableRecord::fileName),
                          fileNameOf(style, &GcDbTextStyleTableRecord::bigFontFileName)});
      }
      record->close();
    }
    delete it;
  }
  table->close();
  return styles;
}

const char* const kPlain[2] = {"2", "3"};
const char* const kBar[2] = {"|[2|]", "|[3|]"};
const char* const kCharacter[2] = {"\\U+00B2", "\\U+00B3"};
const char* const kShxFonts[2] = {
    "simplex.shx romans.shx isocp.shx isocp2.shx isocp3.shx isoct.shx isoct2.shx isoct3.shx "
    "isocpeur.shx ic-complex.shx ic-isocp.shx ic-italic.shx ic-italicc.shx ic-italict.shx "
    "ic-romanc.shx ic-romand.shx ic-romans.shx ic-romant.shx ic-simplex.shx",
    "romans.shx isocp.shx isocp2.shx isocp3.shx isoct.shx isoct2.shx isoct3.shx isocpeur.shx "
    "ic-complex.shx ic-isocp.shx ic-italic.shx ic-italicc.shx ic-italict.shx ic-romanc.shx "
    "ic-romand.shx ic-romans.shx ic-romant.shx ic-simplex.shx"};

std::string baseName(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

hostVersionSource& versionSource() {
  static hostVersionSource source = nullptr;
  return source;
}

// The current text style of the working drawing (null id when none).
GcDbObjectId currentTextStyle() {
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  return db ? db->textstyle() : GcDbObjectId();
}

}  // namespace

char** GetTextStyles(int* count) {
  HostCallGuard guard;
  bool opened = false;
  std::vector<styleFonts> styles = readStyles(opened);
  freeFontListCache();
  auto* fresh = new fontListCache;
  fresh->styles = std::move(styles);
  for (styleFonts& style : fresh->styles) fresh->names.push_back(style.name.data());
  fresh->names.push_back(nullptr);
  cache() = fresh;
  if (count) *count = int(fresh->styles.size());
  return fresh->names.data();
}

const char* GetSuperscriptText(const char* styleName, unsigned which) {
  HostCallGuard guard;
  if (which > 1) return "";
  const styleFonts* style = nullptr;
  if (cache() && styleName) {
    for (const styleFonts& s : cache()->styles)
      if (sameNoCase(s.name, styleName)) {
        style = &s;
        break;
      }
  }
  if (!style) return kPlain[which];
  std::string base = lower(baseName(style->font));
  bool cad13 = sameNoCase(style->bigFont, "cad13.shx");
  int version = versionSource() ? versionSource()() : getAcadVersion();
  if (version < 2005) return cad13 ? kBar[which] : kPlain[which];
  if (contains(base, ".ttf") || (!base.empty() && !contains(base, ".shx"))) return kCharacter[which];
  if (!base.empty() && contains(kShxFonts[which], base.c_str())) {
    if (version >= 2007 || style->bigFont.empty()) return kCharacter[which];
    return cad13 ? kBar[which] : kCharacter[which];
  }
  return cad13 ? kBar[which] : kPlain[which];
}

const char* ChooseTextStyle() {
  HostCallGuard guard;
  GcDbObjectId noted = currentTextStyle();
  gcedInitDialog(1);
  util_acedCommand(5005, "_FONT", 0);
  GcDbObjectId chosen = currentTextStyle();
  if (!noted.isNull() && noted != chosen) {
    if (GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase()) db->setTextstyle(noted);
  }
  std::string name;
  GcDbObject* object = nullptr;
  if (!chosen.isNull() && gcdbOpenObject(object, chosen, GcDb::kForRead) == Gcad::eOk) {
    if (auto* record = GcDbTextStyleTableRecord::cast(object)) name = narrowText(record->getName());
    object->close();
  }
  chosenStyle() = name;
  return chosenStyle().c_str();
}

void freeFontListCache() {
  delete cache();
  cache() = nullptr;
}

void setTextStyleVersionSource(hostVersionSource source) { versionSource() = source; }

void fillTextStyleSlots(Export2D& t) {
  t.GetTextStyles = GetTextStyles;
  t.ChooseTextStyle = ChooseTextStyle;
  t.GetSuperscriptText = GetSuperscriptText;
}
