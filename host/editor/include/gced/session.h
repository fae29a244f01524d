// The editing session behind the editor functions: the input the user
// gives, the log of what the host shows, the selection sets, the current
// command and the main window. The host program fills the input from its
// script; tests fill it directly.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gcdb/gds.h"

namespace vl::editor {

// One answer of the user.
struct Input {
  enum Kind {
    Text,       // typed text: a point "x,y[,z]" or "@dx,dy", a number, a keyword...
    Enter,      // an empty answer
    Escape,     // cancels
    Pick,       // a pick at a point (an entity there, or a corner)
    Window,     // selections: two corners...
    Crossing,
    WPolygon,   // ... or polygon vertices
    CPolygon,
    Fence,
    Last,       // the last entity
    Entity,     // an entity (or a selection set) by name, from a command chain
    Sample,     // a jig sample: status and value (point, real or text)
  };
  Kind kind = Text;
  std::u16string text;
  std::vector<std::array<double, 3>> points;
  std::array<std::int32_t, 2> name{};  // Entity
  int status = 0;      // Sample
  double real = 0.0;   // Sample with a real
  bool hasReal = false;
  int line = 0;        // the script line it came from (0: none)
};

// Where the session takes the next answer from. The host program's script
// answers from its lines; tests use the queue of the session.
class InputSource {
public:
  virtual ~InputSource() = default;
  // False when there is no more input.
  virtual bool next(Input& input) = 0;
};

struct LogEntry {
  enum Kind { Prompt, Print, Command, Error, Redraw, Highlight, GrDraw, Note };
  Kind kind;
  std::u16string text;
};

class Session {
public:
  // Answers queued for the next get calls (taken before the source's).
  void queue(Input input);
  void queueText(std::u16string text);
  void clearInput();
  void setSource(InputSource* source) { m_source = source; }
  // The next answer; false when the input is exhausted.
  bool takeInput(Input& input);
  // The script line of the last answer taken (0: none).
  int lastInputLine() const { return m_lastLine; }

  void log(LogEntry::Kind kind, std::u16string text);
  const std::vector<LogEntry>& logEntries() const { return m_log; }
  // The log as UTF-8 text, one entry a line with its kind in front.
  std::string logText() const;
  // Every entry is also written here (UTF-8) as it is made; empty: none.
  // The file is made anew and stays open until another is set.
  void setLogFile(const std::string& path);
  // Errors since the last call (commands not found, refused input...).
  int takeErrorCount();

  // The last pick point, point input and the like (LASTPOINT).
  void setLastPoint(const double p[3]);

  // Forgets input, log, sets, LISP values and command state (tests).
  void reset();

private:
  std::vector<Input> m_queue;
  std::size_t m_queueHead = 0;
  InputSource* m_source = nullptr;
  int m_lastLine = 0;
  std::vector<LogEntry> m_log;
  void* m_logFile = nullptr;  // the platform's file handle; null: none
  int m_errors = 0;
};

Session& session();

// Parses a point "x,y[,z]" (also "@dx,dy[,dz]" relative to base); false
// for any other text.
bool parsePoint(std::u16string_view text, const double* base, double out[3]);
bool parseReal(std::u16string_view text, double& out);

}  // namespace vl::editor
