// The system variables the host knows: their types, defaults, where they
// live (in the drawing, written to its file header, or in the session) and
// whether a caller may set them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vl::db {

enum class VarScope : std::uint8_t { Drawing, Session };

// Variables whose value is not a plain stored value.
enum class VarSpecial : std::uint8_t {
  None,
  Clayer,     // the current layer's name
  Cecolor,    // "BYLAYER", "BYBLOCK" or the colour index as text
  Celtype,    // the current linetype's name
  Textstyle,  // the current text style's name
  Dimstyle,   // the current dimension style's name
  Tilemode,   // switches the current space
  DwgName,    // the file name of the drawing
  DwgPrefix,  // the folder of the drawing, with a trailing "\"
  DwgTitled,  // 1 once the drawing has a file name
  Handseed,   // the next handle
};

struct VarDef {
  const char* name;
  short type;           // RTREAL, RTSHORT, RTLONG, RTSTR, RTPOINT, RT3DPOINT
  VarScope scope;
  bool readOnly;
  const char* dxfName;  // header variable of drawing files, or null
  short dxfCode;        // group code of its value (the first code of a point)
  double real;          // default of a real, or of x, y, z of a point
  double y;
  double z;
  const char* text;     // default of a string
  VarSpecial special;
};

// The definition of a variable by name (case ignored; one leading "_" is
// allowed), or null.
const VarDef* findVar(std::string_view name);
int varIndex(const VarDef* def);
int varCount();
const VarDef& varAt(int index);

// A variable's value as stored.
struct VarValue {
  double pt[3] = {0, 0, 0};  // reals use pt[0]
  std::int64_t integer = 0;
  std::string text;          // UTF-8
};

VarValue defaultValue(const VarDef& def);

}  // namespace vl::db
