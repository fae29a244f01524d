// Reading and running the host script.
#include "script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntity.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/host.h"
#include "picture.h"
#include "platform/afx/dialog_driver.h"
#include "platform/ui.h"
#include "platform/text.h"

namespace vl::hostprog {
namespace {

using vl::editor::Input;

std::string utf8(std::u16string_view s) { return vl::text::toUtf8(s); }

std::u16string wide(std::string_view s) { return vl::text::fromUtf8(s); }

std::string where(const ScriptLine& line) { return "script line " + std::to_string(line.number); }

std::vector<std::u16string> words(std::u16string_view text) {
  std::vector<std::u16string> out;
  std::u16string w;
  for (char16_t c : text) {
    if (c == u' ' || c == u'\t') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) out.push_back(w);
  return out;
}

bool pointsOf(const std::vector<std::u16string>& w, std::size_t from, Input& in) {
  for (std::size_t i = from; i < w.size(); ++i) {
    double p[3];
    if (!vl::editor::parsePoint(w[i], nullptr, p)) return false;
    in.points.push_back({p[0], p[1], p[2]});
  }
  return true;
}

int messageBoxAnswer(std::u16string_view w) {
  static const std::pair<const char16_t*, int> names[] = {
      {u"ok", IDOK}, {u"cancel", IDCANCEL}, {u"abort", IDABORT}, {u"retry", IDRETRY},
      {u"ignore", IDIGNORE}, {u"yes", IDYES}, {u"no", IDNO}};
  for (auto& [n, v] : names)
    if (w == n) return v;
  double v;
  return vl::editor::parseReal(w, v) ? static_cast<int>(v) : -1;
}

// A quoted text with the escapes \" \\ \n \t.
bool unquote(std::u16string_view s, std::u16string& out) {
  if (s.size() < 2 || s.front() != u'"' || s.back() != u'"') return false;
  out.clear();
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] == u'\\' && i + 2 < s.size()) {
      char16_t n = s[++i];
      out += n == u'n' ? u'\n' : n == u't' ? u'\t' : n;
    } else {
      out += s[i];
    }
  }
  return true;
}

}  // namespace

bool parseAnswer(const ScriptLine& line, Input& in, bool& queued, std::string& error) {
  queued = false;
  in = Input();
  in.line = line.number;
  std::u16string_view t = line.text;
  std::vector<std::u16string> w = words(t);
  if (w.empty()) {
    in.kind = Input::Enter;
    return true;
  }
  const std::u16string& first = w[0];
  auto fail = [&](const std::string& why) {
    error = where(line) + ": " + why;
    return false;
  };
  if (first == u"dialog" && t.find(u':') != std::u16string_view::npos) {
    UINT id;
    vl::afx::DialogAnswer answer;
    std::string why;
    if (!vl::afx::parseDialogAnswer(t.substr(t.find(u"dialog") + 6), id, answer, why))
      return fail("dialog answer: " + why);
    for (vl::afx::DialogAction& action : answer.actions) action.origin = where(line);
    vl::afx::scriptedDriver().queue(id, std::move(answer));
    queued = true;
    return true;
  }
  if (first == u"menu" && w.size() == 2) {
    double id;
    if (!vl::editor::parseReal(w[1], id) && !(w[1].starts_with(u"0x")))
      return fail("menu takes a command id");
    UINT value = w[1].starts_with(u"0x") ? static_cast<UINT>(std::strtoul(utf8(w[1]).c_str(), nullptr, 16))
                                         : static_cast<UINT>(id);
    vl::afx::scriptedDriver().queueMenuChoice(value, where(line));
    queued = true;
    return true;
  }
  if (first == u"file" && w.size() >= 2) {
    std::u16string path;
    std::u16string rest(t.substr(t.find(u"file") + 4));
    while (!rest.empty() && rest.front() == u' ') rest.erase(0, 1);
    while (!rest.empty() && rest.back() == u' ') rest.pop_back();
    if (rest == u"cancel") path.clear();
    else if (!unquote(rest, path)) return fail("file takes a quoted path or cancel");
    vl::afx::scriptedDriver().queueFileChoice(path, where(line));
    queued = true;
    return true;
  }
  if (first == u"msgbox") {
    int answer = w.size() == 2 ? messageBoxAnswer(w[1]) : -1;
    if (answer < 0) return fail("msgbox takes ok, cancel, abort, retry, ignore, yes, no or a number");
    vl::platform::headlessUi().queueAnswer(answer);
    queued = true;
    return true;
  }
  if (first == u"escape" && w.size() == 1) {
    in.kind = Input::Escape;
    return true;
  }
  if (first == u"enter" && w.size() == 1) {
    in.kind = Input::Enter;
    return true;
  }
  if (first == u"pick" && w.size() == 2) {
    if (w[1] == u"last") {
      in.kind = Input::Last;
      return true;
    }
    in.kind = Input::Pick;
    return pointsOf(w, 1, in) ? true : fail("pick takes a point x,y[,z] or last");
  }
  struct Sel {
    const char16_t* name;
    Input::Kind kind;
    std::size_t min;
  };
  static const Sel selections[] = {{u"window", Input::Window, 2},    {u"crossing", Input::Crossing, 2},
                                   {u"wpolygon", Input::WPolygon, 3}, {u"cpolygon", Input::CPolygon, 3},
                                   {u"fence", Input::Fence, 2}};
  for (const Sel& s : selections) {
    if (first != s.name || w.size() < 2) continue;
    in.kind = s.kind;
    if (!pointsOf(w, 1, in)) return fail(utf8(s.name) + " takes points x,y[,z]");
    if ((s.kind == Input::Window || s.kind == Input::Crossing) ? in.points.size() != 2 : in.points.size() < s.min)
      return fail(utf8(s.name) + " has the wrong number of points");
    return true;
  }
  if (first == u"sample" && w.size() >= 2) {
    in.kind = Input::Sample;
    double status;
    if (!vl::editor::parseReal(w[1], status)) return fail("sample takes a status number first");
    in.status = static_cast<int>(status);
    if (w.size() >= 3) {
      std::u16string value(t.substr(t.find(w[2], t.find(w[1]) + w[1].size())));
      double p[3];
      double r;
      std::u16string quoted;
      if (vl::editor::parsePoint(value, nullptr, p)) in.points.push_back({p[0], p[1], p[2]});
      else if (vl::editor::parseReal(value, r)) { in.real = r; in.hasReal = true; }
      else if (unquote(value, quoted)) in.text = quoted;
      else return fail("sample takes a point, a number or a quoted text after its status");
    }
    return true;
  }
  in.kind = Input::Text;
  in.text = std::u16string(t);
  // A text answer keeps inner spaces; the line's ends are trimmed.
  while (!in.text.empty() && (in.text.back() == u' ' || in.text.back() == u'\t')) in.text.pop_back();
  while (!in.text.empty() && (in.text.front() == u' ' || in.text.front() == u'\t')) in.text.erase(0, 1);
  if (in.text == u"\"\"") in.text.clear();  // an empty text that is not Enter
  return true;
}

bool Script::load(const std::string& path, std::vector<ScriptLine>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  lines = fromText(ss.str());
  return true;
}

std::vector<ScriptLine> Script::fromText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<ScriptLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t b = line.find_first_not_of(" \t");
    // Comments are skipped; an empty line is Enter.
    if (b == std::string_view::npos || line[b] != '#')
      if (!(end == std::string_view::npos && line.empty())) lines.push_back({number, wide(line)});
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

int Script::readAnswer(Input& input) {
  while (m_next < m_lines.size()) {
    const ScriptLine& line = m_lines[m_next++];
    std::vector<std::u16string> w = words(line.text);
    if (!w.empty() && w[0] == u"expect") {
      if (!expectation(line)) return -1;
      continue;
    }
    if (!w.empty() && w[0] == u"picture") {
      if (!pictureDirective(line)) return -1;
      continue;
    }
    bool queued;
    std::string error;
    if (!parseAnswer(line, input, queued, error)) {
      m_directiveError = error;
      return -1;
    }
    if (!queued) return 1;
    // What the line queued, to tell later whether it was taken.
    if (w[0] == u"dialog") {
      UINT id = 0;
      vl::afx::DialogAnswer answer;
      std::string why;
      std::u16string_view t = line.text;
      if (vl::afx::parseDialogAnswer(t.substr(t.find(u"dialog") + 6), id, answer, why))
        m_queued.push_back({Queued::dialog, id, line.number});
    } else if (w[0] == u"menu") {
      m_queued.push_back({Queued::menu, 0, line.number});
    } else if (w[0] == u"file") {
      m_queued.push_back({Queued::file, 0, line.number});
    } else if (w[0] == u"msgbox") {
      m_queued.push_back({Queued::box, 0, line.number});
    }
  }
  return 0;
}

bool Script::expectation(const ScriptLine& line) {
  std::u16string_view t = line.text;
  std::vector<std::u16string> w = words(t);
  auto fail = [&](const std::string& why) {
    m_directiveError = where(line) + ": " + why;
    return false;
  };
  auto quotedRest = [&](std::size_t afterWord, std::u16string& out) {
    std::size_t at = t.find(w[afterWord]) + w[afterWord].size();
    std::u16string rest(t.substr(at));
    while (!rest.empty() && (rest.front() == u' ' || rest.front() == u'\t')) rest.erase(0, 1);
    while (!rest.empty() && (rest.back() == u' ' || rest.back() == u'\t')) rest.pop_back();
    return unquote(rest, out);
  };
  if (w.size() >= 3 && w[1] == u"output") {
    std::u16string wanted;
    if (!quotedRest(1, wanted)) return fail("expect output takes a quoted text");
    const auto& log = vl::editor::session().logEntries();
    for (std::size_t i = m_outputSeen; i < log.size(); ++i) {
      if (log[i].kind != vl::editor::LogEntry::Print && log[i].kind != vl::editor::LogEntry::Prompt) continue;
      if (log[i].text.find(wanted) != std::u16string::npos) {
        m_outputSeen = i + 1;
        return true;
      }
    }
    return fail("expected the output \"" + utf8(wanted) + "\", which the command line did not show");
  }
  if (w.size() >= 3 && w[1] == u"failure") {
    std::u16string wanted;
    if (!quotedRest(1, wanted)) return fail("expect failure takes a quoted text");
    m_expectedFailures.push_back({line.number, wanted, false});
    return true;
  }
  if ((w.size() == 4 || w.size() == 5) && w[1] == u"entities") {
    double wantedCount = 0;
    if (!vl::editor::parseReal(w[3], wantedCount) || wantedCount < 0)
      return fail("expect entities takes a layer (or *), a count and an optional type");
    auto upper = [](std::u16string text) {
      for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
      return text;
    };
    std::u16string layer = upper(w[2]);
    std::u16string type = w.size() == 5 ? upper(w[4]) : std::u16string();
    GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
    GcDbBlockTableRecord* space = nullptr;
    if (!db || gcdbOpenObject(space, db->modelSpaceId(), GcDb::kForRead) != Gcad::eOk || !space)
      return fail("there is no drawing to count entities in");
    long found = 0;
    GcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) == Gcad::eOk) {
      for (; !it->done(); it->step()) {
        GcDbEntity* entity = nullptr;
        if (it->getEntity(entity, GcDb::kForRead) != Gcad::eOk || !entity) continue;
        GcChar* name = entity->layer();
        bool onLayer = layer == u"*" || (name && upper(name) == layer);
        std::free(name);
        bool ofType = type.empty() || upper(entity->isA()->dxfName()) == type;
        if (onLayer && ofType) ++found;
        entity->close();
      }
      delete it;
    }
    space->close();
    if (found == long(wantedCount)) return true;
    std::string what = (type.empty() ? std::string("entities") : utf8(type) + " entities") +
                       (layer == u"*" ? std::string() : " on layer " + utf8(w[2]));
    return fail("expected " + utf8(w[3]) + " " + what + ", found " + std::to_string(found));
  }
  return fail("expect takes output \"<text>\", entities <layer> <count> [<type>] or failure \"<text>\" "
              "(a dialog's controls are expected inside its answer)");
}

bool Script::pictureDirective(const ScriptLine& line) {
  std::u16string_view t = line.text;
  std::size_t at = t.find(u"picture") + 7;
  std::u16string_view rest = t.substr(at);
  while (!rest.empty() && (rest.front() == u' ' || rest.front() == u'\t')) rest.remove_prefix(1);
  // The quoted file, then the optional size.
  std::size_t close = rest.size() > 1 && rest.front() == u'"' ? rest.find(u'"', 1) : std::u16string_view::npos;
  while (close != std::u16string_view::npos && rest[close - 1] == u'\\') close = rest.find(u'"', close + 1);
  std::u16string file;
  const char* form = "picture \"<file>\" [<width> <height>]";
  if (close == std::u16string_view::npos || !unquote(rest.substr(0, close + 1), file)) {
    m_directiveError = where(line) + ": expected " + form;
    return false;
  }
  std::vector<std::u16string> size = words(rest.substr(close + 1));
  double width = 800, height = 600;
  if (!(size.empty() || (size.size() == 2 && vl::editor::parseReal(size[0], width) &&
                         vl::editor::parseReal(size[1], height)))) {
    m_directiveError = where(line) + ": expected " + form;
    return false;
  }
  std::string why;
  if (!writeDrawingPicture(utf8(file), int(width), int(height), why)) {
    m_directiveError = where(line) + ": " + why;
    return false;
  }
  vl::editor::session().log(vl::editor::LogEntry::Note, u"picture of the drawing written to " + file);
  return true;
}

void Script::failure(const std::string& text) {
  for (ExpectedFailure& expected : m_expectedFailures) {
    if (expected.seen || wide(text).find(expected.text) == std::u16string::npos) continue;
    expected.seen = true;
    vl::editor::session().log(vl::editor::LogEntry::Note, u"expected failure: " + wide(text));
    return;
  }
  vl::editor::session().log(vl::editor::LogEntry::Error, wide(text));
  m_failures.push_back(text);
}

std::string Script::takeFailure() {
  if (m_failures.empty()) return {};
  std::string first = m_failures.front();
  if (m_failures.size() > 1) first += " (and " + std::to_string(m_failures.size() - 1) + " more failures)";
  m_failures.clear();
  return first;
}

void Script::checkLeftovers() {
  auto unused = [&](Queued::Kind kind, UINT id, std::size_t left, const std::string& what) {
    std::vector<int> lines;
    for (const Queued& q : m_queued)
      if (q.kind == kind && (kind != Queued::dialog || q.id == id)) lines.push_back(q.line);
    for (std::size_t i = lines.size() - std::min(left, lines.size()); i < lines.size(); ++i)
      failure("script line " + std::to_string(lines[i]) + ": " + what + " was never taken");
  };
  std::vector<UINT> dialogs;
  for (const Queued& q : m_queued)
    if (q.kind == Queued::dialog && std::find(dialogs.begin(), dialogs.end(), q.id) == dialogs.end())
      dialogs.push_back(q.id);
  for (UINT id : dialogs)
    unused(Queued::dialog, id, vl::afx::scriptedDriver().pending(id),
           "the answer for dialog " + std::to_string(id) + " (the dialog did not show)");
  unused(Queued::menu, 0, vl::afx::scriptedDriver().pendingMenuChoices(), "the menu choice (no popup menu showed)");
  unused(Queued::file, 0, vl::afx::scriptedDriver().pendingFileChoices(), "the file choice (no file dialog showed)");
  unused(Queued::box, 0, vl::platform::headlessUi().pendingAnswers(), "the message box answer (no box showed)");
  for (const ExpectedFailure& expected : m_expectedFailures)
    if (!expected.seen)
      failure("script line " + std::to_string(expected.line) + ": the expected failure \"" + utf8(expected.text) +
              "\" did not happen");
}

bool Script::next(Input& input) {
  if (!m_directiveError.empty()) return false;
  int got = readAnswer(input);
  if (got == 0) m_exhausted = true;
  return got == 1;
}

namespace {

// "script line 9: no such control" from dialog 360 as
// "script line 9: dialog 360: no such control".
std::string withDialog(const vl::afx::DialogEvent& event) {
  std::string text = event.text;
  if (event.dialogId == 0) return text;
  std::string place = "dialog " + std::to_string(event.dialogId) + ": ";
  if (text.rfind("script line ", 0) == 0) {
    std::size_t colon = text.find(": ");
    if (colon != std::string::npos) return text.substr(0, colon + 2) + place + text.substr(colon + 2);
  }
  return place + text;
}

}  // namespace

bool Script::run(std::string& error) {
  vl::afx::setDialogEventSink([this](const vl::afx::DialogEvent& event) {
    if (event.failure) failure(withDialog(event));
    else vl::editor::session().log(vl::editor::LogEntry::Note, wide(withDialog(event)));
  });
  struct SinkGuard {
    ~SinkGuard() { vl::afx::setDialogEventSink({}); }
  } guard;
  // A reason the run stops for goes into the session log as well.
  auto stop = [&](std::string why) {
    vl::editor::session().log(vl::editor::LogEntry::Error, wide(why));
    error = std::move(why);
    return false;
  };
  for (;;) {
    Input in;
    int got = readAnswer(in);
    if (got == 0) {
      checkLeftovers();
      error = takeFailure();
      return error.empty();
    }
    if (got < 0) return stop(m_directiveError);
    std::string at = "script line " + std::to_string(in.line);
    if (in.kind == Input::Enter) continue;  // nothing to repeat at the command line
    if (in.kind != Input::Text) return stop(at + ": a selection, pick or sample where a command belongs");
    if (in.text.starts_with(u"(")) {
      std::u16string name;
      gds_resbuf* args = nullptr;
      std::string why;
      if (!parseLispCall(in.text, name, args, why)) return stop(at + ": " + why);
      gds_resbuf* result = nullptr;
      int rc = vl::editor::invokeLispFunction(name, args, &result);
      gcutRelRb(args);
      if (rc == RTNORM) vl::editor::session().log(vl::editor::LogEntry::Print, u"=> " + lispText(result));
      gcutRelRb(result);
      if (rc != RTNORM) return stop(at + ": the LISP call " + utf8(in.text) + " failed");
      error = takeFailure();
      if (!error.empty()) return false;
      continue;
    }
    int rc = vl::editor::executeCommand(in.text);
    vl::editor::finishWaitingCommands();
    if (!m_directiveError.empty()) return stop(m_directiveError);
    if (rc == RTERROR) {
      std::string why = at + ": the command " + utf8(in.text) + " is unknown or failed";
      const auto& log = vl::editor::session().logEntries();
      for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->kind == vl::editor::LogEntry::Error) {
          why += " (" + utf8(it->text) + ")";
          break;
        }
      return stop(why);
    }
    if (m_exhausted) return stop(at + ": the script ended while the command " + utf8(in.text) + " waited for input");
    error = takeFailure();
    if (!error.empty()) return false;
  }
}

namespace {

struct Reader {
  std::u16string_view s;
  std::size_t i = 0;
  void skip() {
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  }
};

gds_resbuf* append(gds_resbuf**& tail, gds_resbuf* rb) {
  *tail = rb;
  while (*tail) tail = &(*tail)->rbnext;
  return rb;
}

bool readValue(Reader& r, gds_resbuf**& tail, std::string& error);

bool readList(Reader& r, gds_resbuf**& tail, std::string& error) {
  // A list of two or three numbers is a point; any other list stays a list.
  gds_resbuf* items = nullptr;
  gds_resbuf** itemTail = &items;
  for (;;) {
    r.skip();
    if (r.i >= r.s.size()) {
      gcutRelRb(items);
      error = "a list is not closed";
      return false;
    }
    if (r.s[r.i] == u')') {
      ++r.i;
      break;
    }
    if (!readValue(r, itemTail, error)) {
      gcutRelRb(items);
      return false;
    }
  }
  int count = 0;
  bool numbers = true;
  for (gds_resbuf* rb = items; rb; rb = rb->rbnext, ++count)
    numbers = numbers && (rb->restype == RTREAL || rb->restype == RTSHORT || rb->restype == RTLONG);
  if (numbers && (count == 2 || count == 3)) {
    gds_resbuf* p = gcutNewRb(count == 2 ? RTPOINT : RT3DPOINT);
    int k = 0;
    for (gds_resbuf* rb = items; rb; rb = rb->rbnext, ++k)
      p->resval.rpoint[k] = rb->restype == RTREAL ? rb->resval.rreal
                            : rb->restype == RTSHORT ? rb->resval.rint : rb->resval.rlong;
    gcutRelRb(items);
    append(tail, p);
    return true;
  }
  append(tail, gcutNewRb(RTLB));
  if (items) append(tail, items);
  append(tail, gcutNewRb(RTLE));
  return true;
}

bool readValue(Reader& r, gds_resbuf**& tail, std::string& error) {
  r.skip();
  if (r.i >= r.s.size()) {
    error = "a value is missing";
    return false;
  }
  char16_t c = r.s[r.i];
  if (c == u'\'' && r.i + 1 < r.s.size() && r.s[r.i + 1] == u'(') {
    r.i += 2;
    return readList(r, tail, error);
  }
  if (c == u'(') {
    ++r.i;
    return readList(r, tail, error);
  }
  if (c == u'"') {
    std::size_t j = r.i + 1;
    while (j < r.s.size() && r.s[j] != u'"') j += r.s[j] == u'\\' ? 2 : 1;
    if (j >= r.s.size()) {
      error = "a text is not closed";
      return false;
    }
    std::u16string text;
    unquote(r.s.substr(r.i, j - r.i + 1), text);
    r.i = j + 1;
    append(tail, gcutBuildList(RTSTR, text.c_str(), 0));
    return true;
  }
  std::size_t j = r.i;
  while (j < r.s.size() && r.s[j] != u' ' && r.s[j] != u')' && r.s[j] != u'(') ++j;
  std::u16string atom(r.s.substr(r.i, j - r.i));
  r.i = j;
  std::u16string up = atom;
  for (char16_t& ch : up)
    if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
  if (up == u"NIL") { append(tail, gcutNewRb(RTNIL)); return true; }
  if (up == u"T") { append(tail, gcutNewRb(RTT)); return true; }
  double v;
  if (!vl::editor::parseReal(atom, v)) {
    error = "\"" + utf8(atom) + "\" is not a value (texts are quoted)";
    return false;
  }
  bool integer = atom.find_first_of(u".eE") == std::u16string::npos;
  if (integer && v >= -32768 && v <= 32767) append(tail, gcutBuildList(RTSHORT, static_cast<int>(v), 0));
  else if (integer) append(tail, gcutBuildList(RTLONG, static_cast<std::int32_t>(v), 0));
  else append(tail, gcutBuildList(RTREAL, v, 0));
  return true;
}

}  // namespace

bool parseLispCall(std::u16string_view text, std::u16string& name, gds_resbuf*& args, std::string& error) {
  args = nullptr;
  Reader r{text};
  r.skip();
  if (r.i >= text.size() || text[r.i] != u'(') {
    error = "a LISP call begins with (";
    return false;
  }
  ++r.i;
  r.skip();
  std::size_t j = r.i;
  while (j < text.size() && text[j] != u' ' && text[j] != u')') ++j;
  name = std::u16string(text.substr(r.i, j - r.i));
  r.i = j;
  if (name.empty()) {
    error = "a LISP call names its function first";
    return false;
  }
  gds_resbuf** tail = &args;
  for (;;) {
    r.skip();
    if (r.i >= text.size()) {
      gcutRelRb(args);
      args = nullptr;
      error = "the LISP call is not closed";
      return false;
    }
    if (text[r.i] == u')') {
      ++r.i;
      r.skip();
      if (r.i != text.size()) {
        gcutRelRb(args);
        args = nullptr;
        error = "text follows the LISP call";
        return false;
      }
      return true;
    }
    if (!readValue(r, tail, error)) {
      gcutRelRb(args);
      args = nullptr;
      return false;
    }
  }
}

std::u16string lispText(const gds_resbuf* v) {
  std::u16string out;
  char buf[96];
  for (; v; v = v->rbnext) {
    if (!out.empty() && out.back() != u'(' && v->restype != RTLE) out += u' ';
    switch (v->restype) {
      case RTNIL: out += u"nil"; break;
      case RTT: out += u"T"; break;
      case RTVOID: break;
      case RTSTR:
        out += u'"';
        out += v->resval.rstring ? v->resval.rstring : u"";
        out += u'"';
        break;
      case RTSHORT: out += wide(std::to_string(v->resval.rint)); break;
      case RTLONG: out += wide(std::to_string(v->resval.rlong)); break;
      case RTREAL: case RTANG: std::snprintf(buf, sizeof buf, "%.6g", v->resval.rreal); out += wide(buf); break;
      case RTPOINT: case RT3DPOINT:
        std::snprintf(buf, sizeof buf, "(%.6g %.6g %.6g)", v->resval.rpoint[0], v->resval.rpoint[1], v->resval.rpoint[2]);
        out += wide(buf);
        break;
      case RTENAME: std::snprintf(buf, sizeof buf, "<Entity name: %x>", v->resval.rlname[0]); out += wide(buf); break;
      case RTLB: out += u"("; break;
      case RTLE: out += u")"; break;
      default: out += u"?"; break;
    }
  }
  return out.empty() ? u"nil" : out;
}

}  // namespace vl::hostprog
