// Element ids: making, renumbering and raising the counters.
#include <gtest/gtest.h>

#include <string>

#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_ids.h"
#include "shared/xml/xml_parse.h"

namespace {

xmlPtr parse(const std::string& text) { return xmlPtr(xmlParseDocument(text.data(), text.size(), 0)); }

std::string uid(const XMLentity* node) {
  const char* value = xmlAttributeValue(node, "UID");
  return value ? value : "(none)";
}

TEST(XmlIds, MakeIdTakesTheCounterForZero) {
  xmlSetIdCounter(xmlIdWSP, 7);
  int number = 0;
  char buffer[kXmlIdSize];
  EXPECT_STREQ(xmlMakeId(xmlIdWSP, &number, buffer), "WSP_7");
  EXPECT_EQ(number, 7);
  EXPECT_EQ(xmlIdCounter(xmlIdWSP), 8);
  // A given number is used as it stands and leaves the counter.
  number = 41;
  EXPECT_STREQ(xmlMakeId(xmlIdWSP, &number, buffer), "WSP_41");
  EXPECT_EQ(xmlIdCounter(xmlIdWSP), 8);
  // Without a buffer: the kind's own.
  number = 0;
  const char* own = xmlMakeId(xmlIdTBFU, &number, nullptr);
  EXPECT_EQ(std::string(own), "TBFU_" + std::to_string(number));
  EXPECT_EQ(xmlMakeId(xmlIdKind(19), &number, buffer), nullptr);
  // Every kind has its prefix; the table lists all but "WSDU_", in order.
  int listed = 0;
  for (const xmlIdPrefix* p = xmlIdPrefixes; p->prefix; ++p) ++listed;
  EXPECT_EQ(listed, 17);
  EXPECT_STREQ(xmlIdPrefixes[12].prefix, "MMU_");
  EXPECT_STREQ(xmlIdPrefixes[13].prefix, "XLSR_");
  EXPECT_STREQ(xmlIdPrefixOf(xmlIdWSDU), "WSDU_");
  int before = xmlIdCounter(xmlIdWSDU);
  xmlSetIdCounter(xmlIdWSDU, 100);
  EXPECT_EQ(xmlIdCounter(xmlIdWSDU), before);
}

TEST(XmlIds, RenumberChangesOnlyListedPrefixesBelowTheNode) {
  xmlSetIdCounter(xmlIdWS, 10);
  xmlSetIdCounter(xmlIdWSU, 20);
  xmlSetIdCounter(xmlIdMMU, 30);
  xmlPtr doc = parse("<r UID=\"ws_3\"><a UID=\"WSU_1\" uid=\"WS_9\"/><b UID=\"WSDU_4\"/>"
                     "<c UID=\"XYZ_1\"><d UID=\"MMU_2\"/></c><e/></r><s UID=\"WS_5\"/>");
  ASSERT_TRUE(doc);
  xmlRenumberIds(doc.get());
  XMLentity* a = doc->child;
  EXPECT_EQ(uid(doc.get()), "WS_10");  // the table's spelling
  EXPECT_EQ(uid(a), "WSU_20");
  EXPECT_STREQ(a->attribute->next->value, "WS_9");  // only the first "UID"
  EXPECT_EQ(uid(a->next), "WSDU_4");
  EXPECT_EQ(uid(a->next->next), "XYZ_1");
  EXPECT_EQ(uid(a->next->next->child), "MMU_30");
  EXPECT_EQ(uid(doc->next), "WS_5");  // a sibling is not renumbered
  EXPECT_EQ(xmlIdCounter(xmlIdWS), 11);
  EXPECT_EQ(xmlIdCounter(xmlIdMMU), 31);
}

TEST(XmlIds, RaiseCountersAboveTheDocumentsIds) {
  xmlSetIdCounter(xmlIdWS, 1);
  xmlSetIdCounter(xmlIdWST, 50);
  xmlPtr doc = parse("<?xml version=\"1.0\"?><r><a UID=\"WS_41\"/><b UID=\"WS_7\"/>"
                     "<c><d UID=\"wst_12\"/></c><e UID=\"WS_x\"/></r>");
  ASSERT_TRUE(doc);
  xmlRaiseIdCounters(doc.get());
  int number = 0;
  char buffer[kXmlIdSize];
  EXPECT_STREQ(xmlMakeId(xmlIdWS, &number, buffer), "WS_42");
  EXPECT_EQ(xmlIdCounter(xmlIdWST), 50);  // 12 is below the counter
}

TEST(XmlIds, CloneWithNewIds) {
  xmlSetIdCounter(xmlIdWSC, 5);
  xmlPtr doc = parse("<r><a UID=\"WSC_1\"><b UID=\"WSC_2\"/></a><z/></r>");
  ASSERT_TRUE(doc);
  xmlPtr clone(xmlCloneWithNewIds(doc->child));
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->next, nullptr);
  EXPECT_EQ(clone->parent, nullptr);
  EXPECT_EQ(uid(clone.get()), "WSC_5");
  EXPECT_EQ(uid(clone->child), "WSC_6");
  EXPECT_EQ(uid(doc->child), "WSC_1");
  EXPECT_TRUE(xmlValidate(clone.get()));
}

}  // namespace
