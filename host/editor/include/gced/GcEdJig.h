// Jigs: the user drags something until it sits where it should. The drag
// loop asks the jig's sampler for input (acquirePoint, acquireAngle, ...),
// lets it update its entity and ends when the user commits (a click, Enter,
// Escape, a keyword).
//
// Without a screen the motion comes from the session's input: an answer
// that is a jig sample ("sample <status> [value]" in the host script) with
// status 0 (a new value) or -6 (no change) is one motion of the mouse and
// the drag goes on; any other answer ends the drag: a point or number
// (a click there), Enter (kNull), Escape (kCancel), a keyword (kKW1 ...),
// another text (kOther), or a sample with another status (that status).
#pragma once

#include <string>

#include "gcdb/GcDbObjectId.h"
#include "gcdb/GcString.h"
#include "gcdb/MXPLInterface.h"
#include "gcge/GcGePoint3d.h"

class GcDbEntity;

// The host's own jig.
class IcEdJig {
public:
  enum DragStatus {
    kModeless = -17, kNoChange = -6, kCancel = -4, kOther = -3, kNull = -1, kNormal = 0,
    kKW1 = 1, kKW2, kKW3, kKW4, kKW5, kKW6, kKW7, kKW8, kKW9,
  };
  enum UserInputControls {
    kGovernedByOrthoMode = 0x0000, kNullResponseAccepted = 0x0001, kDontEchoCancelForCtrlC = 0x0002,
    kDontUpdateLastPoint = 0x0004, kNoDwgLimitsChecking = 0x0008, kNoZeroResponseAccepted = 0x0010,
    kNoNegativeResponseAccepted = 0x0020, kAccept3dCoordinates = 0x0080, kAcceptMouseUpAsPoint = 0x0100,
    kAnyBlankTerminatesInput = 0x0200, kInitialBlankTerminatesInput = 0x0400,
    kAcceptOtherInputString = 0x0800,
  };

  virtual ~IcEdJig() = default;

  // Runs the drag loop and gives the host's status of the input that ended
  // it (a click kNormal, Enter kNull, Escape kCancel, a keyword kKW1 ...,
  // other text kOther), whatever the sampler made of that input; the sampler
  // only decides whether the jig updates (kNormal) or not (kNoChange).
  DragStatus drag();
  virtual DragStatus sampler() = 0;
  virtual bool update() = 0;
  virtual GcDbEntity* entity() const = 0;
  // Appends the entity to the current space of the working database; the
  // entity is closed and belongs to the database then. Null id on failure.
  GcDbObjectId append();

  // The sampler's input. Values are in world coordinates, angles in radians.
  // Called outside drag(), each shows the prompt first.
  DragStatus acquirePoint(GcGePoint3d& point);
  DragStatus acquirePoint(GcGePoint3d& point, const GcGePoint3d& base);
  DragStatus acquireDist(double& distance);
  DragStatus acquireDist(double& distance, const GcGePoint3d& base);
  DragStatus acquireAngle(double& angle);
  DragStatus acquireAngle(double& angle, const GcGePoint3d& base);
  DragStatus acquireString(GcString& text);

  void setDispPrompt(const GcChar* prompt) { m_prompt = prompt ? prompt : u""; }
  const GcChar* dispPrompt() const { return m_prompt.c_str(); }
  void setKeywordList(const GcChar* keywords) { m_keywords = keywords ? keywords : u""; }
  const GcChar* keywordList() const { return m_keywords.c_str(); }
  void setUserInputControls(UserInputControls controls) { m_controls = controls; }
  void setUserInputControls(int controls) { m_controls = static_cast<UserInputControls>(controls); }
  UserInputControls userInputControls() const { return m_controls; }
  // The text of the last keyword or other text the sampler got.
  const GcChar* keywordText() const { return m_keywordText.c_str(); }

private:
  DragStatus acquire(int kind, const GcGePoint3d* base, GcGePoint3d* point, double* value, GcString* text);
  std::u16string m_prompt, m_keywords, m_keywordText;
  UserInputControls m_controls = kGovernedByOrthoMode;
  bool m_final = false;        // the last acquire ended the drag
  DragStatus m_hostStatus = kNormal;  // the status of the input that ended it
  bool m_dragging = false;     // inside drag(), which shows the prompt itself
};

// The bridge's jig, the base of plug-ins' jigs.
class GcEdJig : public IcEdJig {};

class GcEdJig2 : public GcEdJig, public MXPLInterface {
public:
  // The host's jig behind the bridge's one.
  IcEdJig* icJig() { return this; }
};
