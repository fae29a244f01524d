// The table of the built-in cases. One row per command number; numbers of
// one module entry share a group (the first number of the entry).
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "dispatch/builtin/builtin_cases.h"

namespace {

const caseArg W{argSource::Window};
const caseArg U{argSource::Units};
const caseArg S{argSource::Scale};
const caseArg SI{argSource::ScaleInt};
const caseArg SP{argSource::ScalePointer};
const caseArg L{argSource::Layer};
const caseArg C{argSource::Colour};
const caseArg DB{argSource::Database};
const caseArg D{argSource::DimStyle};
const caseArg N{argSource::Number};

caseArg var(const char* name) { return {argSource::RealVariable, name}; }
caseArg varInt(const char* name) { return {argSource::IntVariable, name}; }
caseArg integer(int value) { return {argSource::Integer, nullptr, double(value)}; }
caseArg real(double value) { return {argSource::Real, nullptr, value}; }
caseArg text(const char* value) { return {argSource::Text, value}; }
caseArg less(int value) { return {argSource::NumberLess, nullptr, double(value)}; }

constexpr unsigned OS = kPrepObjectSnapOff, UE = kPrepUndoEnd, UM = kPrepUndoMark,
                   SETUP = kPrepSetupCheck;
using F = caseFinish;

// Names made for a number (GATE functions with a number in them).
const char* keptName(std::string name) {
  static std::vector<std::unique_ptr<std::string>> names;
  names.push_back(std::make_unique<std::string>(std::move(name)));
  return names.back()->c_str();
}

builtinCase call(unsigned number, const char* module, const char* exportName, const char* gate,
                 std::vector<caseArg> args, unsigned prepare = kPrepNone, F finish = F::None) {
  builtinCase c;
  c.number = number;
  c.group = number;
  c.module = module;
  c.exportName = exportName;
  c.gate = gate;
  c.args = std::move(args);
  c.prepare = prepare;
  c.finish = finish;
  return c;
}

builtinCase ofKind(unsigned number, caseKind kind) {
  builtinCase c;
  c.number = number;
  c.group = number;
  c.kind = kind;
  return c;
}

builtinCase inGroup(unsigned group, builtinCase c) {
  c.group = group;
  return c;
}

bool resetsSelectionBuffer(unsigned n) {
  static const unsigned listed[] = {5005, 1007, 1008, 1010, 1013, 2006, 2007, 3006, 3008,
                                    3012, 4007, 4009, 4012, 157,  158,  159,  162,  163,
                                    164,  165,  166,  167,  173,  174,  178,  179,  182,
                                    183,  184,  185,  187,  190,  196,  197,  199};
  if (std::find(std::begin(listed), std::end(listed), n) != std::end(listed)) return true;
  return n >= 5001 && n <= 5045 && n != 5006 && n != 5007 && n != 5039;
}

bool needsPartDatabase(unsigned n) {
  static const unsigned listed[] = {1001, 2001, 3001, 4001, 1003, 2002, 3002, 4003, 1006, 2005,
                                    3005, 4006, 1007, 2006, 3006, 4007, 1008, 1010, 3008, 4009};
  return std::find(std::begin(listed), std::end(listed), n) != std::end(listed);
}

void addLayerCases(std::vector<builtinCase>& t) {
  static const char* const gates[] = {
      "LayersByOff",      "LayersByFreeze",      "LayersByUnlock",     "LayersByLock",
      "LayersByFreezev",  "LayersExceptOff",     "LayersExceptFreeze", "LayersExceptUnlock",
      "LayersExceptLock", "LayersExceptFreezev", "LayersSetBy",        "LayersErase",
      "LayersChange",     "LayersChangeSet"};
  for (unsigned n = 47; n <= 67; ++n) {
    builtinCase c = inGroup(47, call(n, "LAYERKIT.VMX", "layers", n <= 60 ? gates[n - 47] : nullptr,
                                     {W, L, less(47), varInt("TILEMODE")}));
    c.keepLayerNames = true;
    t.push_back(c);
  }
}

void addStairCases(std::vector<builtinCase>& t) {
  for (unsigned n = 73; n <= 89; ++n) {
    builtinCase c =
        inGroup(73, call(n, "STEPS.VMX", "MakeStair", keptName("STAIRS_" + std::to_string(n - 72)),
                         {W, U, SI, less(72)}, kPrepNone, F::OneIfNonZero));
    c.fallbackExport = "DoFunction";
    c.fallbackArgs = {W, U, SI, less(72), text("stairs")};
    t.push_back(c);
  }
  builtinCase edit = call(93, "STEPS.VMX", "EditStair", "EDIT_STAIRS", {W, U, SI}, kPrepNone,
                          F::UndoIfZeroElseOne);
  edit.fallbackExport = "DoFunction";
  edit.fallbackArgs = {W, U, SI, text("EditStair")};
  t.push_back(edit);
  builtinCase erase =
      call(94, "STEPS.VMX", "EraseStair", "ERASE_STAIRS", {W}, kPrepNone, F::Result);
  erase.fallbackExport = "DoFunction";
  erase.fallbackArgs = {W, U, SI, text("EraseStair")};
  t.push_back(erase);
}

void addDimensionCases(std::vector<builtinCase>& t) {
  t.push_back(call(18, "DIMTUNE.VMX", "dim", "DimLength", {W, var("DIMSCALE"), U, S}, kPrepNone,
                   F::Result));
  t.push_back(call(23, "MEASURES.VMX", "dim_openning", "DimOpenning",
                   {W, var("DIMTXT"), var("DIMSCALE"), U}, kPrepNone, F::Result));
  t.push_back(
      call(24, "MEASURES.VMX", "dim_connect", "DimConnect", {var("DIMEXO")}, kPrepNone, F::Result));
  t.push_back(call(25, "MEASURES.VMX", "dim_divide", "DimDivide", {var("DIMEXO"), var("DIMSCALE")},
                   kPrepNone, F::Result));
  const std::vector<caseArg> scaleArgs = {W,
                                          S,
                                          U,
                                          var("DIMEXO"),
                                          var("LTSCALE"),
                                          var("DIMSCALE"),
                                          var("HPSCALE"),
                                          var("HPSPACE"),
                                          var("PDSIZE"),
                                          var("TEXTSIZE"),
                                          L};
  for (auto [n, gate] : {std::pair<unsigned, const char*>{91, "DimScaleAll"},
                         {92, nullptr},
                         {10002, "DimScaleSel"}}) {
    builtinCase c = inGroup(91, call(n, "MEASURES.VMX", "dim_scale", gate, scaleArgs, kPrepNone,
                                     F::UndoIfNotPositiveElseOne));
    c.kind = caseKind::DimensionScale;
    c.optional = {"dim_scale_partial"};
    t.push_back(c);
  }
  const std::vector<caseArg> prefs = {W,
                                      varInt("DIMSE1"),
                                      varInt("DIMSE2"),
                                      var("DIMEXO"),
                                      var("DIMDLE"),
                                      {argSource::HostEnvReal, "VLDIMDLE"},
                                      var("DIMTXT"),
                                      var("DIMEXE"),
                                      var("DIMGAP"),
                                      var("DIMASZ")};
  t.push_back(call(147, "DIMPREFS.VMX", "DimSettingDlg", nullptr, prefs, UE | SETUP));
  t.push_back(call(148, "Measures.VMX", "dim_openning_auto", "dim_openning_auto",
                   {W, var("DIMTXT"), var("DIMSCALE"), U}, UE, F::Result));
  t.push_back(call(149, "Measures.VMX", "dim_out_in", "dim_out_in",
                   {var("DIMSCALE"), var("DIMDLE"), var("DIMEXO")}, UE, F::Result));
  t.push_back(call(150, "Measures.VMX", "dim_height_edit", "dim_height_edit", {W}, UE,
                   F::UndoIfZeroElseOne));
  t.push_back(
      call(155, "MEASURES.VMX", "dim_fundament", "DimFundament", {W, U}, kPrepNone, F::Result));
  const char* arcs[] = {"oblouk_kota", "oblouk_kota2", "oblouk_kota3", "oblouk_kota4"};
  for (unsigned n = 182; n <= 185; ++n)
    t.push_back(
        inGroup(182, call(n, "ARCDIM.VMX", arcs[n - 182], arcs[n - 182], {W, U, S, L}, UE)));
  t.push_back(call(187, "arcdim.vmx", "oblouk_delka", "oblouk_delka", {W, U, S}, UE));
}

void addDrawingCases(std::vector<builtinCase>& t) {
  builtinCase point = ofKind(29, caseKind::GateOnly);
  point.gate = "SolidPoint";
  t.push_back(point);
  builtinCase boundary = ofKind(30, caseKind::GateOnly);
  boundary.gate = "SolidBoundary";
  t.push_back(boundary);
  t.push_back(call(31, "SOLIDS.VMX", "solid", "SolidLines", {W, integer(2), C}, kPrepNone, F::One));
  t.push_back(call(33, "ROOMS.VMX", "room", "Room",
                   {W, integer(0), U, S, var("AREA"), var("PERIMETER"), L}, OS));
  t.push_back(inGroup(41, call(41, "ROOMS.VMX", "room", "RoomEdit",
                               {W, integer(1), U, S, real(0), real(0), L}, OS, F::Result)));
  t.push_back(inGroup(41, call(153, "ROOMS.VMX", "room", "RoomEdit",
                               {W, integer(5), U, S, real(0), real(0), L}, OS, F::Result)));
  t.push_back(call(42, "ROOMS.VMX", "room", "RoomMask", {W, integer(2), U, S, real(0), real(0), L},
                   kPrepNone, F::Result));
  t.push_back(inGroup(189, call(189, "ROOMS.VMX", "HatchArea", "HatchArea", {W, U, S, L}, OS)));
  t.push_back(
      inGroup(189, call(203, "ROOMS.VMX", "HatchEdit", "HatchEdit", {W, U, S, L}, OS, F::Result)));
  t.push_back(ofKind(44, caseKind::LibraryBlock));
  t.push_back(ofKind(45, caseKind::SetupCheck));
  t.push_back(call(90, "JOINER.VMX", "connect", "LineConnect", {W, L}, kPrepNone, F::Result));
  t.push_back(inGroup(
      95, call(95, "LABELS.VMX", "Popis", "Popis", {W, U, S, C, L, D}, kPrepNone, F::Result)));
  t.push_back(inGroup(95, call(97, "LABELS.VMX", "PopisOdkaz", "PopisOdkaz", {W, U, S, C, L, D},
                               kPrepNone, F::Result)));
  t.push_back(call(96, "LABELS.VMX", "PopisEdit", "PopisEdit", {W, U, S, C}, kPrepNone, F::Result));
  for (unsigned n = 98; n <= 103; ++n)
    t.push_back(
        inGroup(98, call(n, "MARKERS.VMX", "Bubble", keptName("Bubliny" + std::to_string(n - 97)),
                         {W, U, S, C, L, D, less(97)})));
  t.push_back(call(179, "MARKERS.VMX", "BubbleEdit", "BubbleEdit", {W, U, S, C, L, D}, UE | SETUP));
  t.push_back(call(117, "TABSET.VMX", "TABSET", "TABSET", {W, U, S, L}, kPrepNone, F::Result));
  builtinCase tabset =
      call(177, "TABSET.VMX", "TABSET", "TABSET_2", {W, U, S, L}, kPrepNone, F::OneIfPositive);
  tabset.kind = caseKind::WithSiblingFlag;
  tabset.siblingModule = "TABSET.DLL";
  tabset.siblingFlag = "slOnly";
  t.push_back(tabset);
  builtinCase about = call(122, "INFOBOX.VMX", "About", nullptr, {W});
  about.kind = caseKind::CompanionEachRun;
  t.push_back(about);
  const char* wizards[] = {"menu_wizard1", "menu_wizard2", "menu_wizard4"};
  unsigned wizardNumbers[] = {124, 125, 132};
  for (int i = 0; i < 3; ++i)
    t.push_back(inGroup(124, call(wizardNumbers[i], "MENUGUIDE.VMX", wizards[i], nullptr, {W})));
  t.push_back(call(133, "PASSAGES.VMX", "prostupy", nullptr,
                   {W, {argSource::ViewCenter}, U, integer(0), S}, OS | kPrepUcsWorld | SETUP));
  t.push_back(inGroup(
      134, call(134, "VLMACRO.VMX", "vlmakra_v", nullptr, {W, integer(1), integer(0), U, L})));
  t.push_back(inGroup(
      134, call(139, "VLMACRO.VMX", "vlmakra_l", nullptr, {W, integer(1), integer(0), U, L})));
  t.push_back(inGroup(135, call(135, "VLMACRO.VMX", "vlmakra_i", "vlmakra_i", {W, integer(1), U})));
  t.push_back(inGroup(135, call(136, "VLMACRO.VMX", "vlmakra_e", "vlmakra_e", {W, integer(1), U})));
  t.push_back(inGroup(137, call(137, "VLMACRO.VMX", "vlmakra_x", nullptr, {W, integer(1)})));
  t.push_back(inGroup(137, call(138, "VLMACRO.VMX", "vlmakra_w", nullptr, {W, integer(1)})));
  t.push_back(ofKind(131, caseKind::Help));
  for (unsigned n = 142; n <= 144; ++n)
    t.push_back(
        inGroup(142, call(n, "TEXTKIT.VMX", "settexth", nullptr,
                          {W, {argSource::TextStyle}, var("TEXTSIZE"), U, S, N, L}, SETUP)));
  t.push_back(call(157, "LEGENDBOX.VMX", "LegendDlg2D", "LegendDlg2D", {W, U, SP, L}, UM));
  t.push_back(
      inGroup(158, call(158, "SKYLIGHT.VMX", "RoofWind", "RoofWind", {W, U, L, integer(0)}, UM)));
  t.push_back(
      inGroup(158, call(164, "SKYLIGHT.VMX", "RoofWind", "RoofWind_1", {W, U, L, integer(1)}, UM)));
  t.push_back(inGroup(
      166, call(166, "SKYLIGHT.VMX", "EditRoofWind", "EditRoofWind", {W, U, integer(0)}, UM)));
  t.push_back(inGroup(
      166, call(167, "SKYLIGHT.VMX", "EditRoofWind", "EditRoofWind_1", {W, U, integer(1)}, UM)));
  t.push_back(call(159, "VL_INSULSEG.VMX", "VL_ISOL2SEG", "VL_ISOL2SEG", {W, U, S, L}, UM));
  t.push_back(call(162, "VL_INSULSEG.VMX", "VL_DELISOL", "VL_DELISOL", {U, S, L}, UM));
  const char* floors[] = {"VL_FLOORSTRUCT", "VL_FLOORSTRUCT_1", "VL_FLOORSTRUCT_2"};
  unsigned floorNumbers[] = {165, 174, 178};
  for (int i = 0; i < 3; ++i)
    t.push_back(inGroup(165, call(floorNumbers[i], "VL_INSULSEG.VMX", "VL_FLOORSTRUCT", floors[i],
                                  {W, U, S, L}, UM)));
  t.push_back(call(173, "VL_INSULSEG.VMX", "VL_FLOOR_TAB", "VL_FLOOR_TAB", {W, U, S}, UM));
  t.push_back(call(186, "VL_INSULSEG.VMX", "VL_SETS", nullptr, {W}));
  t.push_back(call(163, "SHEETFMT.VMX", "Set_formats", "SET_FORMATS", {W, U, S, L}, UM));
  t.push_back(call(199, "WALLSPLIT.VMX", "WallCut", "WallCut", {W, U, S, L}, UM));
  t.push_back(call(201, "SETUPKIT.VMX", "SetupKitDlg", nullptr, {W}));
  const char* rows[] = {"TABS_ROOM", "TABS_FLOOR_STRUCT", "TABS_BUBBLE", "TABS_LINTEL"};
  unsigned rowNumbers[] = {196, 197, 204, 205};
  for (int i = 0; i < 4; ++i)
    t.push_back(inGroup(196, call(rowNumbers[i], "TABLEROWS.VMX", rows[i], rows[i], {W, U, S, L},
                                  i < 2 ? UM : UE)));
}

void addPipingCases(std::vector<builtinCase>& t) {
  builtinCase colour =
      call(190, "PIPECOLOR.VMX", "KVZ_ChangeColorBlk", "ChangeColor", {W}, UE | SETUP);
  colour.append = true;
  t.push_back(colour);
  builtinCase flex =
      inGroup(5038, call(5038, "PIPECOLOR.VMX", "KVZ_DrawFlexPiping", "DrawFlexPiping",
                         {W, U, S, L}, UE | SETUP | kPrepRegenAfter));
  flex.required = {"KVZ_DEL_FLEX_PIPING"};
  t.push_back(flex);
  builtinCase unflex = inGroup(5038, call(5044, "PIPECOLOR.VMX", "KVZ_DEL_FLEX_PIPING",
                                          "KVZ_DEL_FLEX_PIPING", {U, S, L}, UE | SETUP));
  unflex.required = {"KVZ_DrawFlexPiping"};
  t.push_back(unflex);

  for (unsigned n : {1001u, 2001u, 3001u, 4001u})
    t.push_back(inGroup(
        1001, call(n, "KVZ_INS.VMX", "Insert", nullptr,
                   {W, {argSource::ThreadId}, DB, {argSource::ProcessEnv, "TEMP"}, U, L}, UE)));
  t.push_back(call(5005, "KVZ_INS.VMX", "Connect", "Connect", {}, UM));
  for (unsigned n : {10017u, 10018u}) {
    builtinCase place = inGroup(10017, call(n, "KVZ_INS.VMX", "insertItem", nullptr, {}));
    place.kind = caseKind::PlaceParts;
    t.push_back(place);
  }

  for (unsigned n : {1003u, 2002u, 3002u, 4003u})
    t.push_back(inGroup(1003, call(n, "KVZ_INFO.VMX", "KVZ_SHOW_INFO", nullptr, {W, DB})));
  for (unsigned n : {1006u, 2005u, 3005u, 4006u})
    t.push_back(inGroup(1006, call(n, "KVZ_INFO.VMX", "KVZ_DESC", nullptr, {W, DB, U, S, L})));
  for (unsigned n : {1007u, 2006u, 3006u, 4007u}) {
    builtinCase lin = inGroup(1007, call(n, "KVZ_INFO.VMX", "KVZ_LIN",
                                         n == 2006 ? "KVZ_LIN_E" : "KVZ_LIN", {W, DB, U, S}, UM));
    lin.warnLocked = true;
    t.push_back(lin);
  }
  t.push_back(call(1008, "KVZ_INFO.VMX", "KVZ_CUT", "KVZ_CUT", {W, DB, U, S, L}, UM));
  const std::pair<unsigned, const char*> infos[] = {
      {5001, "KVZ_INFO"}, {5004, "KVZ_DESC"}, {5020, "KVZ_GOTO"}, {5032, "KVZ_DESCL"}};
  const int modes[] = {0, 3, 4, 5};
  for (int i = 0; i < 4; ++i) {
    unsigned n = infos[i].first;
    t.push_back(
        inGroup(5001, call(n, "KVZ_INFO.VMX", "KVZ_INFO", infos[i].second, {W, integer(modes[i])},
                           (n == 5004 || n == 5032) ? UM : kPrepNone)));
  }
  t.push_back(call(5006, "KVZ_INFO.VMX", "KVZ_SET", nullptr, {W}));
  t.push_back(
      inGroup(5011, call(5011, "KVZ_INFO.VMX", "KVZ_FLANGE", "KVZ_FLANGE", {W, U, S, L}, UM)));
  t.push_back(
      inGroup(5011, call(5043, "KVZ_INFO.VMX", "KVZ_FLANGE", "KVZ_FLANGE_2PT", {W, U, S, L}, UM)));
  const char* levels[] = {"KVZ_ZLEVEL1", "KVZ_ZLEVEL2", "KVZ_RASTR", "KVZ_DESCLIN", "KVZ_PLEAT"};
  const char* levelGates[] = {"KVZ_ZLEVEL", "KVZ_ZLEVEL2", "KVZ_RASTR", "KVZ_DESCLIN", "KVZ_PLEAT"};
  for (unsigned n = 5027; n <= 5031; ++n) {
    std::vector<caseArg> args =
        (n == 5028 || n == 5031) ? std::vector<caseArg>{W} : std::vector<caseArg>{W, U, S};
    t.push_back(
        inGroup(5027, call(n, "KVZ_INFO.VMX", levels[n - 5027], levelGates[n - 5027], args, UM)));
  }
  t.push_back(call(5040, "KVZ_INFO.VMX", "KVZ_DESC_EX", "KVZ_DESC_EX", {W, U, S, L}));

  for (unsigned n : {1010u, 3008u, 4009u}) {
    builtinCase expert = inGroup(
        1010, call(n, "KVZ_ISOEX.VMX", "ExpertDialog", "ExpertDialog", {W, DB, U, SP, L}, UM));
    expert.optional = {"IsoDialog"};
    t.push_back(expert);
  }
  for (unsigned n : {1013u, 2007u, 3012u, 4012u})
    t.push_back(
        inGroup(1013, call(n, "KVZ_ISOEX.VMX", "KVZ_AUTONUM", "KVZ_AUTONUM", {W, DB, U, S})));
  t.push_back(inGroup(5017, call(5017, "KVZ_ISOEX.VMX", "KVZ_2LIN", "KVZ_2LIN", {W, U, S}, UM)));
  t.push_back(
      inGroup(5017, call(5022, "KVZ_ISOEX.VMX", "KVZ_CONLIN", "KVZ_CONLIN", {W, U, S}, UM)));
  t.push_back(call(5042, "KVZ_ISOEX.VMX", "KVZ_CONVERT_DWG", "KVZ_CONVERT_DWG", {W}, UM));

  builtinCase budget =
      inGroup(5008, call(5008, "KVZ_BUDGET.VMX", "KVZ_BUDGET", "KVZ_BUDGET", {W, U, S}));
  budget.required = {"KVZ_PROPS"};
  t.push_back(budget);
  builtinCase props =
      inGroup(5008, call(5016, "KVZ_BUDGET.VMX", "KVZ_PROPS", "KVZ_PROPS", {W, U, S}));
  props.required = {"KVZ_BUDGET"};
  t.push_back(props);
  t.push_back(call(5015, "KVZ_BUDGET.VMX", "KVZ_TABS", "KVZ_TABS",
                   {W, U, S, L, {argSource::TableType}}, UM));
  t.push_back(call(5041, "KVZ_ITEMCOUNT.VMX", "KVZ_TABS", "KVZ_TABS_NEW",
                   {W, U, S, L, {argSource::TableType}}, UM));
  t.push_back(
      inGroup(5018, call(5018, "KVZ_BUDGET.VMX", "KVZ_MODIFY", "KVZ_MODIFY", {W, U, S, N}, UM)));
  t.push_back(
      inGroup(5018, call(5019, "KVZ_BUDGET.VMX", "KVZ_MODIFY", "KVZ_MODIFY2", {W, U, S, N}, UM)));
  t.push_back(call(5021, "KVZ_BUDGET.VMX", "KVZ_EQUID", "KVZ_EQUID", {W, U, S}, UM));
  const char* budgetTools[] = {"KVZ_SPLITINS", "KVZ_2POINTS", "KVZ_OVER"};
  unsigned budgetNumbers[] = {5023, 5024, 5026};
  for (int i = 0; i < 3; ++i)
    t.push_back(inGroup(5023, call(budgetNumbers[i], "KVZ_BUDGET.VMX", budgetTools[i],
                                   budgetTools[i], {W, U, S}, UM)));
  t.push_back(
      inGroup(5025, call(5025, "KVZ_BUDGET.VMX", "KVZ_FTEXT", "KVZ_FTEXT", {W, U, S, L}, UM)));
  t.push_back(
      inGroup(5025, call(5045, "KVZ_BUDGET.VMX", "KVZ_FTEXT", "KVZ_FTEXT_2", {W, U, S, L}, UM)));
  t.push_back(
      inGroup(5034, call(5034, "KVZ_BUDGET.VMX", "KVZ_PROP_LIN", "KVZ_PROP_LIN", {W, C, L}, UM)));
  t.push_back(inGroup(
      5034, call(5035, "KVZ_BUDGET.VMX", "KVZ_PROP_LIN_E", "KVZ_PROP_LIN_E", {W, C, L}, UM)));
  t.push_back(call(5033, "LEGENDBOX.VMX", "LegendDlg", "LegendDlg", {W, U, SP, L}));
  t.push_back(call(5036, "KVZ_SAFETY.VMX", "Kvz_Length", "Kvz_Length", {U}, UM));
  t.push_back(call(5039, "Kvz_Safety.vmx", "Kvz_Safety_M", nullptr, {W}, UE | SETUP));
  builtinCase manager = call(5007, "KvzPlumbingCut.VMX", "Kvz2Manager", nullptr, {});
  manager.kind = caseKind::Manager;
  t.push_back(manager);
}

std::vector<builtinCase> makeTable() {
  std::vector<builtinCase> t;
  addDimensionCases(t);
  addDrawingCases(t);
  addLayerCases(t);
  addStairCases(t);
  addPipingCases(t);
  for (builtinCase& c : t) {
    if (resetsSelectionBuffer(c.number)) c.prepare |= kPrepResetBuffer;
    if (needsPartDatabase(c.number)) c.prepare |= kPrepNeedsDatabase;
  }
  std::sort(t.begin(), t.end(),
            [](const builtinCase& a, const builtinCase& b) { return a.number < b.number; });
  return t;
}

}  // namespace

const std::vector<builtinCase>& builtinCaseTable() {
  static const std::vector<builtinCase> table = makeTable();
  return table;
}

const builtinCase* findBuiltinCase(unsigned number) {
  const auto& t = builtinCaseTable();
  auto it = std::lower_bound(t.begin(), t.end(), number,
                             [](const builtinCase& c, unsigned n) { return c.number < n; });
  return it != t.end() && it->number == number ? &*it : nullptr;
}
