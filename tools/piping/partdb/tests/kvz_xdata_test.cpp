// KVZ_DATA and KVZ_INSPT in entity-data chains, and the connection point
// text, against chains written out by hand.
#include "piping/partdb/kvz_xdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chain_text.h"
#include "gcge/GcGeMatrix2d.h"

namespace {

using chaintext::owned;
using chaintext::show;

const char* show(const char* text) { return text ? text : "(null)"; }

TEST(KvzData, PairsStartAfterTheIdAndItsTable) {
  struct Case {
    const char* chain;
    const char* firstKey;  // null: no pairs found
    const char* id;        // the id given out, null for none
  } cases[] = {
      {"0 INSERT | 1001 KVZ_DATA | 1000 Z123 | 1000 K | 1000 V", "K", "Z123"},
      {"1001 kvz_data | 1000 Z123 | 1000 K | 1000 V", "K", "Z123"},  // name without case
      // n = 2, m = 3: six table values are skipped.
      {"1001 KVZ_DATA | 1000 E@2x3 | 1000 a | 1000 b | 1000 c | 1000 d | 1000 e | 1000 f"
       " | 1000 K | 1000 V",
       "K", "E@2x3"},
      {"1001 KVZ_DATA | 1000 E@0x5 | 1000 K | 1000 V", "K", "E@0x5"},
      // Malformed or overflowing table forms, and a table past the chain's
      // end, find no pairs.
      {"1001 KVZ_DATA | 1000 E@2 | 1000 a | 1000 b | 1000 K | 1000 V", nullptr, "E@2"},
      {"1001 KVZ_DATA | 1000 E@x3 | 1000 a | 1000 K | 1000 V", nullptr, "E@x3"},
      {"1001 KVZ_DATA | 1000 E@2x | 1000 a | 1000 K | 1000 V", nullptr, "E@2x"},
      {"1001 KVZ_DATA | 1000 E@2x3 | 1000 a | 1000 b | 1000 c | 1000 d | 1000 e", nullptr, "E@2x3"},
      {"1001 KVZ_DATA | 1000 E@99999999999999999999x1 | 1000 K | 1000 V", nullptr,
       "E@99999999999999999999x1"},
      {"1001 KVZ_DATA | 1000 E@4294967296x4294967296 | 1000 K | 1000 V", nullptr,
       "E@4294967296x4294967296"},
      // Not the table form: only "E@" is.
      {"1001 KVZ_DATA | 1000 T@2 | 1000 K | 1000 V", "K", "T@2"},
      // An id node without text: the pairs after it, no id.
      {"1001 KVZ_DATA | 1000 | 1000 K | 1000 V", "K", nullptr},
      {"1001 KVZ_DATA | 1070 1 | 1000 K | 1000 V", nullptr, nullptr},
      {"1001 OTHER | 1000 Z1 | 1000 K | 1000 V", nullptr, nullptr},
      {"1001 | 1000 Z1 | 1000 K | 1000 V", nullptr, nullptr},  // no name: empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    owned chain(c.chain);
    const char* id = nullptr;
    const resbuf_16* pairs = findKvzData(chain, &id);
    if (c.firstKey) {
      ASSERT_NE(pairs, nullptr);
      EXPECT_STREQ(pairs->resval.rstring, c.firstKey);
      EXPECT_STREQ(getDataValue("K", pairs), "V");
    } else {
      EXPECT_EQ(getDataValue("K", pairs), nullptr);
      if (pairs) {
        EXPECT_STRNE(pairs->resval.rstring, "K");
      }
    }
    EXPECT_STREQ(show(id), show(c.id));
  }
}

TEST(KvzData, ValuesByExactKeyUpToTheEndOfThePairs) {
  owned chain(
      "0 INSERT | 1001 KVZ_DATA | 1000 Z1 | 1000 _TYPE | 1000 387 | 1000 _pts | 1000 1"
      " | 1000 lone | 1001 NEXT | 1000 after | 1000 x");
  const resbuf_16* pairs = findKvzData(chain);
  EXPECT_STREQ(getDataValue("_TYPE", pairs), "387");
  EXPECT_EQ(getDataValue("_type", pairs), nullptr);
  EXPECT_STREQ(getDataValue("_pts", pairs), "1");
  EXPECT_EQ(getDataValue("_PTS", pairs), nullptr);
  // "lone" is followed by a 1001: the pairs end there.
  EXPECT_EQ(getDataValue("lone", pairs), nullptr);
  EXPECT_EQ(getDataValue("after", pairs), nullptr);
  // Without regard to case, over the same pairs.
  EXPECT_STREQ(getDataValueNoCase("_type", pairs), "387");
  EXPECT_STREQ(getDataValueNoCase("_PTS", pairs), "1");
  EXPECT_EQ(getDataValueNoCase("AFTER", pairs), nullptr);
}

TEST(KvzData, InsertsByLetterAndType) {
  struct Case {
    const char* chain;
    char letter;
    int required;
    bool exact;
    bool answer;
    int type;  // -1: not set
  } cases[] = {
      {"0 INSERT | 1001 KVZ_DATA | 1000 Z1 | 1000 _TYPE | 1000 387", 'Z', 387, true, true, 387},
      {"0 INSERT | 1001 KVZ_DATA | 1000 Z1 | 1000 _TYPE | 1000 388", 'Z', 387, true, false, 388},
      {"0 insert | 1001 KVZ_DATA | 1000 z1 | 1000 _TYPE | 1000 197", 'Z', 197, false, true, 197},
      {"0 INSERT | 1001 KVZ_DATA | 1000 T1 | 1000 _TYPE | 1000 453", 't', 197, false, true, 453},
      {"0 INSERT | 1001 KVZ_DATA | 1000 T1 | 1000 _TYPE | 1000 196", 'T', 197, false, false, 196},
      {"0 INSERT | 1001 KVZ_DATA | 1000 T1 | 1000 _TYPE | 1000 453", 'T', 197, true, false, 453},
      {"0 INSERT | 1001 KVZ_DATA | 1000 V1 | 1000 _TYPE | 1000 453", 0, 0, false, true, 453},
      // Without "_TYPE" only when no type is required.
      {"0 INSERT | 1001 KVZ_DATA | 1000 V1 | 1000 K | 1000 v", 'V', 0, false, true, -1},
      {"0 INSERT | 1001 KVZ_DATA | 1000 V1 | 1000 K | 1000 v", 'V', 1, false, false, -1},
      {"0 INSERT | 1001 KVZ_DATA | 1000 V1", 'V', 0, false, true, -1},  // id only
      {"0 INSERT | 1001 KVZ_DATA | 1000 V1 | 1000 _TYPE | 1000 3", 'E', 0, false, false, -1},
      {"0 LINE | 1001 KVZ_DATA | 1000 V1 | 1000 _TYPE | 1000 3", 'V', 0, false, false, -1},
      {"0 INSERT | 1001 KVZ_DATA | 1000", 0, 0, false, false, -1},
      {"0 INSERT | 1001 OTHER | 1000 V1", 0, 0, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    owned chain(c.chain);
    const char* id = nullptr;
    int type = -1;
    EXPECT_EQ(isKvzInsert(chain, c.letter, c.required, &id, &type, c.exact), c.answer);
    EXPECT_EQ(type, c.type);
    if (c.type >= 0 || c.answer) {
      EXPECT_NE(id, nullptr);
    }
  }
  owned pipe("0 INSERT | 1001 KVZ_DATA | 1000 Z1 | 1000 _TYPE | 1000 387");
  owned other("0 INSERT | 1001 KVZ_DATA | 1000 Z1 | 1000 _TYPE | 1000 388");
  EXPECT_TRUE(isKvzInsertOfType(pipe, 'Z', kKvzTypePipePiece, nullptr, nullptr));
  EXPECT_FALSE(isKvzInsertOfType(other, 'Z', kKvzTypePipePiece, nullptr, nullptr));
}

TEST(KvzData, SettingAddingAndRemovingPairs) {
  struct Case {
    const char* chain;
    const char* key;
    const char* value;  // null removes
    int answer;
    const char* after;
  } cases[] = {
      {"1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1 | 1000 B | 1000 2", "B", "3", 1,
       "1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1 | 1000 B | 1000 3"},
      {"1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1 | 1000 B | 1000 2", "A", nullptr, 1,
       "1001 KVZ_DATA | 1000 Z1 | 1000 B | 1000 2"},
      // After the last pair, at the chain's end and before another section.
      {"1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1", "IZ", "40", 2,
       "1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1 | 1000 IZ | 1000 40"},
      {"1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1 | 1001 KVZ_INSPT | 1070 0", "IZ", "40", 2,
       "1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1 | 1000 IZ | 1000 40 | 1001 KVZ_INSPT | 1070 0"},
      // After the table values when there is no pair.
      {"1001 KVZ_DATA | 1000 E@1x2 | 1000 t | 1000 u | 1001 X", "K", "v", 2,
       "1001 KVZ_DATA | 1000 E@1x2 | 1000 t | 1000 u | 1000 K | 1000 v | 1001 X"},
      // Keys are exact: "a" is another key than "A".
      {"1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1", "a", "2", 2,
       "1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1 | 1000 a | 1000 2"},
      // Removing the only pair leaves the name and the id.
      {"1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1", "A", nullptr, 1, "1001 KVZ_DATA | 1000 Z1"},
      {"1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1 | 1001 X", "A", nullptr, 1,
       "1001 KVZ_DATA | 1000 Z1 | 1001 X"},
      // A section of only the id at the chain's end takes a new pair (so a
      // value removed there can be set again).
      {"1001 KVZ_DATA | 1000 Z1", "A", "1", 2, "1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1"},
      {"1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1", "B", nullptr, 2,
       "1001 KVZ_DATA | 1000 Z1 | 1000 A | 1000 1"},
      {"1001 OTHER | 1000 Z1", "B", nullptr, 2, "1001 OTHER | 1000 Z1"},
      {"1001 OTHER | 1000 Z1", "B", "1", 0, "1001 OTHER | 1000 Z1"},
      {"1001 KVZ_DATA | 1000 E@1x2 | 1000 t", "B", "1", 0, "1001 KVZ_DATA | 1000 E@1x2 | 1000 t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chain) + " / " + c.key);
    owned chain(c.chain);
    EXPECT_EQ(setDataValue(c.key, c.value, chain), c.answer);
    EXPECT_EQ(show(chain.chain), c.after);
  }
}

TEST(KvzInsPt, ConnectionPointsAndPlacement) {
  owned part(
      "0 INSERT | 10 50,60,0 | 50 1.5707963267948966 | 1001 KVZ_DATA | 1000 Z1 | 1000 K"
      " | 1000 V | 1001 KVZ_INSPT | 1070 3 | 1010 100,0,0 | 1010 101,0,0"
      " | 1010 0,0,0 | 1010 0,-1,0 | 1010 7,7,0");
  GcGePoint2dArray points;
  GcGeVector2dArray directions;
  ASSERT_TRUE(readConnectionPoints(part, &points, &directions, nullptr));
  ASSERT_EQ(points.length(), 2);  // the lone 1010 is no pair
  EXPECT_TRUE(points[0].isEqualTo({100, 0}));
  EXPECT_TRUE(directions[1].isEqualTo({0, -1}));

  GcGeMatrix2d move = GcGeMatrix2d::translation({10, 20});
  GcGePoint2dArray moved;
  ASSERT_TRUE(readConnectionPoints(part, &moved, nullptr, &move));
  EXPECT_TRUE(moved[0].isEqualTo({110, 20}));

  // The current connection is the pair at the origin (index 1, pointing
  // along -Y); the direction is the X axis turned by the insert's 90° and
  // then by the connection's -90°.
  int variant = -1, current = -1;
  GcGePoint2d position;
  GcGeVector2d direction;
  ASSERT_TRUE(readInsertPlacement(part, &variant, &current, &position, &direction));
  EXPECT_EQ(variant, 3);
  EXPECT_EQ(current, 1);
  EXPECT_TRUE(position.isEqualTo({50, 60}));
  EXPECT_TRUE(direction.isEqualTo({1, 0})) << direction.x << "," << direction.y;

  // Without a pair at the origin: index 0 and the insert's rotation only.
  owned away(
      "0 INSERT | 10 1,2,0 | 50 3.141592653589793 | 1001 KVZ_INSPT | 1070 0"
      " | 1010 5,0,0 | 1010 5,1,0");
  ASSERT_TRUE(readInsertPlacement(away, nullptr, &current, nullptr, &direction));
  EXPECT_EQ(current, 0);
  EXPECT_TRUE(direction.isEqualTo({-1, 0}));

  owned noPosition("0 INSERT | 1001 KVZ_INSPT | 1070 0 | 1010 0,0,0 | 1010 1,0,0");
  EXPECT_FALSE(readInsertPlacement(noPosition, nullptr, &current, &position, &direction));
  EXPECT_TRUE(readInsertPlacement(noPosition, &variant, nullptr, nullptr, nullptr));
  owned noSection("0 INSERT | 10 1,2,0 | 1001 KVZ_DATA | 1000 Z1");
  EXPECT_FALSE(readInsertPlacement(noSection, &variant, &current, &position, &direction));
  EXPECT_FALSE(readConnectionPoints(noSection, &points, nullptr, nullptr));
  // A section whose points would come after another application's name.
  owned empty("1001 KVZ_INSPT | 1070 0 | 1001 OTHER | 1010 1,0,0 | 1010 2,0,0");
  EXPECT_FALSE(readConnectionPoints(empty, &points, nullptr, nullptr));
}

TEST(KvzInsPt, MadeDataReadsBack) {
  GcGePoint2dArray points;
  points.append({100, 0});
  points.append({0, 50});
  GcGeVector2dArray directions;
  directions.append({1, 0});
  directions.append({0, 1});
  resbuf_16* data = makeConnectionPointsData(points, directions, 2, {100, 0});
  EXPECT_EQ(show(data),
            "1001 KVZ_INSPT | 1070 2 | 1010 0,0,0 | 1010 1,0,0 | 1010 -100,50,0 | 1010 -100,51,0");
  partConnectionArray connections;
  connections.append(partConnection(1, 2, 'A', 0, "a"));
  fillConnectionPoints(connections, data);
  EXPECT_TRUE(connections[0].getPoint().isEqualTo({0, 0}));
  EXPECT_TRUE(connections[0].getDirection().isEqualTo({1, 0}));
  rbFree(data);
}

TEST(PointsText, SetsOfPointsFromTextOrChain) {
  struct Case {
    const char* text;
    bool answer;
    const char* points;  // "name code1 code2 letter; ..."
  } cases[] = {
      {"2\nA/#DN\n1\n2\nA\nB\n3\n4\nB", true, "A/#DN 1 2 A; B 3 4 B"},
      {"2\r\nvstup\r\n1\r\n0\r\nA\r\n", true, "vstup 1 0 A"},  // count 2, one point
      {"1\nX", true, "X 0 0 -"},                               // missing fields are 0
      {"1\nX\n300\n-1\n", true, "X 44 255 -"},                 // 8-bit values
      {"0\nX\n1\n1\nA", true, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pointRecordArray records;
    records.append(pointRecord{});  // emptied first
    partConnectionArray connections;
    const char* cursor = c.text;
    ASSERT_EQ(parsePointsText(&records, &connections, nullptr, &cursor, '\n', '\r'), c.answer);
    std::string got;
    for (int i = 0; i < records.length(); ++i) {
      const pointRecord& r = records[i];
      got += std::string(got.empty() ? "" : "; ") + r.name + " " + std::to_string(r.code1) + " " +
             std::to_string(r.code2) + " " + (r.letter ? std::string(1, r.letter) : "-");
      EXPECT_EQ(connections[i].getIndex(), unsigned(i));
      EXPECT_STREQ(connections[i].getName(), r.name);
      EXPECT_EQ(connections[i].getLetter(), r.letter);
    }
    EXPECT_EQ(got, c.points);
    EXPECT_EQ(connections.length(), records.length());
  }

  // A long name keeps 124 characters; the next field is read after it.
  std::string longText = "1\n" + std::string(200, 'n') + "\n5\n6\nC";
  const char* cursor = longText.c_str();
  pointRecordArray records;
  ASSERT_TRUE(parsePointsText(&records, nullptr, nullptr, &cursor, '\n', '\r'));
  EXPECT_EQ(std::string(records[0].name), std::string(124, 'n'));
  EXPECT_EQ(records[0].code1, 5);
  EXPECT_EQ(findPointRecord(records, 'C'), 0);
  EXPECT_EQ(findPointRecord(records, 'c'), -1);

  // Sets one after another from the same cursor.
  const char* sets = "1\nA\n0\n0\nA\n1\nB\n0\n0\nB";
  cursor = sets;
  ASSERT_TRUE(parsePointsText(&records, nullptr, nullptr, &cursor, '\n', '\r'));
  EXPECT_EQ(records[0].letter, 'A');
  ASSERT_TRUE(parsePointsText(&records, nullptr, nullptr, &cursor, '\n', '\r'));
  EXPECT_EQ(records[0].letter, 'B');
  EXPECT_FALSE(parsePointsText(&records, nullptr, nullptr, &cursor, '\n', '\r'));

  // From the chain: "_pts" in any case, the geometry from KVZ_INSPT.
  owned part(
      "0 INSERT | 1001 KVZ_DATA | 1000 Z1 | 1000 _pts | 1000 2\nA\n0\n0\nA\nB\n0\n0\nB"
      " | 1001 KVZ_INSPT | 1070 0 | 1010 0,0,0 | 1010 -1,0,0 | 1010 100,0,0 | 1010 101,0,0");
  partConnectionArray connections;
  ASSERT_TRUE(parsePointsText(nullptr, &connections, part, nullptr, '\n', '\r'));
  ASSERT_EQ(connections.length(), 2);
  EXPECT_TRUE(connections[1].getPoint().isEqualTo({100, 0}));
  EXPECT_TRUE(connections[0].getDirection().isEqualTo({-1, 0}));
  owned noPoints("0 INSERT | 1001 KVZ_DATA | 1000 Z1 | 1000 K | 1000 V");
  EXPECT_FALSE(parsePointsText(nullptr, &connections, noPoints, nullptr, '\n', '\r'));
}

TEST(PointsText, Tokens) {
  const char* cursor = "ab\r\r\nc\n\nlast";
  char buffer[3];
  ASSERT_TRUE(nextToken(&cursor, buffer, sizeof buffer, '\n', '\r'));
  EXPECT_STREQ(buffer, "ab");
  ASSERT_TRUE(nextToken(&cursor, buffer, sizeof buffer, '\n', '\r'));
  EXPECT_STREQ(buffer, "c");
  ASSERT_TRUE(nextToken(&cursor, buffer, sizeof buffer, '\n', '\r'));
  EXPECT_STREQ(buffer, "");
  ASSERT_TRUE(nextToken(&cursor, buffer, sizeof buffer, '\n', '\r'));
  EXPECT_STREQ(buffer, "la");  // at most size - 1 characters
  EXPECT_FALSE(nextToken(&cursor, buffer, sizeof buffer, '\n', '\r'));
  EXPECT_FALSE(nextToken(nullptr, buffer, sizeof buffer, '\n', '\r'));
}

// The name is the connection's parameter text: setParameterText is setName.
TEST(PartConnection, NameSegments) {
  struct Case {
    const char* name;
    const char* segments;  // "#key" or "value", joined by ","
  } cases[] = {
      {"#d", "#d"}, {"A/B", "A,B"}, {"#DN/", "#DN,"}, {"#A/#B", "#A,#B"}, {nullptr, ""},
  };
  for (const Case& c : cases) {
    partConnection connection(1, 2, 'A', 3, "old/#x");
    connection.setParameterText(c.name);
    EXPECT_EQ(connection.getParameterCount(), connection.getSegmentCount());
    std::string got;
    for (const connectionParameter& s : connection.getParameters()) {
      if (&s != &connection.getParameters()[0])
        got += ",";
      got += s.getName() ? std::string("#") + s.getName() : std::string(show(s.getValue()));
      EXPECT_TRUE(!s.getName() || !s.getValue());
    }
    EXPECT_EQ(got, c.segments) << show(c.name);
    EXPECT_STREQ(show(connection.getName()), show(c.name));
  }
  partConnection fresh;
  EXPECT_EQ(fresh.getCode1() | fresh.getCode2() | fresh.getLetter(), 0);
  EXPECT_EQ(fresh.getIndex(), 0u);
  EXPECT_EQ(fresh.getParameterText(), nullptr);
  EXPECT_EQ(fresh.getParameterCount(), 0);
  // Copies are deep.
  partConnection original(0, 0, 'B', 0, "#DN");
  partConnection copy = original;
  original.setName("other");
  EXPECT_STREQ(copy.getName(), "#DN");
  EXPECT_STREQ(copy.getSegments()[0].getName(), "DN");
}

// A parameter starts with the key "" (its name), no description or value,
// the status -1 and the state 4; a copied value has the state 5. Key/value
// pairs copy their texts.
TEST(PartRecords, ParameterDefaultsAndCopiedPairs) {
  partParameter parameter;
  EXPECT_STREQ(parameter.getKey(), "");
  EXPECT_EQ(parameter.getDescription(), nullptr);
  EXPECT_EQ(parameter.getValue(), nullptr);
  EXPECT_EQ(std::int32_t(parameter.getPartTypeStatus()), -1);
  EXPECT_EQ(parameter.getValueState(), partParameter::kFromDatabase);
  parameter.copyValue("20");
  EXPECT_STREQ(parameter.getValue(), "20");
  EXPECT_EQ(parameter.getValueState(), partParameter::kValueCopied);
  parameter.setDescription("Průměr");
  EXPECT_STREQ(parameter.getName(), "Průměr");

  connectionParameter pair("d", "20");
  connectionParameter copy;
  copy = pair;
  pair.setValue(nullptr);
  pair.setName("D");
  EXPECT_STREQ(copy.getName(), "d");
  EXPECT_STREQ(copy.getValue(), "20");
  copy = connectionParameter();
  EXPECT_EQ(copy.getName(), nullptr);
  EXPECT_EQ(copy.getValue(), nullptr);
}

}  // namespace
