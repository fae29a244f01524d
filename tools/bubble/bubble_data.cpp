#include "bubble/bubble_data.h"

#include <memory>

#include "bubble/bubble_strings.h"
#include "gcdb/gds.h"
#include "platform/profile.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

constexpr int kPathBuffer = 4096;

// A folder without its trailing separators.
CString folderOf(const char* path) {
  CString folder = path;
  folder.TrimRight("\\/");
  return folder;
}

// The file in the folder of a library type; empty (and unavailable) when
// the table does not know the type's folder.
void libraryFile(const Export2D* table, int type, const char* name, CString& path,
                 bool& unavailable) {
  if (!table->GetLibraryPath) return;
  char buffer[kPathBuffer] = {};
  if (!table->GetLibraryPath(type, buffer, kPathBuffer)) return;
  buffer[kPathBuffer - 1] = '\0';
  path = folderOf(buffer) + name;
  unavailable = false;
}

double realVariable(const Export2D* table, const char* name, double fallback) {
  const resbuf_16* value = table->GetVarRb ? table->GetVarRb(name, RTREAL) : nullptr;
  return value && value->restype == RTREAL ? value->resval.rreal : fallback;
}

constexpr const char* kSettings = "SETTINGS";

}  // namespace

bubbleData::bubbleData() {
  const Export2D* table = findExport2D();
  if (!table) return;
  if (table->GetProfilePath) {
    char buffer[kPathBuffer] = {};
    if (table->GetProfilePath(0, buffer, kPathBuffer)) {
      buffer[kPathBuffer - 1] = '\0';
      profileIni = folderOf(buffer) + "\\DAT\\vl_bubble.ini";
    }
  }
  libraryFile(table, kBubbleTemplateLibrary, "\\vl_bubble_template.ini", templateFile,
              templateReadOnly);
  libraryFile(table, kBubbleUsedLibrary, "\\vl_bubble_masks.dat", masksFile, masksReadOnly);
  libraryFile(table, kBubbleItemsLibrary, "\\vl_bubble_texts.dat", textsFile, textsReadOnly);
  libraryFile(table, kBubbleSchemaLibrary, "\\vl_bubble_schema.dat", schemaFile, schemaMissing);
  units = export2d::getDrawingUnits(table);
  scale = table->GetDrawingScale ? table->GetDrawingScale() : 0.0;
  ltScale = realVariable(table, "LTSCALE", 0.01 * units);
  celtScale = realVariable(table, "CELTSCALE", 1.0);
}

// ---- settings ----

void bubbleData::loadSettings() {
  bool haveFile = !profileIni.IsEmpty();
  if (!editing) {
    if (kind < 0 || kind > 4) kind = 3;
    templateSection = maskSection = kBubbleKindSections[kind];
    // The file keeps the angles relative to the user coordinate system.
    if (haveFile && current.readIni(profileIni, templateSection)) current.toWcs();
    if (haveFile) content.readIni(profileIni, maskSection);
    content.names.RemoveAll();
    content.values.RemoveAll();
  }
  auto readInt = [&](const char* key, int fallback) -> unsigned {
    return haveFile ? GetPrivateProfileIntA(kSettings, key, fallback, profileIni)
                    : unsigned(fallback);
  };
  unsigned mode = readInt("LISTVIEW_MODE", 1);
  listViewMode = mode > 2 ? 1 : int(mode);
  showPreview = readInt("SHOW_PREVIEW", 1) != 0;
  showDesc = readInt("SHOW_DESC", 1) != 0;
  enableFilter = readInt("ENABLE_FILTER", 0) != 0;
  enableFilterColumns = readInt("ENABLE_FILTER_COLUMNS", 1) != 0;
  managerUpdateDeleteData = readInt("MANAGER_UPDATE_DELETE_DATA", 1) != 0;
}

void bubbleData::saveSettings() {
  if (profileIni.IsEmpty()) return;
  if (!editing && templateSection) {
    bubbleTemplate stored = current;
    stored.toUcs();
    stored.writeIni(profileIni, templateSection);
    content.writeIni(profileIni, maskSection);
  }
  CString mode;
  mode.Format("%u", unsigned(listViewMode));
  WritePrivateProfileStringA(kSettings, "LISTVIEW_MODE", mode, profileIni);
  auto writeFlag = [&](const char* key, bool value) {
    WritePrivateProfileStringA(kSettings, key, value ? "1" : "0", profileIni);
  };
  writeFlag("SHOW_PREVIEW", showPreview);
  writeFlag("SHOW_DESC", showDesc);
  writeFlag("ENABLE_FILTER", enableFilter);
  writeFlag("ENABLE_FILTER_COLUMNS", enableFilterColumns);
  writeFlag("MANAGER_UPDATE_DELETE_DATA", managerUpdateDeleteData);
}

// ---- templates ----

bubbleTemplate* bubbleData::libTemplatesFind(const char* name) const {
  for (INT_PTR i = 0; i < templates.GetSize(); ++i)
    if (templates[i]->name.CompareNoCase(name) == 0) return templates[i];
  return nullptr;
}

bubbleTemplate* bubbleData::libTemplatesGet(const char* name) {
  CString wanted = name;
  bubbleTemplate* found = libTemplatesFind(wanted);
  if (!found || found->deleted) return nullptr;
  if (!found->modified && !templateFile.IsEmpty()) {
    found->readIni(templateFile, found->name);
    found->name = wanted;
  }
  return found;
}

bubbleTemplate* bubbleData::libTemplatesDelete(const char* name) {
  bubbleTemplate* found = libTemplatesFind(name);
  if (found) found->deleted = true;
  return found;
}

void bubbleData::libTemplatesAdd(const char* name, const bubbleTemplate& values) {
  CString wanted = name;
  auto copy = std::make_unique<bubbleTemplate>(values);
  if (bubbleTemplate* existing = libTemplatesFind(wanted)) {
    // A template not read yet holds only defaults: it takes its values
    // from its section first, or they would be lost under the new name.
    CString oldName = existing->name;
    if (!existing->modified && !templateFile.IsEmpty())
      existing->readIni(templateFile, oldName);
    existing->name = oldName + bubbleStrings::load(bubbleStrings::kRenamedTemplate);
    existing->modified = true;
  }
  copy->name = wanted;
  copy->modified = true;
  copy->deleted = false;
  templates.Add(std::move(copy));
}

void bubbleData::libTemplatesSet(const char* name, const bubbleTemplate& values) {
  CString wanted = name;
  bubbleTemplate* target = libTemplatesFind(wanted);
  if (target) {
    *target = values;
  } else {
    target = templates[templates.Add(std::make_unique<bubbleTemplate>(values))];
  }
  target->name = wanted;
  target->modified = true;
  target->deleted = false;
}

void bubbleData::libTemplatesGetNames(CStringArray& names) const {
  for (INT_PTR i = 0; i < templates.GetSize(); ++i)
    if (!templates[i]->deleted) names.Add(templates[i]->name);
}

void bubbleData::libTemplatesLoadAll() {
  if (templateFile.IsEmpty()) return;
  // A changed template keeps its changes.
  for (INT_PTR i = 0; i < templates.GetSize(); ++i)
    if (!templates[i]->modified) templates[i]->readIni(templateFile, CString(templates[i]->name));
}

void bubbleData::libTemplatesMerge(const bubbleData& other) {
  for (INT_PTR i = 0; i < other.templates.GetSize(); ++i)
    if (!other.templates[i]->deleted) libTemplatesAdd(other.templates[i]->name, *other.templates[i]);
}

// ---- opening data ----

namespace {

// A column name without a trailing bracketed part: "Name (door)" -> "Name".
CString withoutBracket(const CString& name) {
  int open = name.Find('(');
  int close = name.Find(')');
  if (open < 0 || close < open || close != name.GetLength() - 1) return name;
  CString cut = name.Left(open);
  cut.TrimRight(" \t");
  return cut;
}

}  // namespace

void bubbleData::applyHoleData(bubbleMaskData& out) const {
  out.padValues();
  if (!holeSize.IsEmpty()) {
    CString column = bubbleStrings::load(bubbleStrings::kOpeningSize);
    bool set = false;
    for (INT_PTR i = 0; i < out.names.GetSize() && !set; ++i) {
      if (out.names[i].CompareNoCase(column) == 0) {
        out.values[i] = holeSize;
        set = true;
      }
    }
    if (!set) {
      out.names.InsertAt(0, column);
      out.values.InsertAt(0, holeSize);
    }
  }
  if (!holeName.IsEmpty()) {
    CString column = bubbleStrings::load(bubbleStrings::kOpeningName);
    CString upper = holeName;
    upper.MakeUpper();
    bool set = false;
    for (INT_PTR i = 0; i < out.names.GetSize() && !set; ++i) {
      if (withoutBracket(out.names[i]).CompareNoCase(column) == 0) {
        out.values[i] = upper;
        set = true;
      }
    }
    if (!set) {
      out.names.InsertAt(0, column);
      out.values.InsertAt(0, upper);
    }
  }
  if (!holeSchemaId.IsEmpty()) {
    out.schemaId = holeSchemaId;
    out.enableSchema = true;
    out.schemaScale = false;
  }
}
