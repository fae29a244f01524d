// Lets the messages waiting for the calling thread's windows through (and
// the scripted actions of its modeless dialogs), then returns.
#pragma once

#include "platform/afx/afx.h"

inline void pumpMessages() { vl::afx::pumpMessages(); }
