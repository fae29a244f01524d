// The common properties of an entity, as read from and written into entity
// data chains.
//
// The record owns nothing: its texts and its extra groups point at data the
// caller keeps alive (a chain it read them from, a literal, a buffer), and
// any member may be pointed elsewhere.
#pragma once

#include "resbuf/resbuf16.h"

struct entProps {
  const char* layer;      // group 8
  const char* linetype;   // group 6; null: the entity names none
  int color;              // group 62: 256 BYLAYER, 0 BYBLOCK
  int lineweight;         // group 370: -1 BYLAYER, -2 BYBLOCK, -3 default, else 1/100 mm
  double linetypeScale;   // group 48
  int space;              // group 67: 0 model space, 1 paper space
  const char* layout;     // group 410; null: none
  resbuf_16* extra;       // groups the builders append after the geometry (XData), or null

  explicit entProps(bool byBlock = false) { setDefaults(byBlock); }

  // Layer "0", linetype BYLAYER, colour 256, lineweight -1, linetype scale
  // 1.0, no space flag, layout or extra groups; with byBlock linetype
  // BYBLOCK, colour 0 and lineweight -2.
  void setDefaults(bool byBlock = false);

  // Fills the record from entity data (groups 8, 6, 62, 370, 48, 67, 410 of
  // the first entity of the chain; an absent group gives the by-layer
  // default, an absent linetype null). The extra groups become the part of
  // the chain from its first group of code 1000 or more, not copied. The
  // texts point into the chain.
  void fromData(const resbuf_16* data);

  // Resolves by-block values against the owning block reference's record:
  // layer "0", linetype BYBLOCK (any case), colour 0 and lineweight -2 take
  // the owner's values.
  void resolveByBlock(const entProps& owner);

  // Puts `chain` in front of the extra groups: its last entry is linked to
  // the former extra groups. The caller keeps owning its chain and must cut
  // that link (rbTail(chain)->rbnext = nullptr) before freeing it.
  void prependExtra(resbuf_16* chain);

  // Appends the property groups (8, 6 when named, 62, 370, 48, and 67 and
  // 410 when set) at *link; returns the link after the last one, or null
  // when memory ran out (what was appended stays on the chain).
  resbuf_16** writeTo(resbuf_16** link) const;
};
