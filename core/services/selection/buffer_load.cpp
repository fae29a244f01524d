#include "services/selection/buffer_load.h"

#include "services/builders/list_preparation.h"

#include <algorithm>

#include "gced/gced.h"
#include "resbuf/chain.h"
#include "resbuf/id_text.h"
#include "dispatch/selection/selection_wrappers.h"
#include "services/builders/builders.h"
#include "services/builders/list_records.h"
#include "services/layers/layer_map_services.h"
#include "help/html_help.h"
#include "dispatch/wrappers/database_variables.h"
#include "dispatch/wrappers/entity_classes.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/variable_wrappers.h"

using builders::entityType;
using builders::equalsNoCase;
using builders::findCode;
using builders::isType;

namespace {

BufferLinetypeScaleStep g_linetypeScale = applyLinetypeScale;
BufferKeyMappingStep g_keyMapping = applyKeyMappingToBuffer;

// The entity's list with the XData of all applications and its object-id
// groups as text; null when it cannot be read.
resbuf_16* readEntityList(const gds_name entity) {
  resbuf_16* applications = buildResbufA(1, RTSTR, "*", 0);
  if (!applications) return nullptr;
  resbuf_16* list = util_acdbEntGetX(entity, applications);
  freeResbufA(applications, false);
  if (list && !convertIdGroups(list, IdGroupsTo::Text)) {
    freeResbufA(list, true);
    return nullptr;
  }
  return list;
}

// The text of the first group 2, or "".
std::string blockNameOf(const resbuf_16* list) {
  const resbuf_16* rb = findCode(list, 2);
  return rb && rb->resval.rstring ? rb->resval.rstring : "";
}

bool isSubEntity(const resbuf_16* list) {
  return isType(list, "ATTRIB") || isType(list, "VERTEX") || isType(list, "SEQEND");
}

bool leftOut(const gds_name entity, const GcRxClass* aec, const GcRxClass* viewport,
             bool* annotativeSkipped) {
  if (aec && util_entityIsKindOf(aec, entity)) return true;
  if (util_entityIsKindOf(viewport, entity)) return true;
  if (util_is_annotative(entity)) {
    if (annotativeSkipped) *annotativeSkipped = true;
    return true;
  }
  return util_entityHasReactorOfClass(viewport, entity);
}

// The attributes, vertices and end marker that follow a main entity.
void loadSubEntities(selectionBuffer& buffer, const gds_name entity) {
  gds_name current, next;
  gds_name_set(entity, current);
  while (util_acdbEntNext(current, next) == RTNORM) {
    resbuf_16* list = readEntityList(next);
    if (!isSubEntity(list)) {
      freeResbufA(list, false);
      return;
    }
    buffer.addList(ListKind::Entity, list);
    gds_name_set(next, current);
  }
}

}  // namespace

void setBufferLoadSteps(BufferLinetypeScaleStep linetypeScale, BufferKeyMappingStep keyMapping) {
  g_linetypeScale = linetypeScale ? linetypeScale : applyLinetypeScale;
  g_keyMapping = keyMapping ? keyMapping : applyKeyMappingToBuffer;
}

void collectBlock(selectionBuffer& buffer, const char* name, std::vector<std::string>& collected) {
  if (!name) return;
  for (const std::string& known : collected)
    if (equalsNoCase(known.c_str(), name)) return;
  resbuf_16* record = util_acdbTblSearch("BLOCK", name);
  if (!record) return;
  if (!convertIdGroups(record, IdGroupsTo::Text)) {
    freeResbufA(record, true);
    return;
  }
  const resbuf_16* first = findCode(record, -2);
  gds_name current = {0, 0};
  if (first) gds_name_set(first->resval.rlname, current);
  buffer.addList(ListKind::Block, record);

  std::vector<std::string> nested;
  if (first) {
    resbuf_16* list = readEntityList(current);
    while (entityType(list) && !isType(list, "ENDBLK")) {
      if (isType(list, "INSERT")) nested.push_back(blockNameOf(list));
      gds_name next;
      bool more = util_acdbEntNext(current, next) == RTNORM;
      buffer.addList(ListKind::Block, list);
      list = nullptr;
      if (!more) break;
      gds_name_set(next, current);
      list = readEntityList(current);
    }
    freeResbufA(list, false);
  }
  if (resbuf_16* end = buildResbufA(0, 0, "ENDBLK", kBuildEndDxf)) buffer.addList(ListKind::Block, end);
  collected.emplace_back(name);
  for (const std::string& inner : nested) collectBlock(buffer, inner.c_str(), collected);
}

int loadSelectionSet(selectionBuffer& buffer, const gds_name set, bool* annotativeSkipped) {
  std::int32_t length = 0;
  if (int rc = util_acedSSLength(set, &length); rc != RTNORM) return rc;
  const GcRxClass* aec = util_aecEntityClass();
  const GcRxClass* viewport = util_viewportClass();
  std::vector<std::string> collected;
  for (std::int32_t i = 0; i < length; ++i) {
    gds_name entity;
    if (util_acedSSName(set, i, entity) != RTNORM) continue;
    if (leftOut(entity, aec, viewport, annotativeSkipped)) continue;
    resbuf_16* list = readEntityList(entity);
    if (!entityType(list) || isType(list, "VIEWPORT")) {
      freeResbufA(list, false);
      continue;
    }
    bool usesBlock = (isType(list, "INSERT") || isType(list, "DIMENSION")) && findCode(list, 2);
    std::string block = usesBlock ? blockNameOf(list) : std::string();
    buffer.addList(ListKind::Entity, list);
    loadSubEntities(buffer, entity);
    if (usesBlock) collectBlock(buffer, block.c_str(), collected);
  }
  return RTNORM;
}

void loadSelectionBuffer(const gds_name set, bool append, bool keepLayerNames) {
  selectionBuffer* buffer = append ? ensureSelectionBuffer() : replaceSelectionBuffer();
  if (!buffer) return;
  LoadLayerMap(1);
  bool annotativeSkipped = false;
  if (set) loadSelectionSet(*buffer, set, &annotativeSkipped);
  if (annotativeSkipped)
    callHtmlHelp(GetMainWindow(), nullptr, kAnnotativeHelpCommand, kAnnotativeHelpTopic);
  double celtscale = util_getCeltscale();
  if (g_linetypeScale && celtscale != 0) g_linetypeScale(*buffer, 1.0 / celtscale);
  if (!keepLayerNames && g_keyMapping) {
    const layerMap* map = drawingLayerMap() ? drawingLayerMap() : globalLayerMap();
    g_keyMapping(map);
  }
}
