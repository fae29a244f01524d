// The product's menus taken into the host when the first drawing opens,
// the LISP files that come with them loaded into every drawing, the first
// run of a host profile, and the command VL_TESTLOADCUI.
#pragma once

#include <string>
#include <vector>

// The menus of the profile's MENU folder, in order: KVZ-Z, KVZ-T, KVZ-V,
// KVZ-E, VLLT (with 4070 in the toolbar profile, else with 4081), then
// FLYOUTS2D with both and a final refresh.
void loadMenus();
// Takes in base + ".cui" (narrow, code page 1250, without extension) and
// remembers base + ".mnl" for every drawing. Nothing without the ".cui";
// host failures end the base quietly.
void loadMenu(const std::string& base, bool with4081, bool with4070, bool finalRefresh);
// Whether the file opens for reading (narrow, code page 1250).
bool fileExists(const std::string& path);

// The start-up load list: one (load "<file>.mnl") per menu LISP file, in
// the order found; never emptied.
const std::vector<std::u16string>& startupLoadList();
// The LISP text that loads the file: '\' turned into '/', and a '"' of the
// path escaped so that it stays inside the string.
std::u16string loadExpression(const std::u16string& file);

// Sends every expression of the list to the current document's command
// line.
void setupOnEachDrawing();

// Command VL_TESTLOADCUI: a customisation file chosen by the user taken in
// with 4070 and 4081.
void cmdTestLoadCui();
