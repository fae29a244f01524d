// The link of a tiling to the room it belongs to: a room stamp (a block
// reference of a "VLBL" block with its user attributes) keeps an id in its
// XData (application "VL_LT_TILING_ROOM", one 1000 group), and every
// segment of the tiling keeps the same id in roomId.
#pragma once

#include <string>

#include "resbuf/resbuf16.h"

// A new link id, "%X-%X-%X" of a module-wide call counter (0 for the first
// call), the low and the high 32 bits of the current time in seconds.
std::string makeRoomId();

// The block name of a room stamp begins with "VLBL" (case counts).
bool isRoomStampBlock(const char* blockName);
// A user attribute's tag begins with "(USER", case ignored.
bool isRoomUserTag(const char* tag);
// The tag of the attribute that holds the room number (case counts).
inline constexpr char kRoomNumberTag[] = "CISLO";
// A room stamp has more user attributes than this.
inline constexpr int kRoomStampUserTagsAbove = 10;

// The test of a room stamp as the selection buffer gives it: the block
// reference first, then its attributes one by one.
class roomStampReader {
 public:
  // Starts over with an entity; true when it is an INSERT of a room-stamp
  // block (its group 2).
  bool start(const resbuf_16* insert);
  // One ATTRIB that follows the reference: counts its tag when it is a
  // user tag and takes the value of the room number attribute.
  void addAttribute(const resbuf_16* attrib);

  bool isStampBlock() const { return stampBlock_; }
  int userTags() const { return userTags_; }
  // A stamp block with more than 10 user attributes so far.
  bool isRoomStamp() const { return stampBlock_ && userTags_ > kRoomStampUserTagsAbove; }
  // The value of the room number attribute, empty when none came.
  const std::string& number() const { return number_; }

 private:
  bool stampBlock_ = false;
  int userTags_ = 0;
  std::string number_;
};

// The id in the entity data: the 1000 group right after the first
// "VL_LT_TILING_ROOM" group (case ignored); null when either is missing.
// The text points into the data.
const char* roomIdOf(const resbuf_16* data);
