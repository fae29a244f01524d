// Inserting a schema of the bubble schema library into the drawing.
#pragma once

class bubbleData;

// Without an id the schema of a picked bubble (picked again until one has
// an enabled schema the library holds), stretched to the bubble's size
// column when its schema is scaled; with an id that schema at its saved
// size. Inserted at the view centre and handed to the move-and-rotate jig.
// 1 inserted, -1 otherwise (nothing changed).
int insertBubbleSchema(bubbleData& store, const char* id);
