// The point prompt with keywords.
#include "services/jig/point_jig.h"

#include "gcdb/GcDbEntities.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "gcge/GcGeTol.h"
#include "table/result_codes.h"

namespace {

// Not a result: prompt again.
constexpr int kRetry = 0;

// The host's status for text typed at a drag that is not a keyword.
constexpr int kStatusOtherText = -10;

constexpr int kControlsWithBase = IcEdJig::kAccept3dCoordinates;
constexpr int kControlsFree = IcEdJig::kAccept3dCoordinates | IcEdJig::kAcceptMouseUpAsPoint;

void toWorld(const double* ucs, GcGePoint3d& world) {
  gds_point from = {ucs[0], ucs[1], ucs[2]};
  gds_point to = {0, 0, 0};
  gcdbUcs2Wcs(from, to, 0);
  world = GcGePoint3d(to[0], to[1], to[2]);
}

void toUser(const GcGePoint3d& world, double* ucs) {
  gds_point from = {world.x, world.y, world.z};
  gcdbWcs2Ucs(from, ucs, 0);
}

}  // namespace

std::u16string formatPromptText(const std::u16string& format, const std::u16string& argument) {
  std::u16string out;
  bool used = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char16_t c = format[i];
    if (c != u'%' || i + 1 == format.size()) {
      out += c;
      continue;
    }
    char16_t next = format[i + 1];
    if (next == u'%') {
      out += u'%';
      ++i;
    } else if (!used && (next == u's' || next == u'S')) {
      out += argument;
      used = true;
      ++i;
    } else if (!used && next == u'l' && i + 2 < format.size() && format[i + 2] == u's') {
      out += argument;
      used = true;
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

VlJigGetPoint::VlJigGetPoint(const double* base, const WCHAR* prompt, const keywordListW* keywords,
                             WCHAR* text, int* sizeSlot)
    : m_baseGiven(base), m_keywords(keywords), m_text(text), m_sizeSlot(sizeSlot) {
  if (sizeSlot) {
    m_size = *sizeSlot;
    *sizeSlot = 0;
  }
  m_prompt = prompt ? prompt : u"";
  if (keywords) {
    std::u16string shown = keywords->promptText();
    if (!shown.empty()) m_prompt = formatPromptText(m_prompt, shown);
    m_keywordString = keywords->keywordString();
  }
  if (base) {
    toWorld(base, m_base);
    m_current = m_base;
    m_controls = kControlsWithBase;
  } else {
    m_controls = kControlsFree;
  }
  m_line = new GcDbLine(m_base, m_base);
}

VlJigGetPoint::~VlJigGetPoint() { delete m_line; }

bool VlJigGetPoint::copyText(const std::u16string& text) {
  if (!m_text || m_size <= 0) return false;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(m_size - 1));
  text.copy(m_text, n);
  m_text[n] = 0;
  m_text[m_size - 1] = 0;
  if (m_sizeSlot) *m_sizeSlot = m_size;
  return true;
}

int VlJigGetPoint::acquire(double point[3], int* index) {
  bool rubberBand = m_baseGiven != nullptr;
  for (;;) {
    setKeywordList(m_keywordString.c_str());
    setDispPrompt(m_prompt.c_str());
    setUserInputControls(m_controls);
    // The host keeps the text of the last keyword or text answer; only a
    // text that this round brought counts as the round's keyword text.
    std::u16string before = keywordText();
    DragStatus status;
    if (rubberBand) {
      m_line->setStartPoint(m_base);
      status = drag();
    } else {
      status = acquirePoint(m_current);
    }
    std::u16string typed = keywordText();
    bool haveText = !typed.empty() && typed != before;

    int s = status;
    if (!rubberBand && s == kKW1) s = kOther;
    int result = kRetry;
    if (s == kNormal || s == kNoChange) {
      if (point) toUser(m_current, point);
      if (rubberBand && haveText) copyText(typed);
      result = RTNORM;
    } else if (s == kStatusOtherText) {
      if (rubberBand && m_text && m_size > 0 && haveText && copyText(typed)) result = RTSTR;
    } else if (s == kCancel) {
      result = RTCAN;
    } else if (s == kOther) {
      int found = -1;
      if (m_keywords && haveText && m_keywords->match(typed.c_str(), found)) {
        if (index) *index = found;
        result = RTKWORD;
      } else if (haveText && copyText(typed)) {
        result = RTSTR;
      }
    } else if (s == kNull) {
      result = RTNONE;
    } else if (s > 0) {
      if (m_keywords && s <= static_cast<int>(m_keywords->count)) {
        if (index) *index = s - 1;
        result = RTKWORD;
      }
    } else {
      result = RTERROR;
    }
    if (result != kRetry) return result;
    gcutPrintf(u"%s", m_invalidInput.c_str());
  }
}

IcEdJig::DragStatus VlJigGetPoint::sampler() {
  GcGePoint3d p = m_current;
  DragStatus status = acquirePoint(p, m_base);
  if (status == kNormal && p.distanceTo(m_current) < GcGeContext::gTol.equalPoint()) return kNoChange;
  m_current = p;
  return status;
}

bool VlJigGetPoint::update() {
  m_line->setEndPoint(m_current);
  return true;
}

GcDbEntity* VlJigGetPoint::entity() const { return m_line; }
