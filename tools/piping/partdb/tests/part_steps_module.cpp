// PARTSTEPS.VMX: a tool module of the tests that drives one partInsert
// through the real function table of vlcore in the headless host. Its
// command asks for steps ("Krok: "), one a line, until an empty answer,
// inside one builder cycle, then shows what each step answered in one
// message box ("step=status; ..."), which the session log records. A text
// answer ends at a space, so the fields of a step are separated by "/"
// ("load/ZPP0000-0100/0"):
//
//   load <item id> <variant>     loadFromDatabase
//   last                          takes the drawing's last entity
//   entity                        loadFromEntity of the taken entity
//   refresh <variant>             refreshFromDatabase of the taken entity
//   value <key> <text>            setValue
//   property <index> <text>       setProperty
//   select <letter>               selectConnection
//   position <x,y>                setPosition
//   direction <x,y>               setDirection
//   place <x,y> <x,y> <letter>    placeAtConnection
//   generate                      generateGeometry
//   dialog                        editInDialog (the host's main window as parent)
//   insert <flag>                 insertToDrawing
//   report                        position, direction, property and user values
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "app/command_entry.h"
#include "piping/partdb/part_insert.h"
#include "platform/ui.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

bool readPoint(std::istringstream& in, GcGePoint2d& point) {
  std::string text;
  in >> text;
  return std::sscanf(text.c_str(), "%lf,%lf", &point.x, &point.y) == 2;
}

// The drawing's last entity as a private copy (the caller frees it).
resbuf_16* lastEntity(const Export2D* table) {
  if (!table || !table->SelectEntities || !table->NewSelectionBuffer)
    return nullptr;
  table->NewSelectionBuffer();
  if (table->SelectEntities(nullptr, 4, 0, nullptr) != RTNORM ||
      table->SelectEntities(nullptr, 0, 3, nullptr) != RTNORM)
    return nullptr;
  return rbCopy(export2d::alt_entnext(table, 1));
}

std::string report(const partInsert& part) {
  char text[128];
  std::snprintf(text, sizeof text, "at %g,%g dir %g,%g", part.getPosition().x,
                part.getPosition().y, part.getDirection().x, part.getDirection().y);
  std::string out = text;
  for (int i = 0; i < part.getPropertyCount(); ++i)
    if (const char* value = part.getPropertyValue(i))
      out += " p" + std::to_string(i) + "=" + value;
  for (int i = 0; i < part.getUserValueCount(); ++i)
    out += std::string(" u=") + (part.getValue(i) ? part.getValue(i) : "(null)");
  return out;
}

}  // namespace

VLTOOLS_COMMAND(partSteps) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table || !table->GetString)
    return 0;
  partInsert part;
  resbuf_16* taken = nullptr;
  std::string answers;
  export2d::DXF_HEADER_BIN(table);
  char line[512];
  while (table->GetString("Krok: ", nullptr, line, sizeof line) == RTNORM && line[0]) {
    for (char* c = line; *c; ++c)
      if (*c == '/')
        *c = ' ';
    std::istringstream in(line);
    std::string step;
    in >> step;
    std::string result;
    if (step == "load") {
      std::string id;
      int variant = 0;
      in >> id >> variant;
      result = std::to_string(part.loadFromDatabase(id.c_str(), variant, table));
    } else if (step == "last") {
      rbFree(taken);
      taken = lastEntity(table);
      result = taken ? "0" : "none";
    } else if (step == "entity") {
      result = std::to_string(part.loadFromEntity(taken, table));
    } else if (step == "refresh") {
      int variant = 0;
      in >> variant;
      result = std::to_string(part.refreshFromDatabase(taken, variant, table));
    } else if (step == "value" || step == "property") {
      std::string key, value;
      in >> key >> value;
      if (step == "value")
        part.setValue(key.c_str(), value.c_str());
      else
        part.setProperty(std::atoi(key.c_str()), value.c_str());
      result = '0';
    } else if (step == "select") {
      std::string letter;
      in >> letter;
      result = std::to_string(part.selectConnection(letter.empty() ? 0 : letter[0]));
    } else if (step == "position" || step == "direction") {
      GcGePoint2d point;
      if (!readPoint(in, point)) {
        result = "bad";
      } else {
        if (step == "position")
          part.setPosition(point);
        else
          part.setDirection(point.asVector());
        result = "0";
      }
    } else if (step == "place") {
      GcGePoint2d point, vector;
      std::string letter;
      bool read = readPoint(in, point) && readPoint(in, vector);
      in >> letter;
      if (read && !letter.empty())
        part.placeAtConnection(point, vector.asVector(), letter[0]);
      result = read ? "0" : "bad";
    } else if (step == "generate") {
      result = std::to_string(part.generateGeometry(table, nullptr));
    } else if (step == "dialog") {
      result = std::to_string(part.editInDialog(export2d::getMainWindow(table), table));
    } else if (step == "insert") {
      int flag = 0;
      in >> flag;
      result = std::to_string(part.insertToDrawing(table, flag));
    } else if (step == "report") {
      result = report(part);
    } else {
      result = "unknown";
    }
    answers += step + "=" + result + "; ";
  }
  export2d::DXF_EOF_BIN(table, 1);
  rbFree(taken);
  MessageBoxA(export2d::getMainWindow(table), answers.c_str(), "PARTSTEPS", MB_OK);
  return 1;
}
