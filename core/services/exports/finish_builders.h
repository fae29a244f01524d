// Finishing the builders after a module command run by a built-in case.
#pragma once

// The text builder finished with the command's result; the binary builder
// only when that result is above 0, so a cancelled command leaves what it
// queued there until the next binary build.
void finishBuilders(int mode);
