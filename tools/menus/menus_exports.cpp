// The command exports of the menus.
#include "app/command_entry.h"
#include "menus/image_menu.h"
#include "menus/popup_menu.h"

// showPopupMenu menu [repeated]: argv[0] names the menu file; with a second
// argument the choice remembered for that file is carried out at once when
// there is one. The choice (-1 too) is remembered under argv[0].
VLTOOLS_COMMAND(showPopupMenu) {
  commandEntry entry(argc, argv);
  const char* menu = entry.argument(0);
  if (!menu) return 0;
  CMap<CString, LPCSTR, int, int>& choices = popupLastChoices();
  int choice = -1;
  const char* repeated = entry.argumentCount() == 2 ? entry.argument(1) : nullptr;
  if (repeated && !choices.Lookup(repeated, choice)) choice = -1;
  runPopupMenu(menu, choice);
  choices[menu] = choice;
  return 0;
}

// imageMenu menu submenu: shows the submenu of the image-menu file as slide
// pictures and sends the chosen entry's command to the host. 0 when the
// submenu was found, -1 otherwise (also for another argument count).
VLTOOLS_COMMAND(imageMenu) {
  commandEntry entry(argc, argv);
  if (argc != 2 || entry.argumentCount() != 2) return -1;
  return runImageMenu(entry.argument(0), entry.argument(1));
}
