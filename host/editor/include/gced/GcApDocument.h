// The host's documents: the one open drawing of the session, its file name
// and title, its lock, and text queued for its command line.
#pragma once

#include <string>

#include "gcdb/GcChar.h"
#include "gcdb/GcErrorStatus.h"

class GcDbDatabase;

namespace GcAp {
enum DocLockMode { kNone = 0, kAutoWrite = 1, kNotLocked = 2, kWrite = 4, kProtectedAutoWrite = 8, kRead = 0x10, kXWrite = 0x20 };
}

class GcApDocument {
public:
  GcDbDatabase* database() const { return m_db; }
  // The full path of the drawing file; for a drawing never saved, the
  // template it was made from (the host's default, kNewDrawingTemplate).
  const GcChar* fileName() const { return m_fileName.c_str(); }
  // The title: the file name without folder; "Drawing1.dwg" for a drawing
  // never saved, so its file name and title differ as in the host.
  const GcChar* docTitle() const { return m_title.c_str(); }
  GcAp::DocLockMode myLockMode() const { return m_lockCount > 0 ? m_lockMode : GcAp::kNotLocked; }
  int lockCount() const { return m_lockCount; }

  // The host's own.
  void setDatabase(GcDbDatabase* db) { m_db = db; }
  void setFileName(std::u16string path);
  // A new drawing, never saved: the template's name and "Drawing1.dwg".
  void setUntitled();
  static constexpr const GcChar* kNewDrawingTemplate = u"icad.dwt";

private:
  friend class GcApDocManager;
  GcDbDatabase* m_db = nullptr;
  std::u16string m_fileName = kNewDrawingTemplate;
  std::u16string m_title = u"Drawing1.dwg";
  int m_lockCount = 0;
  GcAp::DocLockMode m_lockMode = GcAp::kNotLocked;
};

class GcApDocManager {
public:
  GcApDocument* curDocument() const;
  GcApDocument* mdiActiveDocument() const { return curDocument(); }
  // Locks count: each lock needs one unlock. eInvalidInput for a null
  // document, eNotApplicable for an unlock of a document not locked.
  Gcad::ErrorStatus lockDocument(GcApDocument* doc, GcAp::DocLockMode mode = GcAp::kWrite,
                                 const GcChar* globalCmdName = nullptr,
                                 const GcChar* localCmdName = nullptr, bool prompt = true);
  Gcad::ErrorStatus unlockDocument(GcApDocument* doc);
  // Queues the text for the document's command line; it runs when the
  // current command (if any) has ended, as typed: "\n" and " " end a word.
  Gcad::ErrorStatus sendStringToExecute(GcApDocument* doc, const GcChar* text,
                                        bool activate = true, bool wrapUpInactiveDoc = false,
                                        bool echoString = true);
};

GcApDocManager* gcDocManagerPtr();
#define gcDocManager gcDocManagerPtr()
GcApDocument* curDoc();
