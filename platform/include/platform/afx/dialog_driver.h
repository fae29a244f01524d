// The dialog driver: what the user does while a modal dialog is open.
//
// When a modal dialog or property sheet opens, the installed driver is asked
// for an answer: the list of actions the user takes, applied in order. The
// process-wide ScriptedDriver answers from queues, one per dialog id (a
// dialog's template id; a property sheet's caption string id, else the
// template id of its first page), each showing taking the next queued
// answer; with no answer the dialog takes its default button (dialog.h).
// The headless host maps its script's dialog directives (docs/host-script.md)
// onto this driver; tests install their own or queue answers.
//
// A modeless dialog (CDialog::Create) asks the driver too; its actions are
// applied one at a time, one at each message pump of its thread
// (vl::afx::pumpMessages), while it lives. Without an answer nothing is
// done to it: it stays until the product destroys it. An action it cannot
// take goes into the dialog log at once.
//
// Every modal showing is recorded in the dialog log: its id, caption,
// result, how many actions ran, whether the defaults had to close it, and
// the actions that could not be applied (missing control, wrong kind).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/afx/messages.h"
#include "platform/win_types.h"

class CWnd;

namespace vl::afx {

enum class ActionKind {
  setText,      // type a text into an edit or combo box (EN_CHANGE / CBN_EDITCHANGE, then the focus leaves)
  check,        // set a check box, radio button or check-list entry (BN_CLICKED / CLBN_CHKCHANGE)
  select,       // select an entry by index: combo, list box, list view row, tab, tree item by path
  selectText,   // select the entry with this text (combo, list box, tab, list view first column)
  click,        // press a button (BN_CLICKED; a check box toggles, a radio button checks)
  doubleClick,  // NM_DBLCLK on a list view row, LBN_DBLCLK / CBN_DBLCLK on a list entry
  columnClick,  // LVN_COLUMNCLICK on a list view column
  expand,       // expand (value 1) or collapse (0) a tree item by path (TVN_ITEMEXPANDING)
  setPosition,  // move a slider or spin button
  key,          // press a key on a control (value: the virtual key)
  timer,        // a timer set on the control (or the dialog, control 0) elapses (value: the timer id)
  mouse,        // a mouse action at (x, y) of the control (text: the action, see docs/host-script.md;
                // keys: MK_CONTROL and MK_SHIFT held; delta: the wheel's turn)
  close,        // the window's close box (IDCANCEL)
  call,         // run a function on the dialog (tests)
  expect,       // the control's state must be as said (property, text / value / item), else it fails
  snapshot,     // writes the dialog's controls and their states as notes (dialogNote)
  picture,      // writes the dialog's (control's, when given) painted surface as a PNG file (text: the path)
  wait,         // waits until the background threads are idle and what they posted is delivered and painted
};

struct DialogAction {
  ActionKind kind = ActionKind::click;
  int control = 0;
  int value = 0;          // index, check state, position, key
  int item = -1;          // the entry of a check list box, list view or tree to check
  std::u16string text;    // text, or a tree path of indexes "0/2/1"
  std::function<void(CWnd& dialog)> callback;
  int x = 0, y = 0;  // mouse position in the control
  int keys = 0;      // mouse: MK_CONTROL | MK_SHIFT held during the action
  int delta = 0;     // mouse: the wheel's turn (120 a notch, away from the user positive)
  // expect: text, check, selected, enabled, disabled, visible, hidden, focused, count.
  std::u16string property;
  // Where the action comes from ("script line 12"); a failure's reason
  // begins with it.
  std::string origin;
};

struct DialogAnswer {
  std::vector<DialogAction> actions;
};

struct DialogRecord {
  UINT id = 0;
  std::u16string caption;
  INT_PTR result = 0;
  bool answered = false;   // the driver gave an answer
  int actionsRun = 0;
  bool defaulted = false;  // the default button closed it
  bool forced = false;     // it ignored its buttons and was ended with IDCANCEL
  // Actions that failed (missing control, wrong kind, a failed expectation,
  // actions left when the dialog had closed), each naming its origin.
  std::vector<std::string> errors;
  // What is worth knowing but no failure (the defaults had to close it).
  std::vector<std::string> notes;
};

// What the log hears as it happens: every failure and note of a dialog,
// popup menu or file dialog, and the lines of a snapshot.
struct DialogEvent {
  UINT dialogId = 0;
  std::u16string caption;
  std::string text;
  bool failure = false;
};

class DialogDriver {
 public:
  virtual ~DialogDriver() = default;
  // Fills the answer for the dialog now opening; false for no answer.
  virtual bool answerFor(UINT dialogId, CWnd& dialog, DialogAnswer& answer) = 0;
  // The command chosen from a popup menu; false dismisses the menu.
  virtual bool chooseMenuItem(UINT& id) {
    (void)id;
    return false;
  }
  // The file chosen in a file dialog (open or save); false cancels it.
  virtual bool chooseFile(bool open, std::u16string& path) {
    (void)open, (void)path;
    return false;
  }
  // Where the last menu or file choice came from ("script line 12"), for
  // the failures it causes; empty when unknown.
  virtual std::string lastChoiceOrigin() const { return {}; }
};

class ScriptedDriver : public DialogDriver {
 public:
  bool answerFor(UINT dialogId, CWnd& dialog, DialogAnswer& answer) override;
  bool chooseMenuItem(UINT& id) override;
  bool chooseFile(bool open, std::u16string& path) override;
  std::string lastChoiceOrigin() const override;
  void queue(UINT dialogId, DialogAnswer answer);
  // The next popup menu chooses `id` (0 dismisses it).
  void queueMenuChoice(UINT id, std::string origin = {});
  // The next file dialog chooses `path` (empty cancels it).
  void queueFileChoice(std::u16string path, std::string origin = {});
  // How many answers wait for the dialog, menus and file dialogs.
  std::size_t pending(UINT dialogId) const;
  std::size_t pendingMenuChoices() const;
  std::size_t pendingFileChoices() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::map<UINT, std::deque<DialogAnswer>> answers_;
  std::deque<std::pair<UINT, std::string>> menuChoices_;
  std::deque<std::pair<std::u16string, std::string>> fileChoices_;
  std::string lastOrigin_;
};

// The driver in use (the process-wide ScriptedDriver until one is set).
DialogDriver& dialogDriver();
ScriptedDriver& scriptedDriver();
// Installs a driver (not owned); null restores the scripted one.
void setDialogDriver(DialogDriver* driver);

std::vector<DialogRecord> dialogLog();
void clearDialogLog();
// Keeps the record and tells the event sink its failures and notes.
void recordDialog(DialogRecord record);
// Where DialogEvents go as they happen (none by default); an empty
// function removes it.
void setDialogEventSink(std::function<void(const DialogEvent&)> sink);
// A note about the dialog for the sink (snapshots).
void dialogNote(CWnd& dialog, std::string text);

// Applies one action to the dialog's control (looked for in the dialog,
// then below its visible children, depth first: a sheet's active page, a
// control inside a container window; not in dialogs it owns). False
// with the reason when the control is missing or does not take the action.
bool applyAction(CWnd& dialog, const DialogAction& action, std::string& error);

// The controls of the dialog, one line each ("1001 edit \"2500\"", with
// the states that differ from the usual: checked, selected, disabled,
// hidden, entry counts), in window order, those of shown child dialogs
// and containers after their parent's.
std::vector<std::string> snapshotControls(CWnd& dialog);

// Reads one answer in the host script's form (docs/host-script.md, Dialogs):
//   <dialog id>: <action>; <action>; ...
// False with the reason for a malformed answer.
bool parseDialogAnswer(std::u16string_view line, UINT& dialogId, DialogAnswer& answer, std::string& error);

// The text a user sees in a list view cell or tree item, asked from the
// parent with LVN_GETDISPINFO / TVN_GETDISPINFO for callback texts.
std::u16string displayedItemText(CWnd& listView, int row, int column);
std::u16string displayedTreeText(CWnd& treeView, HTREEITEM item);

}  // namespace vl::afx
