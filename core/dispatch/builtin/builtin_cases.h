// The numbered cases of the dispatcher: command number -> tool module ->
// export -> GATE function -> arguments, as one table of data, and the one
// runner over it.
#pragma once

#include <vector>

// Where an argument of an export comes from (the values the dispatcher
// cached for the command unless said otherwise).
enum class argSource {
  Window,        // the main window
  Units,         // drawing units (int)
  Scale,         // drawing scale (double)
  ScaleInt,      // drawing scale truncated to int
  ScalePointer,  // pointer to the cached scale
  Layer,         // current layer name
  Colour,        // current colour (int)
  Database,      // current part database
  DimStyle,      // DIMSTYLE read at call time, "Standard" when unreadable
  Number,        // the command number
  NumberLess,    // the command number less `value`
  Integer,       // `value` as int
  Real,          // `value` as double
  Text,          // `name` as text
  RealVariable,  // drawing variable `name` as double
  IntVariable,   // drawing variable `name` as int
  TextStyle,     // TEXTSTYLE as text
  HostEnvReal,   // host environment value `name` (100 bytes) as double
  ViewCenter,    // VIEWCTR in world coordinates (pointer to three doubles)
  ThreadId,      // the current thread's id
  ProcessEnv,    // process environment value `name` as text
  TableType,     // host environment value TBL_TYPE as int
};

struct caseArg {
  argSource source;
  const char* name = nullptr;
  double value = 0;
};

// Steps before the export (bits).
enum casePreparation : unsigned {
  kPrepNone = 0,
  kPrepObjectSnapOff = 1,    // OSMODE 0, restored afterwards (OS)
  kPrepUndoEnd = 2,          // "_UNDO\n_END\n" sent first (UE)
  kPrepUndoMark = 4,         // host UNDO MARK first (UM)
  kPrepSetupCheck = 8,       // the drawing set-up check right before the call
  kPrepUcsWorld = 16,        // "_UCS\n_WORLD\n" sent first
  kPrepRegenAfter = 32,      // the drawing regenerated afterwards
  kPrepResetBuffer = 64,     // a new empty selection buffer before the GATE step
  kPrepNeedsDatabase = 128,  // ends at once without a current part database
};

// What the result of the export does afterwards.
enum class caseFinish {
  None,
  Result,             // finishBuilders(result) (fin)
  One,                // finishBuilders(1) (fin 1)
  OneIfNonZero,       // fin 1 when the result is not 0
  OneIfPositive,      // fin 1 when the result is above 0
  UndoIfZeroElseOne,  // result 0: host UNDO with an empty answer; else fin 1
  UndoIfNotPositiveElseOne,
};

// Cases that do more than load, pre-select, call and finish.
enum class caseKind {
  Call,              // the common pattern
  GateOnly,          // the GATE function is the whole command
  SetupCheck,        // repeats the drawing set-up check
  LibraryBlock,      // 44: a block of the library inserted
  DimensionScale,    // 91, 92, 10002
  PlaceParts,        // 10017, 10018
  Help,              // 131: VARLEKLT.HLP under VLROOT
  Manager,           // 5007: the external manager
  CompanionEachRun,  // 122: loaded at every run, not kept in the module list
  WithSiblingFlag,   // 177: a second module whose integer export is set first
};

struct builtinCase {
  unsigned number = 0;
  // Cases of one group share their module's place in the module list and
  // its exports.
  unsigned group = 0;
  caseKind kind = caseKind::Call;
  const char* module = nullptr;
  const char* exportName = nullptr;
  const char* gate = nullptr;
  bool append = false, keepLayerNames = false, warnLocked = false;
  std::vector<caseArg> args;
  unsigned prepare = kPrepNone;
  caseFinish finish = caseFinish::None;
  // Called in place of exportName when the module lacks it.
  const char* fallbackExport = nullptr;
  std::vector<caseArg> fallbackArgs;
  // Exports that must be present as well.
  std::vector<const char*> required;
  // Exports looked up as well (not required).
  std::vector<const char*> optional;
  // A second module (WithSiblingFlag) and its integer export.
  const char* siblingModule = nullptr;
  const char* siblingFlag = nullptr;
};

// The table, ordered by number; each number once.
const std::vector<builtinCase>& builtinCaseTable();
const builtinCase* findBuiltinCase(unsigned number);

// Runs the case of a command number (the dispatcher's hook); a number
// without a case does nothing.
void runBuiltinCase(unsigned number);

// The kinds of arguments an export takes, one letter each: P pointer, I
// int, D double. Every case's lists must have a caller.
char argumentKind(argSource source);
bool hasCallerFor(const std::vector<caseArg>& args);

// For tests: every module place and export forgotten.
void forgetBuiltinModules();
