// Prompts, printed text and the display calls, all to the session log.
#include <cstdarg>
#include <cstdio>

#include "editor_internal.h"
#include "gced/gced.h"
#include "platform/ui.h"

using namespace vl::editor;

int gcedPrompt(const GcChar* text) {
  session().log(LogEntry::Prompt, text ? text : u"");
  return RTNORM;
}

int gcutPrintf(const GcChar* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::u16string out;
  for (const GcChar* f = format ? format : u""; *f; ++f) {
    if (*f != u'%') {
      out += *f;
      continue;
    }
    std::string spec = "%";
    ++f;
    while (*f && std::u16string_view(u"-+ #0123456789.l").find(*f) != std::u16string_view::npos)
      spec += static_cast<char>(*f++);
    if (!*f) break;
    char buf[128];
    switch (*f) {
      case u's': {
        const GcChar* s = va_arg(ap, const GcChar*);
        out += s ? s : u"(null)";
        break;
      }
      case u'c': out += static_cast<char16_t>(va_arg(ap, int)); break;
      case u'd': case u'i': case u'u': case u'x': case u'X':
        spec += static_cast<char>(*f);
        if (spec.find('l') != std::string::npos) std::snprintf(buf, sizeof buf, spec.c_str(), va_arg(ap, long));
        else std::snprintf(buf, sizeof buf, spec.c_str(), va_arg(ap, int));
        out += wide(buf);
        break;
      case u'f': case u'g': case u'e': case u'G': case u'E':
        spec += static_cast<char>(*f);
        std::snprintf(buf, sizeof buf, spec.c_str(), va_arg(ap, double));
        out += wide(buf);
        break;
      case u'%': out += u'%'; break;
      default: out += u'%'; out += *f; break;
    }
  }
  va_end(ap);
  session().log(LogEntry::Print, out);
  return RTNORM;
}

int gcedRedraw(const gds_name entity, int mode) {
  std::u16string what = entity ? u"entity " + wide(std::to_string(entity[0])) : u"drawing";
  session().log(mode == 3 || mode == 4 ? LogEntry::Highlight : LogEntry::Redraw,
                what + u" mode " + wide(std::to_string(mode)));
  return RTNORM;
}

int gcedGrDraw(const gds_point from, const gds_point to, int color, int highlight) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%g,%g -> %g,%g colour %d%s", from[0], from[1], to[0], to[1], color,
                highlight ? " highlighted" : "");
  session().log(LogEntry::GrDraw, wide(buf));
  return RTNORM;
}

int gcedGrClear() {
  session().log(LogEntry::Redraw, u"graphics cleared");
  return RTNORM;
}

int gcedUpdateDisplay() {
  session().log(LogEntry::Redraw, u"display updated");
  return RTNORM;
}

int gds_regen() {
  session().log(LogEntry::Redraw, u"drawing regenerated");
  return RTNORM;
}

int gcedInitDialog(int useDialog) {
  session().log(LogEntry::Note, useDialog ? u"next command shows its dialog" : u"next command asks on the command line");
  setNextCommandShowsDialog(useDialog != 0);
  return RTNORM;
}

HWND gdsw_cadMainWnd() {
  if (!vl::platform::mainWindow()) vl::platform::setMainWindow(vl::platform::createWindowHandle());
  return vl::platform::mainWindow();
}
