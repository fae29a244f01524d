#pragma once
// Slots served by the host wrapper layer itself.

struct Export2D;
// Slot 20 GetMainWindow and slot 70 util_acedCommand.
void fillWrapperSlots(Export2D& t);
