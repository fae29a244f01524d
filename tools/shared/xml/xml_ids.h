// Element ids of menu-customisation documents: a "UID" attribute whose value
// is a prefix and a decimal number. Each of the 18 kinds has a 32-bit
// counter that starts at 1 and lives for the whole process (host command
// thread only).
#pragma once

#include "shared/xml/xml_entity.h"

enum xmlIdKind {
  xmlIdWS = 1,   // "WS_"
  xmlIdWSU,      // "WSU_"
  xmlIdWSC,      // "WSC_"
  xmlIdWSCU,     // "WSCU_"
  xmlIdXLS,      // "XLS_"
  xmlIdWSP,      // "WSP_"
  xmlIdWSPU,     // "WSPU_"
  xmlIdWST,      // "WST_"
  xmlIdWSTU,     // "WSTU_"
  xmlIdWSE,      // "WSE_"
  xmlIdWSEU,     // "WSEU_"
  xmlIdMM,       // "MM_"
  xmlIdMMU,      // "MMU_"
  xmlIdWSDU,     // "WSDU_": not renumbered, no counter setter
  xmlIdXLSR,     // "XLSR_"
  xmlIdTBBU,     // "TBBU_"
  xmlIdTBFU,     // "TBFU_"
  xmlIdWSR,      // "WSR_"
};

// Room for any id: the longest prefix and a 32-bit number.
constexpr int kXmlIdSize = 20;

// One entry of the prefixes that renumbering and raising know: every kind
// but "WSDU_", in the order of the kinds, ended by an empty entry.
struct xmlIdPrefix {
  const char* prefix;
  int* counter;
};
extern const xmlIdPrefix xmlIdPrefixes[18];

// The prefix of a kind ("" for a kind that does not exist).
const char* xmlIdPrefixOf(xmlIdKind kind);

// Writes the kind's prefix and the number into `buffer` (kXmlIdSize bytes),
// or into a static buffer of the kind when it is null, and returns it. A
// number of 0 is first replaced by the kind's counter, which then goes up by
// one; the number used is written back. Null for an unknown kind.
const char* xmlMakeId(xmlIdKind kind, int* number, char* buffer);
// Sets the kind's counter (every kind but xmlIdWSDU, which it ignores).
void xmlSetIdCounter(xmlIdKind kind, int value);
// The kind's counter: the number its next new id takes.
int xmlIdCounter(xmlIdKind kind);

// For the node and all its descendants (not its siblings): a first "UID"
// attribute whose value begins with a known prefix (without case, first
// match in table order) becomes that prefix and the prefix's counter, which
// goes up by one. Other values stay.
void xmlRenumberIds(XMLentity* node);
// For the node, the siblings after it and all their descendants: a "UID"
// value of a known prefix and the number n raises the prefix's counter to
// n + 1 when n is not below it, so that new ids repeat none of the
// document's.
void xmlRaiseIdCounters(const XMLentity* node);
