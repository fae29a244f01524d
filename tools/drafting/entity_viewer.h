// The entity-data viewer command: the data of selected entities shown in
// the entity data dialog.
#pragma once

#include "table/export2d.h"

// Lets the user select entities ("Select entities:") and copies the
// selection into the selection buffer, leaving it in the drawing, then
// shows the buffer's entities and their groups in dialog 107, owned by the
// host's main window. Nothing is written back to the drawing. 1 after the
// dialog closed; 0 without a table or when a selection step failed.
int showEntityData(const Export2D* table);
