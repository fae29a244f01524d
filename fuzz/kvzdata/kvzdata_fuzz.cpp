// The part data of a drawn object on any bytes. The input is an entity-data
// chain: nodes separated by the byte 0x1E, each a group code, a space and
// the value (text, "x,y,z" for points, a number otherwise); codes outside
// the few the part data uses become 1000. Then:
//   - finding, reading and classifying never crash or leave the chain;
//   - a pair set is found again with its value, and gone once removed;
//   - point texts read from the chain and from the whole input as a cursor
//     give records and connections in step, names within their size, and
//     the cursor always moves on;
//   - nothing leaks (the chain is freed at the end).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "piping/partdb/kvz_xdata.h"
#include "shared/rb/rb_chain.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

resbuf_16* chainOf(const std::string& input) {
  resbuf_16* head = nullptr;
  resbuf_16** tail = &head;
  std::size_t at = 0;
  while (at <= input.size()) {
    std::size_t end = input.find('\x1e', at);
    std::string node = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? input.size() + 1 : end + 1;
    std::size_t space = node.find(' ');
    int code = std::atoi(node.substr(0, space).c_str());
    std::string value = space == std::string::npos ? "" : node.substr(space + 1);
    switch (code) {
      case 0: case 1000: case 1001: case 10: case 1010: case 50: case 1070: break;
      default: code = 1000;
    }
    resbuf_16* made;
    if (code == 10 || code == 1010) {
      double p[3] = {0, 0, 0};
      std::sscanf(value.c_str(), "%lf,%lf,%lf", &p[0], &p[1], &p[2]);
      made = rbList(nullptr, code, p, kRbEnd);
    } else if (code == 50) {
      made = rbList(nullptr, code, std::atof(value.c_str()), kRbEnd);
    } else if (code == 1070) {
      made = rbList(nullptr, code, std::atoi(value.c_str()), kRbEnd);
    } else {
      made = rbList(nullptr, code, value.c_str(), kRbEnd);
    }
    *tail = made;
    tail = rbTail(tail);
  }
  return head;
}

bool inChain(const resbuf_16* chain, const resbuf_16* node) {
  for (; chain; chain = chain->rbnext)
    if (chain == node)
      return true;
  return false;
}

void checkPoints(const pointRecordArray& records, const partConnectionArray& connections) {
  check(records.length() == connections.length(), "records and connections out of step");
  for (int i = 0; i < records.length(); ++i) {
    check(std::memchr(records[i].name, 0, sizeof records[i].name) != nullptr, "a name overflows");
    check(connections[i].getIndex() == std::uint32_t(i), "a connection's index");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  resbuf_16* chain = chainOf(input);

  const char* id = nullptr;
  const resbuf_16* pairs = findKvzData(chain, &id);
  check(!pairs || inChain(chain, pairs), "pairs outside the chain");
  getDataValue("_TYPE", pairs);
  int type = 0;
  isKvzInsert(chain, 'Z', 197, &id, &type, false);
  isKvzInsertOfType(chain, 0, 387, nullptr, nullptr);

  // A key no node of the input can hold (the node separator is in it).
  const char key[] = "\x1e" "k";
  if (setDataValue(key, "v", chain) != 0) {
    const char* value = getDataValue(key, findKvzData(chain));
    check(value && std::strcmp(value, "v") == 0, "a set pair is not found");
    check(setDataValue(key, nullptr, chain) == 1, "a set pair cannot be removed");
    check(!getDataValue(key, findKvzData(chain)), "a removed pair is still found");
  }

  GcGePoint2dArray points;
  GcGeVector2dArray directions;
  readConnectionPoints(chain, &points, &directions, nullptr);
  check(points.length() == directions.length(), "points and directions out of step");
  int variant = 0, current = 0;
  GcGePoint2d position;
  GcGeVector2d direction;
  readInsertPlacement(chain, &variant, &current, &position, &direction);

  pointRecordArray records;
  partConnectionArray connections;
  if (parsePointsText(&records, &connections, chain, nullptr, '\n', '\r'))
    checkPoints(records, connections);
  const char* cursor = input.c_str();
  while (parsePointsText(&records, &connections, nullptr, &cursor, '\n', '\r')) {
    checkPoints(records, connections);
    check(cursor > input.c_str() && cursor <= input.c_str() + std::strlen(input.c_str()),
          "the cursor did not move on");
  }

  rbFree(chain);
  return 0;
}
