// The tools' small XML library: an in-memory tree of XMLentity records and
// the operations that find, create, set, move, copy and free its nodes.
//
// One record stands for every element, attribute, CDATA section ("CDATA")
// and declaration ("?xml"). Attributes are records in the element's
// attribute list (name and value, no children, the element as parent). A
// document is the list of its top-level nodes (the declaration, then the
// root element) linked by next and previous, without parent, and is handled
// through its first node.
//
// Ownership: a node owns its three texts (malloc), its attribute list, its
// child list and its payload; the first node of a list owns the rest of it,
// so freeing a node frees every sibling after it too. Records are made with
// xmlNew (or new XMLentity{}) and released with xmlDelete.
//
// Every operation takes null nodes and then answers null, false or 0 and
// changes nothing. Names compare without case (ASCII); values compare
// exactly. Texts are narrow: code page 1250 in this module.
#pragma once

#include <memory>

// Extra data attached to a node (the zipped package's archive and the file
// name of a part). Released through its virtual destructor when the node is
// freed.
struct extraData {
  enum { kindZlib = 1, kindFileName = 2 };
  explicit extraData(int kind) : kind(kind) {}
  virtual ~extraData() = default;
  extraData(const extraData&) = delete;
  extraData& operator=(const extraData&) = delete;
  int kind;
};

struct XMLentity {
  char* name;              // null only for a package root
  char* value;             // element text, attribute value, CDATA text
  char* comment;           // a comment kept with the node
  XMLentity* child;        // first node of the child list
  XMLentity* next;         // next sibling
  XMLentity* previous;     // previous sibling
  XMLentity* parent;       // element holding this node; null at the top
  XMLentity* attribute;    // first node of the attribute list
  extraData* payload;      // owned
  char byteOrderMark[4];   // up to 3 bytes before the first '<', then 0;
                           // only a document's first node uses it
};

// A new cleared record; xmlDelete releases it with everything it owns.
XMLentity* xmlNew();
void xmlDelete(XMLentity* node);

// Releases the node's payload, every sibling after it (records included,
// from the last back), its attributes, children and texts, and clears it;
// the record itself stays.
void xmlFree(XMLentity* node);

struct xmlDeleter {
  void operator()(XMLentity* node) const { xmlDelete(node); }
};
// A document or node owned by the caller.
using xmlPtr = std::unique_ptr<XMLentity, xmlDeleter>;

// Null-safe field readers.
XMLentity* xmlNext(const XMLentity* node);
XMLentity* xmlFirstChild(const XMLentity* node);
XMLentity* xmlFirstAttribute(const XMLentity* node);
const char* xmlName(const XMLentity* node);
const char* xmlValue(const XMLentity* node);

// Making nodes.
// A fresh node holding copies of name and value (either may be null), every
// other field cleared. Whatever the node held before is not released.
void xmlInit(XMLentity* node, const char* name, const char* value);
// xmlInit, then each (attribute name, value) pair as with xmlSetAttribute.
// The pairs end at a null name, and after the first pair also at a null
// value. Returns the node.
XMLentity* xmlInitWithAttributes(XMLentity* node, const char* name, const char* value, ...);
// A new declaration "?xml" with the one attribute version="1.0".
XMLentity* xmlNewDeclaration();

// Linking. The node given is taken as it stands (a detached node, or the
// head of a detached list).
// Appends at the end of the attribute / child list and sets the node's
// parent.
bool xmlAppendAttribute(XMLentity* element, XMLentity* attribute);
bool xmlAppendChild(XMLentity* element, XMLentity* child);
// Inserts after / before the sibling, with the sibling's parent; before the
// parent's first child, the node becomes the first child.
bool xmlInsertAfter(XMLentity* sibling, XMLentity* node);
bool xmlInsertBefore(XMLentity* sibling, XMLentity* node);
// Unlinks the node from its siblings and parent (the parent's first child
// or attribute moves on when needed) and clears its links; with `free` it
// is then deleted.
void xmlDetach(XMLentity* node, bool free);
// Removes the whole child list: deleted with `free` (null is returned),
// else returned with the parents cleared.
XMLentity* xmlTakeChildren(XMLentity* element, bool free);
// Sets the parent of every member of the node's sibling list.
void xmlSetParentOfSiblings(XMLentity* node, XMLentity* parent);

// Finding. The "Find" forms search the whole sibling list from its first
// member, not from the node given; the "Next" forms only the siblings after
// the node.
XMLentity* xmlFindSibling(const XMLentity* node, const char* name);
// The same, skipping nodes without a name.
XMLentity* xmlFindNamedSibling(const XMLentity* node, const char* name);
XMLentity* xmlNextSiblingNamed(const XMLentity* node, const char* name);
// The first node whose first attribute of that name has that value (a null
// value never matches).
XMLentity* xmlFindSiblingWithAttribute(const XMLentity* node, const char* attributeName,
                                       const char* value);
XMLentity* xmlNextSiblingWithAttribute(const XMLentity* node, const char* attributeName,
                                       const char* value);
// The first attribute of that name, or null.
XMLentity* xmlFindAttribute(const XMLentity* element, const char* name);
// The value of the first attribute of that name, or null.
const char* xmlAttributeValue(const XMLentity* element, const char* name);

// Finding or creating. A missing child is appended; a missing sibling is
// inserted after the node given. The value forms need a non-null value.
XMLentity* xmlGetChild(XMLentity* element, const char* name, bool create);
XMLentity* xmlGetSibling(XMLentity* node, const char* name, bool create);
XMLentity* xmlGetChildWithValue(XMLentity* element, const char* name, const char* value, bool create);
XMLentity* xmlGetSiblingWithValue(XMLentity* node, const char* name, const char* value, bool create);

// Walking. The count is the node and the siblings after it; a step of n > 0
// goes n times along next, n < 0 -n times along previous (null when the
// list ends first).
int xmlSiblingCount(const XMLentity* node);
XMLentity* xmlStepSiblings(const XMLentity* node, int n);

// Setting. The name needs a text; value and comment are cleared by a null
// text.
bool xmlSetName(XMLentity* node, const char* text);
bool xmlSetValue(XMLentity* node, const char* text);
bool xmlSetComment(XMLentity* node, const char* text);
// Replaces the value of the attribute / child element of that name, or
// appends a new one; null for a null name.
XMLentity* xmlSetAttribute(XMLentity* element, const char* name, const char* value);
XMLentity* xmlSetChildText(XMLentity* element, const char* name, const char* value);

// Copying. xmlCopy replaces the destination's texts, attributes and
// children with deep copies of the source's (the copies get the destination
// as parent); the destination's payload, siblings and byte-order mark stay.
// The source may lie inside the destination.
void xmlCopy(XMLentity* destination, const XMLentity* source);
// A new detached copy of the node (without its siblings and payload) whose
// element ids are renumbered (xml_ids.h).
XMLentity* xmlCloneWithNewIds(const XMLentity* node);

// The invariants of the model, over the node, its attributes, its children
// and the siblings after it: every node has a name and not both a value and
// children; every attribute has a name and a value, no children and the
// element as parent; children have the element as parent; previous and next
// agree; the first member of a list is its parent's first child (first
// attribute).
bool xmlValidate(const XMLentity* node);
