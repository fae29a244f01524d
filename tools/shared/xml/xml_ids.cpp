#include "shared/xml/xml_ids.h"

#include <cstdio>
#include <cstdlib>

#include "shared/xml/xml_text.h"

namespace {

constexpr int kKinds = 18;

const char* const kPrefixes[kKinds] = {"WS_",  "WSU_",  "WSC_", "WSCU_", "XLS_", "WSP_",
                                       "WSPU_", "WST_", "WSTU_", "WSE_",  "WSEU_", "MM_",
                                       "MMU_", "WSDU_", "XLSR_", "TBBU_", "TBFU_", "WSR_"};

int counters[kKinds] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
char buffers[kKinds][kXmlIdSize];

bool known(xmlIdKind kind) { return kind >= 1 && kind <= kKinds; }

// The first table entry whose prefix the value begins with; the prefix's
// length in `length`.
const xmlIdPrefix* prefixOf(const char* value, std::size_t& length) {
  for (const xmlIdPrefix* p = xmlIdPrefixes; p->prefix; ++p)
    if ((length = xmlStartsWithNoCase(value, p->prefix)) != 0) return p;
  return nullptr;
}

const XMLentity* uidOf(const XMLentity* node) { return xmlFindAttribute(node, "UID"); }

}  // namespace

const xmlIdPrefix xmlIdPrefixes[18] = {
    {"WS_", &counters[0]},    {"WSU_", &counters[1]},   {"WSC_", &counters[2]},
    {"WSCU_", &counters[3]},  {"XLS_", &counters[4]},   {"WSP_", &counters[5]},
    {"WSPU_", &counters[6]},  {"WST_", &counters[7]},   {"WSTU_", &counters[8]},
    {"WSE_", &counters[9]},   {"WSEU_", &counters[10]}, {"MM_", &counters[11]},
    {"MMU_", &counters[12]},  {"XLSR_", &counters[14]}, {"TBBU_", &counters[15]},
    {"TBFU_", &counters[16]}, {"WSR_", &counters[17]},  {nullptr, nullptr},
};

const char* xmlIdPrefixOf(xmlIdKind kind) { return known(kind) ? kPrefixes[kind - 1] : ""; }

const char* xmlMakeId(xmlIdKind kind, int* number, char* buffer) {
  if (!known(kind)) return nullptr;
  int used = number ? *number : 0;
  if (used == 0) used = counters[kind - 1]++;
  if (number) *number = used;
  char* out = buffer ? buffer : buffers[kind - 1];
  std::snprintf(out, kXmlIdSize, "%s%i", kPrefixes[kind - 1], used);
  return out;
}

void xmlSetIdCounter(xmlIdKind kind, int value) {
  if (known(kind) && kind != xmlIdWSDU) counters[kind - 1] = value;
}

int xmlIdCounter(xmlIdKind kind) { return known(kind) ? counters[kind - 1] : 0; }

void xmlRenumberIds(XMLentity* node) {
  if (!node) return;
  if (XMLentity* uid = const_cast<XMLentity*>(uidOf(node)); uid && uid->value) {
    std::size_t length = 0;
    if (const xmlIdPrefix* p = prefixOf(uid->value, length)) {
      char id[kXmlIdSize];
      std::snprintf(id, sizeof id, "%s%i", p->prefix, (*p->counter)++);
      xmlSetValue(uid, id);
    }
  }
  for (XMLentity* child = node->child; child; child = child->next) xmlRenumberIds(child);
}

void xmlRaiseIdCounters(const XMLentity* node) {
  for (; node; node = node->next) {
    if (const XMLentity* uid = uidOf(node); uid && uid->value) {
      std::size_t length = 0;
      if (const xmlIdPrefix* p = prefixOf(uid->value, length)) {
        long n = std::strtol(uid->value + length, nullptr, 10);
        if (n >= *p->counter && n < 0x7fffffffL) *p->counter = int(n + 1);
      }
    }
    xmlRaiseIdCounters(node->child);
  }
}
