// The node operations: finding, creating, linking, copying, freeing and the
// model's invariants.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_parse.h"
#include "shared/xml/xml_write.h"

namespace {

xmlPtr parse(const std::string& text) { return xmlPtr(xmlParseDocument(text.data(), text.size(), 0)); }

// A node and the siblings after it, compact.
std::string written(const XMLentity* node) { return xmlFormatDocument(node, true); }
std::string writtenNode(const XMLentity* node) {
  std::string out;
  xmlWrite(node, out, 0, true);
  return out;
}

// Counts the payloads released.
int released = 0;
struct countedPayload : extraData {
  countedPayload() : extraData(kindFileName) {}
  ~countedPayload() override { ++released; }
};

TEST(XmlNodes, EveryOperationTakesNullNodes) {
  EXPECT_EQ(xmlNext(nullptr), nullptr);
  EXPECT_EQ(xmlName(nullptr), nullptr);
  EXPECT_FALSE(xmlAppendChild(nullptr, nullptr));
  EXPECT_FALSE(xmlInsertBefore(nullptr, nullptr));
  EXPECT_EQ(xmlFindSibling(nullptr, "a"), nullptr);
  EXPECT_EQ(xmlGetChild(nullptr, "a", true), nullptr);
  EXPECT_EQ(xmlSetAttribute(nullptr, "a", "b"), nullptr);
  EXPECT_EQ(xmlSiblingCount(nullptr), 0);
  EXPECT_EQ(xmlStepSiblings(nullptr, 1), nullptr);
  EXPECT_FALSE(xmlSetName(nullptr, "a"));
  EXPECT_FALSE(xmlValidate(nullptr));
  EXPECT_EQ(xmlCloneWithNewIds(nullptr), nullptr);
  EXPECT_EQ(xmlTakeChildren(nullptr, true), nullptr);
  xmlDetach(nullptr, true);
  xmlCopy(nullptr, nullptr);
  xmlFree(nullptr);
  xmlDelete(nullptr);
}

TEST(XmlNodes, FindingComparesNamesWithoutCaseAndValuesExactly) {
  xmlPtr doc = parse("<r><a k=\"1\"/><B k=\"x\" k2=\"y\"/><a k=\"X\"/><c>v</c><c>V</c></r>");
  ASSERT_TRUE(doc);
  XMLentity* first = doc->child;
  XMLentity* b = first->next;
  XMLentity* a2 = b->next;
  // The Find forms search the whole list, whichever member they start at.
  EXPECT_EQ(xmlFindSibling(a2, "A"), first);
  EXPECT_EQ(xmlFindNamedSibling(a2, "b"), b);
  EXPECT_EQ(xmlNextSiblingNamed(first, "a"), a2);
  EXPECT_EQ(xmlNextSiblingNamed(a2, "a"), nullptr);
  EXPECT_EQ(xmlFindSiblingWithAttribute(a2, "K", "x"), b);
  EXPECT_EQ(xmlFindSiblingWithAttribute(a2, "k", nullptr), nullptr);
  EXPECT_EQ(xmlNextSiblingWithAttribute(b, "k", "X"), a2);
  EXPECT_EQ(xmlGetChildWithValue(doc.get(), "C", "V", false), a2->next->next);
  EXPECT_EQ(xmlGetChildWithValue(doc.get(), "c", nullptr, true), nullptr);
  EXPECT_EQ(xmlSiblingCount(b), 4);
  EXPECT_EQ(xmlStepSiblings(first, 2), a2);
  EXPECT_EQ(xmlStepSiblings(a2, -2), first);
  EXPECT_EQ(xmlStepSiblings(a2, 0), a2);
  EXPECT_EQ(xmlStepSiblings(a2, -3), nullptr);
  EXPECT_EQ(xmlStepSiblings(a2, 3), nullptr);
}

TEST(XmlNodes, CreatingAndSetting) {
  xmlPtr root(xmlInitWithAttributes(xmlNew(), "r", nullptr, "a", "1", "b", "2", "c", nullptr, "d", "4", nullptr));
  // The pairs end at a null value after the first pair.
  EXPECT_EQ(written(root.get()), "<r a=\"1\" b=\"2\" />");
  XMLentity* x = xmlGetChild(root.get(), "x", true);
  EXPECT_EQ(xmlGetChild(root.get(), "X", true), x);
  XMLentity* y = xmlGetSibling(x, "y", true);
  XMLentity* v = xmlGetChildWithValue(root.get(), "v", "1", true);
  EXPECT_EQ(xmlGetSiblingWithValue(x, "V", "1", true), v);
  XMLentity* v2 = xmlGetSiblingWithValue(x, "v", "2", true);
  xmlSetAttribute(root.get(), "A", "one");
  xmlSetChildText(root.get(), "Y", "text");
  xmlSetChildText(root.get(), "z", "last");
  EXPECT_EQ(written(root.get()),
            "<r a=\"one\" b=\"2\" ><x /><v>2</v><y>text</y><v>1</v><z>last</z></r>");
  EXPECT_EQ(x->next, v2);
  EXPECT_EQ(y->value, xmlFindSibling(x, "y")->value);
  EXPECT_FALSE(xmlSetName(x, nullptr));
  EXPECT_TRUE(xmlSetName(x, "w"));
  EXPECT_TRUE(xmlSetValue(y, nullptr));
  EXPECT_EQ(y->value, nullptr);
  EXPECT_EQ(xmlSetAttribute(root.get(), nullptr, "x"), nullptr);
  EXPECT_TRUE(xmlValidate(root.get()));
}

TEST(XmlNodes, LinkingAndUnlinking) {
  xmlPtr doc = parse("<r><a/><b/><c/></r>");
  XMLentity* a = doc->child;
  XMLentity* b = a->next;
  XMLentity* c = b->next;
  XMLentity* n = xmlNew();
  xmlInit(n, "n", nullptr);
  ASSERT_TRUE(xmlInsertBefore(a, n));
  EXPECT_EQ(doc->child, n);
  EXPECT_EQ(n->parent, doc.get());
  EXPECT_TRUE(xmlValidate(doc.get()));
  xmlDetach(n, false);
  EXPECT_EQ(doc->child, a);
  EXPECT_TRUE(n->next == nullptr && n->previous == nullptr && n->parent == nullptr);
  ASSERT_TRUE(xmlInsertAfter(c, n));
  EXPECT_EQ(written(doc.get()), "<r><a /><b /><c /><n /></r>");
  xmlDetach(b, true);
  EXPECT_EQ(written(doc.get()), "<r><a /><c /><n /></r>");
  EXPECT_TRUE(xmlValidate(doc.get()));
  // The child list taken away and appended to another element.
  XMLentity* list = xmlTakeChildren(doc.get(), false);
  EXPECT_EQ(doc->child, nullptr);
  EXPECT_EQ(list->parent, nullptr);
  xmlPtr other(xmlNew());
  xmlInit(other.get(), "o", nullptr);
  xmlAppendChild(other.get(), list);
  xmlSetParentOfSiblings(list->next, other.get());
  EXPECT_EQ(written(other.get()), "<o><a /><c /><n /></o>");
  EXPECT_TRUE(xmlValidate(other.get()));
  EXPECT_EQ(xmlTakeChildren(other.get(), true), nullptr);
  EXPECT_EQ(written(other.get()), "<o />");
}

TEST(XmlNodes, ValidateFindsBrokenInvariants) {
  xmlPtr doc = parse("<r k=\"v\"><a/><b/></r>");
  ASSERT_TRUE(xmlValidate(doc.get()));
  XMLentity* a = doc->child;
  a->next->previous = nullptr;  // next and previous disagree
  EXPECT_FALSE(xmlValidate(doc.get()));
  a->next->previous = a;
  xmlSetValue(doc.get(), "text");  // a value and children
  EXPECT_FALSE(xmlValidate(doc.get()));
  xmlSetValue(doc.get(), nullptr);
  xmlSetValue(doc->attribute, nullptr);  // an attribute without a value
  EXPECT_FALSE(xmlValidate(doc.get()));
  xmlSetValue(doc->attribute, "v");
  a->parent = nullptr;
  EXPECT_FALSE(xmlValidate(doc.get()));
  a->parent = doc.get();
  std::free(a->next->name);
  a->next->name = nullptr;  // a node without a name
  EXPECT_FALSE(xmlValidate(doc.get()));
  xmlSetName(a->next, "b");
  EXPECT_TRUE(xmlValidate(doc.get()));
  EXPECT_TRUE(xmlValidate(a->next));
}

TEST(XmlNodes, CopyReplacesContentsAndKeepsTheRest) {
  xmlPtr doc = parse("<r><a k=\"1\"><b>t</b></a><c/></r>");
  XMLentity* a = doc->child;
  XMLentity* c = a->next;
  c->payload = new countedPayload;
  std::memcpy(c->byteOrderMark, "\xEF\xBB\xBF", 4);
  xmlCopy(c, a);
  EXPECT_EQ(written(doc.get()), "<r><a k=\"1\" ><b>t</b></a><a k=\"1\" ><b>t</b></a></r>");
  EXPECT_NE(c->payload, nullptr);
  EXPECT_STREQ(c->byteOrderMark, "\xEF\xBB\xBF");
  EXPECT_EQ(c->parent, doc.get());
  EXPECT_EQ(c->child->parent, c);
  EXPECT_TRUE(xmlValidate(doc.get()));
  // A source inside the destination.
  xmlCopy(a, a->child);
  EXPECT_EQ(writtenNode(a), "<b>t</b>");
  EXPECT_TRUE(xmlValidate(doc.get()));
  released = 0;
  doc.reset();
  EXPECT_EQ(released, 1);
}

TEST(XmlNodes, FreeingANodeFreesTheSiblingsAfterIt) {
  // A long list is freed without recursing along it.
  xmlPtr first(xmlNew());
  xmlInit(first.get(), "n", nullptr);
  XMLentity* last = first.get();
  released = 0;
  for (int i = 0; i < 200000; ++i) {
    XMLentity* n = xmlNew();
    xmlInit(n, "n", "v");
    n->payload = new countedPayload;
    xmlInsertAfter(last, n);
    last = n;
  }
  EXPECT_EQ(xmlSiblingCount(first.get()), 200001);
  first.reset();
  EXPECT_EQ(released, 200000);
}

}  // namespace
