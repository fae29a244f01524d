// BUBBLE_MANAGER: the selected bubbles edited together in the manager's
// dialog and drawn again from their edited records; the other selected
// entities go back unchanged. 1 when the bubbles were redrawn, -1 on every
// other way out (after the selection every way out ends in one
// DXF_EOF_BIN: -1 puts the selection back, 1 redraws).
#pragma once

struct Export2D;
class bubbleData;
class bubbleManagerDlg;

int bubbleManagerCommand(const Export2D* table);

// The column set and the rows of the dialog's drawn bubbles, with the
// action and mask lists; identical rows merged (the first of a set
// survives and lists the bubbles in reading order).
void bubbleManagerBuildRows(bubbleManagerDlg& dialog);
// The rows' values into their bubbles' contents; with intoLibrary each
// content is also entered into the store's used-bubbles library.
void bubbleManagerWriteBack(bubbleManagerDlg& dialog, bubbleData* store, bool intoLibrary);

// The rows' merge key hash: for each byte of the key string (hash XOR
// byte) rotated left by 8 bits.
unsigned bubbleManagerKeyHash(const char* key);
