// The records the part-database layer fills: a key/value pair, one
// connection point of a part, one database parameter of a part, and one
// point of a connection point text as it was read.
//
// Texts are owned copies (code page 1250); a text that is not set reads as
// null. Records copy by value, every text duplicated. The lists are growable
// arrays with a growth step of 8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gcge/GcArray.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

// An owned text that may be unset (null).
class ownedText {
 public:
  ownedText() = default;
  explicit ownedText(const char* text) { set(text); }
  const char* get() const { return text_ ? text_->c_str() : nullptr; }
  // Stores a copy of the text; null unsets it.
  void set(const char* text) {
    if (text)
      text_.emplace(text);
    else
      text_.reset();
  }
  bool isSet() const { return text_.has_value(); }

 private:
  std::optional<std::string> text_;
};

// A key (name) and value pair; both null by default.
class connectionParameter {
 public:
  connectionParameter() = default;
  connectionParameter(const char* name, const char* value) : name_(name), value_(value) {}

  const char* getName() const { return name_.get(); }
  const char* getValue() const { return value_.get(); }
  void setName(const char* name) { name_.set(name); }
  void setValue(const char* value) { value_.set(value); }

 private:
  ownedText name_;
  ownedText value_;
};
using connectionParameterArray = GcArray<connectionParameter>;

// One connection point of a part: the two numbers and the letter of its
// record in the connection point text, its index (its position when it was
// read), its name with the name's segments, its point and its outward
// direction in the part's own coordinates.
//
// The name is also called the connection's parameter text, its segments its
// parameter list (the part parameters that must agree where two parts
// join) and its direction its vector: setParameterText is setName,
// getParameters getSegments, getVector getDirection.
class partConnection {
 public:
  partConnection() = default;
  partConnection(std::uint8_t code1, std::uint8_t code2, char letter, std::uint32_t index,
                 const char* name);

  std::uint8_t getCode1() const { return code1_; }
  std::uint8_t getCode2() const { return code2_; }
  char getLetter() const { return letter_; }
  std::uint32_t getIndex() const { return index_; }
  void setCode1(std::uint8_t code) { code1_ = code; }
  void setCode2(std::uint8_t code) { code2_ = code; }
  void setLetter(char letter) { letter_ = letter; }
  void setIndex(std::uint32_t index) { index_ = index; }

  const char* getName() const { return name_.get(); }
  // Stores a copy of the name (null allowed) and rebuilds the segments: the
  // name is split at every "/" (the last segment runs to the end, empty
  // segments count); a segment beginning with "#" gives an entry with the
  // rest as its name and no value, any other segment an entry with no name
  // and the segment as its value. A null name has no segments.
  void setName(const char* name);
  const connectionParameterArray& getSegments() const { return segments_; }
  int getSegmentCount() const { return segments_.length(); }
  const char* getParameterText() const { return getName(); }
  void setParameterText(const char* text) { setName(text); }
  const connectionParameterArray& getParameters() const { return segments_; }
  int getParameterCount() const { return segments_.length(); }

  const GcGePoint2d& getPoint() const { return point_; }
  const GcGeVector2d& getDirection() const { return direction_; }
  GcGePoint2d* pointAddress() { return &point_; }
  GcGeVector2d* directionAddress() { return &direction_; }
  void setPoint(const GcGePoint2d& point) { point_ = point; }
  void setDirection(const GcGeVector2d& direction) { direction_ = direction; }
  const GcGeVector2d& getVector() const { return direction_; }
  GcGeVector2d* vectorAddress() { return &direction_; }

 private:
  std::uint8_t code1_ = 0;
  std::uint8_t code2_ = 0;
  char letter_ = 0;
  std::uint32_t index_ = 0;
  ownedText name_;
  GcGePoint2d point_;
  GcGeVector2d direction_;
  connectionParameterArray segments_;
};
using partConnectionArray = GcArray<partConnection>;

// One database parameter of a part: its key, its display name, its current
// value (null until set), the status of its part type (0 when the type is
// unknown) and its flags (4 when read from the database, 5 once a command
// copied a value into it).
//
// The part's own record names the same fields apart: the key is the
// parameter's name (getKey), the display name its description, the type
// status its part-type status and the flags its value state; the second
// names are aliases of the first.
class partParameter {
 public:
  static constexpr std::int32_t kFromDatabase = 4;
  static constexpr std::int32_t kValueCopied = 5;

  // Key "", no name or value, type status 0xFFFFFFFF, flags 4.
  partParameter() : key_("") {}
  partParameter(const char* key, const char* name, const char* value, std::uint32_t typeStatus,
                std::int32_t flags)
      : key_(key), name_(name), value_(value), typeStatus_(typeStatus), flags_(flags) {}

  const char* getKey() const { return key_.get(); }
  const char* getName() const { return name_.get(); }
  const char* getValue() const { return value_.get(); }
  std::uint32_t getTypeStatus() const { return typeStatus_; }
  std::int32_t getFlags() const { return flags_; }
  void setKey(const char* key) { key_.set(key); }
  void setName(const char* name) { name_.set(name); }
  void setValue(const char* value) { value_.set(value); }
  void setTypeStatus(std::uint32_t status) { typeStatus_ = status; }
  void setFlags(std::int32_t flags) { flags_ = flags; }

  const char* getDescription() const { return getName(); }
  void setDescription(const char* description) { setName(description); }
  std::uint32_t getPartTypeStatus() const { return typeStatus_; }
  void setPartTypeStatus(std::uint32_t status) { typeStatus_ = status; }
  std::int32_t getValueState() const { return flags_; }
  void setValueState(std::int32_t state) { flags_ = state; }
  // A value copied in by a command: the value and the state 5.
  void copyValue(const char* value) {
    setValue(value);
    flags_ = kValueCopied;
  }

 private:
  ownedText key_;
  ownedText name_;
  ownedText value_;
  std::uint32_t typeStatus_ = 0xFFFFFFFFu;
  std::int32_t flags_ = kFromDatabase;
};
using partParameterArray = GcArray<partParameter>;

// One point of a connection point text as read: the two numbers, the
// connection letter and the name (at most 124 characters and the NUL).
struct pointRecord {
  std::uint8_t code1 = 0;
  std::uint8_t code2 = 0;
  char letter = 0;
  char name[125] = {};
};
using pointRecordArray = GcArray<pointRecord>;
