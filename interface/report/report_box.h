// The box of the internal-failure reports: task-modal, error icon, brought to
// the foreground, owned by the last active popup of the active window,
// titled "Assertion Failed !".
//
// A quit message waiting in the thread's queue is taken out before the box
// opens (so that the box is not closed by it at once) and posted again after
// the box closes.
#pragma once

namespace vl {

// The box's style flags.
unsigned reportBoxStyle();

// Shows the box and returns when the user closes it; the answer of the box.
int showReportBox(const char16_t* text);
int showReportBox(const char* text);

}  // namespace vl
