// User input: points, numbers, angles, keywords and texts from the
// session's answers, with the options of gcedInitGet.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "editor_internal.h"
#include "gcdb/HostSession.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"

namespace vl::editor {
namespace {

GetOptions g_options;

std::u16string lineNote(const Input& in) {
  return in.line ? u" (script line " + wide(std::to_string(in.line)) + u")" : u"";
}

void lastPoint(double p[3]) {
  gds_resbuf rb{};
  p[0] = p[1] = p[2] = 0.0;
  if (gcedGetVar(u"LASTPOINT", &rb) == RTNORM)
    for (int i = 0; i < 3; ++i) p[i] = rb.resval.rpoint[i];
}

// Keyword answers common to every get call.
int keywordOf(const GetOptions& options, const Input& in) {
  if (in.kind != Input::Text) return RTERROR;
  std::u16string k = matchKeyword(options, in.text);
  if (k.empty()) {
    if (!(options.bits & RSG_OTHER)) return RTERROR;
    vl::host::setInputText(in.text);
    return RTKWORD;
  }
  vl::host::setInputText(k);
  return RTKWORD;
}

// A number answer that passes the options.
bool numberPasses(const GetOptions& options, double v) {
  if ((options.bits & RSG_NOZERO) && v == 0.0) return false;
  if ((options.bits & RSG_NONEG) && v < 0.0) return false;
  return true;
}

}  // namespace

int ask(const GcChar* prompt, Input& input) {
  if (prompt && *prompt) session().log(LogEntry::Prompt, prompt);
  if (!nextAnswer(input)) {
    session().log(LogEntry::Error, u"the input ran out while a prompt waited" +
                                       (prompt ? u": " + std::u16string(prompt) : u""));
    noteCancel();
    return RTCAN;
  }
  if (input.kind == Input::Escape) {
    session().log(LogEntry::Note, u"*Cancel*");
    noteCancel();
    return RTCAN;
  }
  return RTNORM;
}

void refuse(const Input& input, std::u16string_view what) {
  std::u16string shown = input.kind == Input::Text ? u"\"" + input.text + u"\"" : u"this answer";
  session().log(LogEntry::Error, u"Invalid input: " + shown + u" is not " + std::u16string(what) +
                                     lineNote(input));
}

GetOptions takeOptions() {
  GetOptions o = std::move(g_options);
  g_options = GetOptions();
  return o;
}

// A keyword's capital letters at its start are the least one may type of
// it ("STatus": "ST", "STA", ...); a keyword without capitals takes any
// start, one in capitals only takes the whole word.
static bool keywordTaken(const std::u16string& keyword, const std::u16string& typed) {
  std::size_t least = 0;
  while (least < keyword.size() && ((keyword[least] >= u'A' && keyword[least] <= u'Z') ||
                                    (keyword[least] >= u'0' && keyword[least] <= u'9')))
    ++least;
  std::u16string k = upper(keyword);
  return k.starts_with(typed) && typed.size() >= std::max<std::size_t>(least, 1);
}

std::u16string matchKeyword(const GetOptions& options, std::u16string_view text) {
  bool global = !text.empty() && text[0] == u'_';
  if (global) text.remove_prefix(1);
  std::u16string t = upper(text);
  if (t.empty()) return u"";
  const auto& names = global ? options.global : options.local;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (upper(names[i]) == t) return options.global[i];
  int found = -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (keywordTaken(names[i], t)) {
      if (found >= 0) return u"";
      found = static_cast<int>(i);
    }
  return found >= 0 ? options.global[found] : u"";
}

GetOptions parseKeywordList(std::u16string_view k) {
  GetOptions o;
  std::vector<std::u16string> words;
  std::u16string w;
  for (std::size_t i = 0; i <= k.size(); ++i) {
    if (i == k.size() || k[i] == u' ' || k[i] == u',') {
      // "~" hides a keyword from the prompt; it is still taken.
      if (!w.empty() && w[0] == u'~') w.erase(0, 1);
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += k[i];
    }
  }
  auto split = std::find_if(words.begin(), words.end(), [](const auto& s) { return s[0] == u'_'; });
  o.local.assign(words.begin(), split);
  for (auto it = split; it != words.end(); ++it)
    o.global.push_back((*it)[0] == u'_' ? it->substr(1) : *it);
  if (o.global.size() != o.local.size()) o.global = o.local;
  return o;
}

}  // namespace vl::editor

using namespace vl::editor;

int gcedInitGet(int options, const GcChar* keywords) {
  GetOptions o = parseKeywordList(keywords ? keywords : u"");
  o.bits = options;
  g_options = std::move(o);
  return RTNORM;
}

// Shared by the point, corner and distance calls.
static int getPointLike(const gds_point base, const GcChar* prompt, gds_point result) {
  GetOptions options = takeOptions();
  for (;;) {
    Input in;
    if (int rc = ask(prompt, in); rc != RTNORM) return rc;
    if (in.kind == Input::Enter) {
      if (options.bits & RSG_NONULL) { refuse(in, u"allowed to be empty"); continue; }
      return RTNONE;
    }
    if (in.kind == Input::Pick && !in.points.empty()) {
      for (int i = 0; i < 3; ++i) result[i] = in.points[0][i];
      session().setLastPoint(result);
      return RTNORM;
    }
    if (in.kind == Input::Text) {
      double from[3];
      if (base) gds_point_set(base, from);
      else lastPoint(from);
      if (parsePoint(in.text, from, result)) {
        session().setLastPoint(result);
        return RTNORM;
      }
      if (int rc = keywordOf(options, in); rc == RTKWORD) return rc;
    }
    refuse(in, u"a point");
  }
}

int gcedGetPoint(const gds_point base, const GcChar* prompt, gds_point result) {
  return getPointLike(base, prompt, result);
}

int gcedGetCorner(const gds_point base, const GcChar* prompt, gds_point result) {
  return getPointLike(base, prompt, result);
}

static int getNumber(const GcChar* prompt, const gds_point base, double scale, bool integer,
                     bool angle, double& out) {
  GetOptions options = takeOptions();
  for (;;) {
    Input in;
    if (int rc = ask(prompt, in); rc != RTNORM) return rc;
    if (in.kind == Input::Enter) {
      if (options.bits & RSG_NONULL) { refuse(in, u"allowed to be empty"); continue; }
      return RTNONE;
    }
    double v;
    double p[3];
    if (in.kind == Input::Text && parseReal(in.text, v) && (!integer || v == std::floor(v))) {
      v *= scale;
      if (numberPasses(options, v)) {
        out = v;
        return RTNORM;
      }
    } else if (base && (in.kind == Input::Text ? parsePoint(in.text, base, p)
                                                : (in.kind == Input::Pick && !in.points.empty()))) {
      if (in.kind == Input::Pick)
        for (int i = 0; i < 3; ++i) p[i] = in.points[0][i];
      double dx = p[0] - base[0], dy = p[1] - base[1];
      v = angle ? std::atan2(dy, dx) : std::hypot(dx, dy);
      if (angle && v < 0) v += 2 * M_PI;
      if (numberPasses(options, v)) {
        out = v;
        return RTNORM;
      }
    } else if (int rc = keywordOf(options, in); rc == RTKWORD) {
      return rc;
    }
    refuse(in, integer ? u"a whole number" : angle ? u"an angle" : u"a number");
  }
}

int gcedGetReal(const GcChar* prompt, gds_real* result) {
  return getNumber(prompt, nullptr, 1.0, false, false, *result);
}

int gcedGetInt(const GcChar* prompt, int* result) {
  double v = 0;
  int rc = getNumber(prompt, nullptr, 1.0, true, false, v);
  if (rc == RTNORM) *result = static_cast<int>(v);
  return rc;
}

int gcedGetDist(const gds_point base, const GcChar* prompt, gds_real* result) {
  return getNumber(prompt, base, 1.0, false, false, *result);
}

int gcedGetAngle(const gds_point base, const GcChar* prompt, gds_real* result) {
  return getNumber(prompt, base, M_PI / 180.0, false, true, *result);
}

int gcedGetOrient(const gds_point base, const GcChar* prompt, gds_real* result) {
  return getNumber(prompt, base, M_PI / 180.0, false, true, *result);
}

int gcedGetKword(const GcChar* prompt, GcChar* result) {
  GetOptions options = takeOptions();
  for (;;) {
    Input in;
    if (int rc = ask(prompt, in); rc != RTNORM) return rc;
    if (in.kind == Input::Enter) {
      if (options.bits & RSG_NONULL) { refuse(in, u"allowed to be empty"); continue; }
      if (result) result[0] = 0;
      return RTNONE;
    }
    if (in.kind == Input::Text) {
      std::u16string k = matchKeyword(options, in.text);
      if (k.empty() && (options.bits & RSG_OTHER)) k = in.text;
      if (!k.empty()) {
        k.resize(std::min<std::size_t>(k.size(), 133));
        if (result) std::copy(k.c_str(), k.c_str() + k.size() + 1, result);
        vl::host::setInputText(k);
        return RTNORM;
      }
    }
    refuse(in, u"one of the keywords");
  }
}

int gcedGetString(int cronly, const GcChar* prompt, GcChar* result, std::size_t bufferSize) {
  takeOptions();
  Input in;
  if (int rc = ask(prompt, in); rc != RTNORM) {
    if (result && bufferSize) result[0] = 0;
    return rc;
  }
  std::u16string text = in.kind == Input::Text ? in.text : u"";
  if (!cronly) text = text.substr(0, text.find(u' '));
  vl::host::setInputText(text);
  if (!result || bufferSize == 0) return RTNORM;
  bool cut = text.size() >= bufferSize;
  if (cut) text.resize(bufferSize - 1);
  std::copy(text.c_str(), text.c_str() + text.size() + 1, result);
  return cut ? RTINPUTTRUNCATED : RTNORM;
}
