// What the editor's parts share: the command runner, the input with its
// options, and the selection sets.
#pragma once

#include <string>
#include <vector>

#include "gcdb/GcDbObjectId.h"
#include "gced/session.h"

namespace vl::editor {

std::u16string upper(std::u16string_view s);
std::string utf8(std::u16string_view s);
std::u16string wide(std::string_view utf8Text);

// Runs one command line word: a command (with its "_", "." and "'"
// prefixes), a host command, or a LISP command "C:NAME". RTNORM when it ran
// to its end, RTCAN when cancelled, RTERROR when unknown or failed.
int runCommand(std::u16string_view word);
// The names of the commands running, innermost last.
const std::vector<std::u16string>& activeCommands();
// Text queued for the command line (sendStringToExecute): one word a
// call. It runs when no command is running.
void queueCommandLine(std::u16string word);
int runQueuedCommandLine();
// gcedInitDialog: whether the next command shows its dialog. A command that
// does asks the user in it (the session's input), never the command call's
// chain, as a modal dialog takes its answers from the user.
void setNextCommandShowsDialog(bool on);
bool commandShowsDialog();
// While one lives, answers come from the session's input only.
struct UserAnswersOnly {
  UserAnswersOnly();
  ~UserAnswersOnly();
  UserAnswersOnly(const UserAnswersOnly&) = delete;
  UserAnswersOnly& operator=(const UserAnswersOnly&) = delete;
};
// Marks the innermost command as cancelled (an input got Escape).
void noteCancel();
// Input of a command chain being run (gcedCmdS) comes before the session's.
void pushChain(std::vector<Input> items);
void popChain();
// The next answer for a get call: the chain's, then the session's. A text
// beginning with "'" runs that transparent command first. False when none.
bool nextAnswer(Input& input);

// Asks for an answer: logs the prompt, takes the next answer. RTNORM with
// it; RTCAN for Escape or when the input has run out (both logged).
int ask(const GcChar* prompt, Input& input);
// An answer that the call cannot take: logged as an error with its line.
void refuse(const Input& input, std::u16string_view what);

// The input options of the next get call (gcedInitGet), taken by it.
struct GetOptions {
  int bits = 0;
  std::vector<std::u16string> local;   // keywords as shown
  std::vector<std::u16string> global;  // their global forms
};
GetOptions takeOptions();
// The keywords of a keyword string "Kw1 Kw2 _Gl1 Gl2": local ones, then,
// from the first word with "_" on, their global forms ("~" in front of a
// word hides it from the prompt and is dropped).
GetOptions parseKeywordList(std::u16string_view keywords);
// The keyword the text names (exact, else the shortest unique prefix, case
// ignored; "_" asks for a global one). Empty when none.
std::u16string matchKeyword(const GetOptions& options, std::u16string_view text);

// Selection sets by their name's first word.
std::vector<GcDbObjectId>* findSet(const gds_name name);
void newSet(std::vector<GcDbObjectId> ids, gds_name name);
void rememberPrevious(const std::vector<GcDbObjectId>& ids);
// Entities of the drawing's current space that answer the filter.
std::vector<GcDbObjectId> currentSpaceEntities(const gds_resbuf* filter);
// Wildcard patterns of the host ("*", "?", "#", "@", "~", "," alternatives),
// case ignored.
bool wildMatch(std::u16string_view pattern, std::u16string_view text);
bool matchesFilter(const gds_resbuf* entityList, const gds_resbuf* filter);

// LISP state reset (tests).
void resetLisp();
void resetSets();
void resetCommands();

}  // namespace vl::editor
