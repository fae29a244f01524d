#include "resbuf/id_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "resbuf/group_codes.h"

namespace {

bool isIdGroup(const resbuf_16* rb) {
  return groupCodeClass(rb->restype) == kClassString && groupCodeIsObjectId(rb->restype);
}

bool idGroupsToText(resbuf_16* list) {
  std::size_t count = 0;
  for (resbuf_16* rb = list; rb; rb = rb->rbnext)
    if (isIdGroup(rb)) ++count;
  if (count == 0) return true;

  // Make every text first, so that a failure leaves the list whole.
  auto** made = static_cast<char**>(std::calloc(count, sizeof(char*)));
  if (!made) return false;
  std::size_t n = 0;
  for (resbuf_16* rb = list; rb; rb = rb->rbnext) {
    if (!isIdGroup(rb)) continue;
    made[n] = static_cast<char*>(std::malloc(kEntityNameTextSize));
    if (!made[n]) {
      for (std::size_t i = 0; i < n; ++i) std::free(made[i]);
      std::free(made);
      return false;
    }
    formatEntityNameText(rb->resval.rlname, made[n]);
    ++n;
  }
  n = 0;
  for (resbuf_16* rb = list; rb; rb = rb->rbnext)
    if (isIdGroup(rb)) rb->resval.rstring = made[n++];
  std::free(made);
  return true;
}

void idGroupsToNames(resbuf_16* list) {
  for (resbuf_16* rb = list; rb; rb = rb->rbnext) {
    if (!isIdGroup(rb)) continue;
    char* text = rb->resval.rstring;
    std::int32_t name[2];
    parseEntityNameText(text, name);
    std::free(text);
    rb->resval.rlname[0] = name[0];
    rb->resval.rlname[1] = name[1];
  }
}

}  // namespace

void formatEntityNameText(const std::int32_t name[2], char* out) {
  std::snprintf(out, kEntityNameTextSize, "%X-%X", static_cast<unsigned>(name[0]),
                static_cast<unsigned>(name[1]));
}

void parseEntityNameText(const char* text, std::int32_t name[2]) {
  name[0] = name[1] = 0;
  if (!text) return;
  char* end = nullptr;
  name[0] = static_cast<std::int32_t>(std::strtoul(text, &end, 16));
  if (*end == '-') name[1] = static_cast<std::int32_t>(std::strtoul(end + 1, nullptr, 16));
}

bool convertIdGroups(resbuf_16* list, IdGroupsTo to) {
  if (to == IdGroupsTo::Text) return idGroupsToText(list);
  idGroupsToNames(list);
  return true;
}
