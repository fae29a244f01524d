// Start-up wiring of the dispatcher's parts that live here: the drawing
// set-up, the built-in cases, the auto-save check and the saved object
// snap go into the dispatcher's hooks (the other hooks are kept).
#pragma once

void installDispatcherParts();
