// The block-definition entries: part 0 the BLOCK header, part 1 (and 3
// where allowed) one entity list of the block, part 2 the ENDBLK; the name
// given with part 0 is remembered per entry and handed back by part 2.
#include <cstdint>

#include "gcdb/GcDbSymbolTables.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "services/builders/builder_state.h"
#include "services/builders/list_records.h"
#include "services/builders/text_path.h"
#include "services/layers/layer_map_services.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/variable_wrappers.h"

using builders::state;

namespace {

enum class NameForm { Narrow, Wide };

// Where one entry puts its lists.
struct blockTarget {
  std::string& rememberedName;
  // Queues into a builder, or adds copies to the selection buffer.
  std::unique_ptr<dxfBuilder>* builder;
  bool partThreeAllowed;
  NameForm form;
};

resbuf_16* blockHeader(const char* name, int flags, double x, double y, double z) {
  const double base[3] = {x, y, z};
  return buildResbufA(0, 0, "BLOCK", 2, name, 70, flags, 10, base, kBuildEndDxf);
}

resbuf_16* blockEnd() { return buildResbufA(0, 0, "ENDBLK", kBuildEndDxf); }

// Queues or adds a list of our own making, which is released here.
void addOwnList(const blockTarget& target, resbuf_16* list) {
  if (!list) return;
  if (target.builder) {
    builders::builderIn(*target.builder).queue(list, ListKind::Block, false);
    freeResbufA(list, false);
  } else if (selectionBuffer* buffer = currentSelectionBuffer()) {
    buffer->addList(ListKind::Block, list);
  } else {
    freeResbufA(list, false);
  }
}

// The caller's entity list (narrow, or wide for NameForm::Wide).
void addCallerList(const blockTarget& target, const void* list) {
  if (!list) return;
  resbuf_16* narrow = nullptr;
  const resbuf_16* source = static_cast<const resbuf_16*>(list);
  if (target.form == NameForm::Wide) {
    narrow = rbHostToNarrow(static_cast<const gds_resbuf*>(list));
    if (!narrow) return;
    if (!convertIdGroups(narrow, IdGroupsTo::Text)) {
      freeResbufA(narrow, true);
      return;
    }
    source = narrow;
  }
  if (target.builder) {
    builders::builderIn(*target.builder).queue(source, ListKind::Block, true);
  } else if (selectionBuffer* buffer = currentSelectionBuffer()) {
    if (resbuf_16* copy = copyResbufA(source, false, false)) buffer->addList(ListKind::Block, copy);
  }
  freeResbufA(narrow, false);
}

void rememberName(const blockTarget& target, const void* name) {
  if (target.form == NameForm::Wide) {
    char* narrow = wideToNarrowDup(static_cast<const WCHAR*>(name));
    target.rememberedName = narrow ? narrow : "";
    std::free(narrow);
  } else {
    target.rememberedName = name ? static_cast<const char*>(name) : "";
  }
}

void handBackName(const blockTarget& target, void* buffer) {
  if (!buffer) return;
  if (target.form == NameForm::Wide) {
    WCHAR* wide = narrowToWideDup(target.rememberedName.c_str(), false);
    WCHAR* out = static_cast<WCHAR*>(buffer);
    int n = 0;
    for (; wide && wide[n] && n < kBlockNameBufferSize - 1; ++n) out[n] = wide[n];
    out[n] = 0;
    std::free(wide);
  } else {
    builders::copyBounded(static_cast<char*>(buffer), kBlockNameBufferSize,
                          target.rememberedName.c_str());
  }
}

int blockPart(const blockTarget& target, int part, void* nameOrList, int flags, double x, double y,
              double z) {
  if (part == 3 && target.partThreeAllowed) part = 1;
  switch (part) {
    case 0:
      rememberName(target, nameOrList);
      addOwnList(target, blockHeader(target.rememberedName.c_str(), flags, x, y, z));
      return RTNORM;
    case 1:
      addCallerList(target, nameOrList);
      return RTNORM;
    case 2:
      handBackName(target, nameOrList);
      addOwnList(target, blockEnd());
      return RTNORM;
    default:
      return RTERROR;
  }
}

int flagsOf(void* flagsOrText) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(flagsOrText));
}

// CreateBlockDef part 2: the block made at once, its (new) name and its
// entity-name text handed back.
void createBlockDefinition(char* name, char* text) {
  builders::copyBounded(name, kBlockNameBufferSize, state().createdBlockName.c_str());
  dxfBuilder& builder = builders::builderIn(state().blockDefinition);
  if (resbuf_16* end = blockEnd()) {
    builder.queue(end, ListKind::Block, false);
    freeResbufA(end, false);
  }
  lockDocument(true);
  LoadLayerMap(1);
  if (state().prepare) state().prepare(builder);
  blockRenameList renames;
  makeEntities(builder, &renames);
  state().blockDefinition.reset();
  if (!renames.empty()) builders::copyBounded(name, kBlockNameBufferSize, renames.front().newName);
  if (text) {
    text[0] = 0;
    GcDbBlockTable* table = nullptr;
    util_getBlockTable(table);
    gds_name found;
    if (table && name && util_blockTableGetAt(name, table, found) == 0) {
      char entityText[kEntityNameTextSize];
      formatEntityNameText(found, entityText);
      builders::copyBounded(text, kBlockTextBufferSize, entityText);
    }
    if (table) table->close();
  }
  lockDocument(false);
}

}  // namespace

int alt_blkmake(int part, void* nameOrList, int flags, double x, double y, double z) {
  blockTarget target{state().textBlockName, &state().text, false, NameForm::Narrow};
  return blockPart(target, part, nameOrList, flags, x, y, z);
}

int alt_blkmake_bin(int part, void* nameOrList, int flags, double x, double y, double z) {
  blockTarget target{state().binaryBlockName, &state().binary, true, NameForm::Narrow};
  return blockPart(target, part, nameOrList, flags, x, y, z);
}

int alt_blkmakeW(int part, void* nameOrList, int flags, double x, double y, double z) {
  blockTarget target{state().wideBlockName, &state().binary, true, NameForm::Wide};
  return blockPart(target, part, nameOrList, flags, x, y, z);
}

int BufferBlock(int part, void* nameOrList, int flags, double x, double y, double z) {
  if (part < 0 || part > 3) return RTERROR;
  if (!currentSelectionBuffer()) return RTREJ;
  blockTarget target{state().bufferBlockName, nullptr, true, NameForm::Narrow};
  return blockPart(target, part, nameOrList, flags, x, y, z);
}

int CreateBlockDef(int part, void* nameOrList, void* flagsOrText, double x, double y, double z) {
  blockTarget target{state().createdBlockName, &state().blockDefinition, false, NameForm::Narrow};
  switch (part) {
    case 0:
    case 1:
      return blockPart(target, part, nameOrList, flagsOf(flagsOrText), x, y, z);
    case 2:
      createBlockDefinition(static_cast<char*>(nameOrList), static_cast<char*>(flagsOrText));
      return RTNORM;
    case 3:
      state().blockDefinition.reset();
      return RTNORM;
    default:
      return RTERROR;
  }
}
