// The session's one document: file name, title, lock, and the text queued
// for its command line.
#include "gced/GcApDocument.h"

#include <deque>

#include "editor_internal.h"
#include "gcdb/GcDbDatabase.h"

void GcApDocument::setFileName(std::u16string path) {
  m_fileName = std::move(path);
  std::size_t cut = m_fileName.find_last_of(u"\\/");
  m_title = cut == std::u16string::npos ? m_fileName : m_fileName.substr(cut + 1);
}

void GcApDocument::setUntitled() {
  m_fileName = kNewDrawingTemplate;
  m_title = u"Drawing1.dwg";
}

namespace {
GcApDocument& document() {
  static GcApDocument* doc = new GcApDocument;
  return *doc;
}
}  // namespace

GcApDocument* GcApDocManager::curDocument() const {
  GcApDocument& doc = document();
  doc.setDatabase(gcdbHostApplicationServices()->workingDatabase());
  return doc.database() ? &doc : nullptr;
}

Gcad::ErrorStatus GcApDocManager::lockDocument(GcApDocument* doc, GcAp::DocLockMode mode,
                                               const GcChar*, const GcChar*, bool) {
  if (!doc) return Gcad::eInvalidInput;
  if (doc->m_lockCount++ == 0) doc->m_lockMode = mode;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcApDocManager::unlockDocument(GcApDocument* doc) {
  if (!doc) return Gcad::eInvalidInput;
  if (doc->m_lockCount == 0) return Gcad::eNotApplicable;
  --doc->m_lockCount;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcApDocManager::sendStringToExecute(GcApDocument* doc, const GcChar* text, bool,
                                                      bool, bool echo) {
  if (!doc || !text) return Gcad::eInvalidInput;
  using namespace vl::editor;
  if (echo) session().log(LogEntry::Note, u"queued for the command line: " + std::u16string(text));
  // Words end at a space or a new line, as typed.
  std::u16string word;
  std::u16string_view t(text);
  for (std::size_t i = 0; i <= t.size(); ++i) {
    if (i == t.size() || t[i] == u' ' || t[i] == u'\n' || t[i] == u'\r') {
      if (i < t.size() || !word.empty()) queueCommandLine(word);
      word.clear();
    } else {
      word += t[i];
    }
  }
  return Gcad::eOk;
}

GcApDocManager* gcDocManagerPtr() {
  static GcApDocManager manager;
  return &manager;
}

GcApDocument* curDoc() { return gcDocManager->curDocument(); }
