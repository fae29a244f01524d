// The host script: one command or answer a line, plus directives for what
// a command line cannot express (selections, picks, jig samples, dialog,
// menu, file and message box answers). See docs/host-script.md.
#pragma once

#include <string>
#include <vector>

#include "gced/session.h"

namespace vl::hostprog {

struct ScriptLine {
  int number;
  std::u16string text;
};

class Script : public vl::editor::InputSource {
public:
  explicit Script(std::vector<ScriptLine> lines) : m_lines(std::move(lines)) {}
  // The lines of a UTF-8 file (a byte order mark is skipped); false when
  // it cannot be read.
  static bool load(const std::string& path, std::vector<ScriptLine>& lines);
  static std::vector<ScriptLine> fromText(std::string_view utf8Text);

  // The next answer for a prompt; directives that queue answers for
  // dialogs, menus, files and message boxes are applied on the way.
  bool next(vl::editor::Input& input) override;

  // Runs the script from its current line to its end: each line at the
  // command line is a command, a LISP call "(name args...)", or a
  // directive. False at the first line that fails, with the reason (naming
  // the line) in error.
  bool run(std::string& error);

  // The last problem a directive had (malformed, unknown, a failed
  // expectation); empty if none.
  const std::string& directiveError() const { return m_directiveError; }

  // A failure of something the script asked for (a dialog action, a menu or
  // file choice): logged at once; unless an `expect failure` of the script
  // awaits it, it fails the run when the current command line ends.
  void failure(const std::string& text);

private:
  // Reads the line as an answer, applying queueing directives; 0: not
  // answered (end of script), 1: an answer, -1: a malformed directive.
  int readAnswer(vl::editor::Input& input);
  // An `expect` directive at the command line (output, entities, failure);
  // false with the reason in m_directiveError when it fails.
  bool expectation(const ScriptLine& line);
  // `picture "<file>" [<width> <height>]`: the drawing's model space as a PNG.
  bool pictureDirective(const ScriptLine& line);
  // Answers queued for dialogs, menus, files and boxes that never showed,
  // and expected failures that never came, as failures.
  void checkLeftovers();
  // The first failure not yet reported, or "".
  std::string takeFailure();

  struct Queued {
    enum Kind { dialog, menu, file, box } kind;
    unsigned id;
    int line;
  };
  struct ExpectedFailure {
    int line;
    std::u16string text;
    bool seen;
  };
  std::vector<ScriptLine> m_lines;
  std::size_t m_next = 0;
  std::string m_directiveError;
  bool m_exhausted = false;  // a prompt found the script at its end
  std::vector<Queued> m_queued;
  std::vector<ExpectedFailure> m_expectedFailures;
  std::vector<std::string> m_failures;  // not yet reported
  std::size_t m_outputSeen = 0;         // session log entries an `expect output` looked past
};

// One line as an answer; false for a malformed directive (reason in error).
// queued: the line was a queueing directive that was applied (no answer).
bool parseAnswer(const ScriptLine& line, vl::editor::Input& input, bool& queued, std::string& error);
// A LISP call "(name arg ...)" as the function name and its arguments.
bool parseLispCall(std::u16string_view text, std::u16string& name, gds_resbuf*& args,
                   std::string& error);
// A value of LISP's for the log: "nil", "T", "\"text\"", "(1.0 2.0 0.0)".
std::u16string lispText(const gds_resbuf* value);

}  // namespace vl::hostprog
