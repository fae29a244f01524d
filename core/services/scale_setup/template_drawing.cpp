#include <cstdlib>
#include <memory>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbObject.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcge/GcGeMatrix3d.h"
#include "services/scale_setup/scale_setup.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

struct closeRecord {
  void operator()(GcDbObject* object) const {
    if (object) object->close();
  }
};
using openStyle = std::unique_ptr<GcDbTextStyleTableRecord, closeRecord>;

openStyle openStandardStyle(GcDbDatabase* database, GcDb::OpenMode mode) {
  GcDbObjectId id = findStandardTextStyle(database);
  if (id.isNull()) return nullptr;
  GcDbTextStyleTableRecord* style = nullptr;
  if (gcdbOpenObject(style, id, mode) != Gcad::eOk) return nullptr;
  return openStyle(style);
}

// The template's "Standard" onto the working drawing's: the fonts and the
// font description only where the template gives them, then the sizes,
// flags and angle.
void copyStandardStyle(GcDbDatabase* from, GcDbDatabase* to) {
  openStyle source = openStandardStyle(from, GcDb::kForRead);
  if (!source) return;
  openStyle target = openStandardStyle(to, GcDb::kForWrite);
  if (!target) return;
  GcChar* text = nullptr;
  if (source->fileName(text) == Gcad::eOk && text && *text) target->setFileName(text);
  std::free(text);
  text = nullptr;
  if (source->bigFontFileName(text) == Gcad::eOk && text && *text) target->setBigFontFileName(text);
  std::free(text);
  GcChar* typeface = nullptr;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  if (source->font(typeface, bold, italic, charset, pitchAndFamily) == Gcad::eOk && typeface &&
      *typeface)
    target->setFont(typeface, bold, italic, charset, pitchAndFamily);
  std::free(typeface);
  target->setXScale(source->xScale());
  target->setTextSize(source->textSize());
  target->setFlagBits(source->flagBits());
  target->setObliquingAngle(source->obliquingAngle());
}

}  // namespace

GcDbObjectId findStandardTextStyle(GcDbDatabase* database) {
  GcDbTextStyleTable* table = nullptr;
  if (!database || database->getTextStyleTable(table, GcDb::kForRead) != Gcad::eOk || !table)
    return GcDbObjectId();
  GcDbObjectId id;
  if (table->getAt(u"Standard", id) != Gcad::eOk) id = GcDbObjectId();
  table->close();
  return id;
}

bool insertTemplateDrawing(const char16_t* path) {
  HostCallGuard guard;
  GcDbDatabase* working = util_workingDatabase();
  if (!working || !path) return false;
  auto templateDrawing = std::make_unique<GcDbDatabase>(false, true);
  if (templateDrawing->readDwgFile(path, _SH_DENYWR) != Gcad::eOk) return false;
  if (working->insert(GcGeMatrix3d::kIdentity, templateDrawing.get(), true) != Gcad::eOk)
    return false;
  copyStandardStyle(templateDrawing.get(), working);
  return true;
}
