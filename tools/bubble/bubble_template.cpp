#include "bubble/bubble_template.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "app/ucs_matrices.h"
#include "bubble/bubble_strings.h"
#include "gcge/GcGeVector2d.h"
#include "platform/profile.h"

namespace {

constexpr DWORD kSectionBuffer = 16 * 1024;
constexpr double kPi = 3.141592653589793;

using field = std::variant<CString bubbleTemplate::*, double bubbleTemplate::*,
                           int bubbleTemplate::*, bool bubbleTemplate::*,
                           unsigned bubbleTemplate::*>;

struct templateKey {
  const char* key;
  field member;
  // Unsigned values of `limit` or more read as `fallback` (limit 0: any).
  unsigned limit = 0;
  unsigned fallback = 0;
};

// The keys in the order they are written.
const templateKey kKeys[] = {
    {"NAME", &bubbleTemplate::name},
    {"TEXT_LAYER", &bubbleTemplate::textLayer},
    {"TEXT_STYLE", &bubbleTemplate::textStyle},
    {"TEXT_HEIGHT", &bubbleTemplate::textHeight},
    {"TEXT_WIDTHFACTOR", &bubbleTemplate::widthFactor},
    {"DIFF_FACTOR", &bubbleTemplate::diffFactor},
    {"ANGLE_BY_HOLE", &bubbleTemplate::angleByHole},
    {"ANGLE", &bubbleTemplate::angle},
    {"BUBBLE_LAYER", &bubbleTemplate::bubbleLayer},
    {"SIZE_BY", &bubbleTemplate::sizeBy},
    {"SIZE", &bubbleTemplate::size},
    {"SIZE_MULTIPLIER", &bubbleTemplate::sizeMultiplier},
    {"SIDE_HAS", &bubbleTemplate::sideHas},
    {"SIDE_NUM", &bubbleTemplate::sideNum},
    {"LEADER_MARK", &bubbleTemplate::leaderMark},
    {"LEADER_MARK_SIZE", &bubbleTemplate::leaderMarkSize},
    {"TYPE", &bubbleTemplate::type, 5, 3},
    {"HOLE_LEADER_WINDOW", &bubbleTemplate::holeLeaderWindow},
    {"HOLE_LEADER_DOOR", &bubbleTemplate::holeLeaderDoor},
    {"LEADER_LEADER", &bubbleTemplate::leaderLeader},
    {"LEADER_TYPE", &bubbleTemplate::leaderType, 3, 0},
    {"MULTI_LEADER_LEADER", &bubbleTemplate::multiLeaderLeader},
    {"MULTI_LEADER_TYPE", &bubbleTemplate::multiLeaderType, 4, 0},
    {"BUBBLE_ANGLE", &bubbleTemplate::bubbleAngle},
    {"POINT", &bubbleTemplate::point},
};

// An integer value as the home system's 32-bit reading gives it, wrapped
// into 32 bits.
std::uint32_t integerOf(const char* value) {
  return static_cast<std::uint32_t>(std::strtoll(value, nullptr, 10));
}

void readValue(bubbleTemplate& t, const templateKey& key, const char* value) {
  std::visit(
      [&](auto member) {
        using type = std::remove_reference_t<decltype(t.*member)>;
        if constexpr (std::is_same_v<type, CString>) {
          t.*member = value;
        } else if constexpr (std::is_same_v<type, double>) {
          t.*member = std::strtod(value, nullptr);
        } else if constexpr (std::is_same_v<type, bool>) {
          t.*member = integerOf(value) != 0;
        } else if constexpr (std::is_same_v<type, int>) {
          t.*member = static_cast<int>(integerOf(value));
        } else {
          std::uint32_t read = integerOf(value);
          t.*member = key.limit && read >= key.limit ? key.fallback : read;
        }
      },
      key.member);
}

std::string valueText(const bubbleTemplate& t, const templateKey& key) {
  return std::visit(
      [&](auto member) -> std::string {
        using type = std::remove_cvref_t<decltype(t.*member)>;
        CString text;
        if constexpr (std::is_same_v<type, CString>) {
          return (t.*member).str();
        } else if constexpr (std::is_same_v<type, double>) {
          text.Format("%.16g", t.*member);
        } else {
          text.Format("%u", static_cast<unsigned>(t.*member));
        }
        return text.str();
      },
      key.member);
}

// The angle (degrees) of the X axis turned by it and taken through the
// matrix, from 0 up to 360.
double transformedAngle(double degrees, const GcGeMatrix2d& matrix) {
  double radians = degrees * kPi / 180.0;
  GcGeVector2d direction(std::cos(radians), std::sin(radians));
  direction.transformBy(matrix);
  return direction.angle() * 180.0 / kPi;
}

}  // namespace

bubbleTemplate::bubbleTemplate()
    : textLayer(bubbleStrings::load(bubbleStrings::kTextLayer)),
      bubbleLayer(bubbleStrings::load(bubbleStrings::kBubbleLayer)) {}

bool bubbleTemplate::readIni(const char* file, const char* section) {
  std::string buffer(kSectionBuffer, '\0');
  DWORD length = GetPrivateProfileSectionA(section, buffer.data(), kSectionBuffer, file);
  if (length == 0) return false;
  for (std::size_t at = 0; at < length && buffer[at];) {
    std::string line(buffer.c_str() + at);
    at += line.size() + 1;
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    for (const templateKey& known : kKeys) {
      if (CString(known.key).CompareNoCase(key.c_str()) == 0) {
        readValue(*this, known, line.c_str() + equals + 1);
        break;
      }
    }
  }
  return true;
}

bool bubbleTemplate::writeIni(const char* file, const char* section) const {
  std::string lines;
  for (const templateKey& key : kKeys) {
    lines += key.key;
    lines += '=';
    lines += valueText(*this, key);
    lines += '\0';
  }
  lines += '\0';
  if (lines.size() > kSectionBuffer) return false;
  return WritePrivateProfileSectionA(section, lines.data(), file) != FALSE;
}

void bubbleTemplate::toUcs() {
  angle = transformedAngle(angle, wcsToUcsMatrix());
  bubbleAngle = transformedAngle(bubbleAngle, wcsToUcsMatrix());
}

void bubbleTemplate::toWcs() {
  angle = transformedAngle(angle, ucsToWcsMatrix());
  bubbleAngle = transformedAngle(bubbleAngle, ucsToWcsMatrix());
}
