// The built-in command 5007: the building-services items of a selection
// handed to the external manager program KVZMGR.EXE.
#pragma once

// 1 when a running manager took the chain, else the delivery count after
// starting the manager; 0 when nothing was sent (no items, the manager did
// not start or opened no window in time).
int startManager();

// The command (the built-in hook plumbingCut).
void cmdPlumbingCut();
