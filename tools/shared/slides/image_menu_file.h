// Image-menu files: the image section of a menu file in the user's MENU
// folder, its submenus (each known by one or more names, with a title) and
// their entries, each naming a slide, alone or in a slide library, a label
// and a command line for the host.
//
//   ***IMAGE                       the image section (the case of IMAGE is free)
//   **Doors                        a submenu named Doors ...
//   **Dvere                        ... also known as Dvere
//   [Doors and windows]            its title
//   [door1]command                 slide door1, label door1
//   [door1,Single door]command     with a label
//   [lib(door1)]command            slide door1 in the library lib
//   *[lib(door1,Single door)]command
//   // a comment                   (also after a name, a title, IMAGE)
//
// The reader is lenient: a line that fits none of the forms is skipped
// without a message; only the file itself can fail.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One entry. Texts are code page 1250 bytes, as they stand in the file
// (never trimmed).
struct vlImageMenuItem {
  std::string label;    // shown in the list; the slide name when the file gives none
  std::string command;  // the rest of the line after the closing bracket, leading blanks kept
  std::string library;  // the slide library's name; empty when the entry names none
  std::string slide;    // the slide's name
};

struct vlImageSubmenu {
  std::string title;               // the dialog's caption
  std::vector<std::string> names;  // the names it is asked for by
  std::vector<vlImageMenuItem> items;
};

// The submenus of a file, in file order.
using vlImageMenu = std::vector<vlImageSubmenu>;

// Appends the file's submenus to `menu` and answers true; false (and `menu`
// as it was) when the file cannot be opened or read or is empty. `path` is
// code page 1250; names resolve without regard to case.
bool readImageMenuFile(vlImageMenu& menu, const char* path);

// Parses `length` bytes line by line (CR, LF or CR LF line ends, the last
// line with or without one) into `menu`; always true.
bool parseImageMenuText(vlImageMenu& menu, const char* text, std::size_t length);

// One line without its line end, with the state carried from line to line:
// 0 before any image section, 1 in the section before the first submenu,
// 2 after a submenu name line, 3 waiting for the submenu's title, 4 reading
// its entries.
void parseImageMenuLine(vlImageMenu& menu, const char* line, std::size_t length, int& state);

// Whether only white space, or white space and a "//" comment, is left
// from `position` to `lineEnd`.
bool isRestBlank(const char* position, const char* lineEnd);
