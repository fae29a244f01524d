#include "drafting/general/layer_isolation.h"

#include <cstring>

#include "app/layer_key_mapping_scope.h"
#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "gcdb/gds.h"
#include "resbuf/resbuf16.h"
#include "table/export_cast.h"
#include "table/result_codes.h"

namespace {

constexpr UINT kSelectPrompt = 630;
constexpr std::size_t kCommandLimit = 100;

using StateProc = int (*)();

// The isolation-state exports of vlcore, bound afresh on every run; an
// entry that cannot be bound does nothing.
struct isolationState {
  StateProc save = nullptr;
  StateProc restore = nullptr;
  StateProc remove = nullptr;

  isolationState() {
    if (HMODULE core = GetModuleHandleA("vlcore.irx")) {
      save = vl::exportAs<StateProc>(GetProcAddress(core, "VLE_ISOLATESTATE_SAVE"));
      restore = vl::exportAs<StateProc>(GetProcAddress(core, "VLE_ISOLATESTATE_RESTORE"));
      remove = vl::exportAs<StateProc>(GetProcAddress(core, "VLE_ISOLATESTATE_DELETE"));
    }
  }
};

struct option {
  const char* name;
  bool selected;           // acts on the selected layers (else on all others)
  const char* single;      // run once before the list, model space
  const char* singlePaper; // the same in paper space (null: as in model space)
  const char* prefix;
  const char* prefixPaper;
  const char* suffix;
  const char* suffixPaper;
};

constexpr option kOptions[] = {
    {"SEL_OFF", true, nullptr, nullptr, "_.-LAYER\n_OFF\n", nullptr, "\n\n", nullptr},
    {"SEL_LOCK", true, nullptr, nullptr, "_.-LAYER\n_LOCK\n", nullptr, "\n\n", nullptr},
    {"SEL_FREEZE", true, nullptr, nullptr, "_.-LAYER\n_FREEZE\n", "_.VPLAYER\n_FREEZE\n", "\n\n",
     "\n_CURRENT\n\n"},
    {"SEL_UNLOCK", true, nullptr, nullptr, "_.-LAYER\n_UNLOCK\n", nullptr, "\n\n", nullptr},
    {"OTHER_OFF", false, "_.-LAYER\n_OFF\n*\n_Y\n\n", nullptr, "_.-LAYER\n_ON\n", nullptr, "\n\n",
     nullptr},
    {"OTHER_LOCK", false, "_.-LAYER\n_LOCK\n*\n\n", nullptr, "_.-LAYER\n_UNLOCK\n", nullptr,
     "\n\n", nullptr},
    {"OTHER_FREEZE", false, "_.-LAYER\n_FREEZE\n*\n\n", "_.VPLAYER\n_FREEZE\n*\n_CURRENT\n\n",
     "_.-LAYER\n_THAW\n", "_.VPLAYER\n_THAW\n", "\n\n", "\n_CURRENT\n\n"},
    {"OTHER_UNLOCK", false, "_.-LAYER\n_UNLOCK\n*\n\n", nullptr, "_.-LAYER\n_LOCK\n", nullptr,
     "\n\n", nullptr},
};

void run(const Export2D* table, const std::string& command) {
  if (table->ExecCommand)
    table->ExecCommand(command.c_str());
}

void saveState(const Export2D* table, const isolationState& state) {
  if (state.remove)
    state.remove();
  if (state.save)
    state.save();
  run(table, "_GRAPHSCR\n");
}

// A name the host's command input cannot carry: a newline ends the input,
// a comma separates names.
bool fitsCommandInput(const char* name) { return !std::strpbrk(name, "\n\r,"); }

bool sameName(const std::string& a, const char* b) {
  return CString(a.c_str()).CompareNoCase(b) == 0;
}

const char* layerOf(const resbuf_16* entity) {
  for (const resbuf_16* rb = entity; rb; rb = rb->rbnext)
    if (rb->restype == 8 && rb->resval.rstring)
      return rb->resval.rstring;
  return nullptr;
}

}  // namespace

std::vector<std::string> layerListCommands(std::vector<std::string> names,
                                           const std::string& prefix,
                                           const std::string& suffix) {
  std::vector<std::string> commands;
  while (!names.empty()) {
    std::string command = prefix + names.back();
    names.pop_back();
    for (std::size_t i = names.size(); i-- > 0;) {
      if (command.size() + names[i].size() < kCommandLimit) {
        command += ',';
        command += names[i];
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    commands.push_back(command + suffix);
  }
  return commands;
}

int layerStateControl(const Export2D* table, int argc, const char* const* argv) {
  isolationState state;
  if (argc != 1 || !argv || !argv[0])
    return -1;
  const std::string name = argv[0];
  const option* chosen = nullptr;
  for (const option& o : kOptions)
    if (name == o.name)
      chosen = &o;
  if (!chosen && name != "SAVE" && name != "LOAD")
    return -1;
  if (!table)
    return -1;

  layerKeyMappingScope mapping(table, false);
  if (name == "SAVE") {
    saveState(table, state);
    return 1;
  }
  if (name == "LOAD") {
    if (state.restore)
      state.restore();
    run(table, "_.REGEN");
    run(table, "_GRAPHSCR\n");
    return 1;
  }

  bool paper = false;
  if (const resbuf_16* tilemode = table->GetVarRb ? table->GetVarRb("TILEMODE", RTSHORT) : nullptr)
    paper = tilemode->restype == RTSHORT && tilemode->resval.rint == 0;
  std::string current;
  if (const char* layer = table->GetVarString ? table->GetVarString("CLAYER") : nullptr)
    current = layer;

  CString prompt;
  prompt.LoadString(kSelectPrompt);
  if (!table->SelectEntities ||
      table->SelectEntities(prompt.GetString(), 2, 0, nullptr) != RTNORM ||
      table->SelectEntities("", 0, 3, nullptr) != RTNORM)
    return -1;

  std::vector<std::string> layers;
  bool currentSelected = false;
  if (table->alt_entnext)
    for (const resbuf_16* e = table->alt_entnext(1); e; e = table->alt_entnext(0)) {
      const char* layer = layerOf(e);
      if (!layer || !fitsCommandInput(layer))
        continue;
      if (!current.empty() && sameName(current, layer)) {
        currentSelected = true;
        continue;
      }
      bool known = false;
      for (const std::string& seen : layers)
        known = known || sameName(seen, layer);
      if (!known)
        layers.push_back(layer);
    }

  saveState(table, state);
  const bool selOff = name == "SEL_OFF";
  if (currentSelected && !selOff)
    layers.push_back(current);
  if (selOff && currentSelected)
    run(table, "_.-LAYER\n_OFF\n" + current + "\n_Y\n\n");
  else if (const char* single = paper && chosen->singlePaper ? chosen->singlePaper : chosen->single)
    run(table, single);
  if (layers.empty())
    return -1;

  const char* prefix = paper && chosen->prefixPaper ? chosen->prefixPaper : chosen->prefix;
  const char* suffix = paper && chosen->suffixPaper ? chosen->suffixPaper : chosen->suffix;
  for (const std::string& command : layerListCommands(std::move(layers), prefix, suffix))
    run(table, command);
  return 0;
}
