// Message boxes whose texts may be string resources of the module.
#pragma once

#include "platform/afx/afx.h"

// The text of an argument that is either a text or a string id made with
// MAKEINTRESOURCEA (looked up in the current resource module; empty when
// it has no such string). Null gives an empty text.
CString resourceText(const char* textOrId);

// Shows a message box owned by the window with the text and caption, each
// a text or a string id; a null caption is the owner's title (the
// application's name when the owner has none). Answers the button pressed
// (IDYES 6, IDNO 7, IDCANCEL 2, ...).
int messageBoxRes(HWND owner, const char* textOrId, UINT style, const char* captionOrId = nullptr);
int messageBoxRes(HWND owner, UINT textId, UINT style, UINT captionId = 0);
