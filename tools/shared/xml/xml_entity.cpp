#include "shared/xml/xml_entity.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "shared/xml/xml_ids.h"
#include "shared/xml/xml_text.h"

namespace {

char* copyText(const char* text) {
  if (!text) return nullptr;
  std::size_t length = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy) std::memcpy(copy, text, length + 1);
  return copy;
}

void replaceText(char*& field, const char* text) {
  char* copy = copyText(text);
  std::free(field);
  field = copy;
}

XMLentity* lastOf(XMLentity* node) {
  while (node && node->next) node = node->next;
  return node;
}

XMLentity* firstOf(const XMLentity* node) {
  while (node && node->previous) node = node->previous;
  return const_cast<XMLentity*>(node);
}

bool named(const XMLentity* node, const char* name) {
  return node->name && name && xmlNameEquals(node->name, name);
}

bool hasAttributeValue(const XMLentity* node, const char* attributeName, const char* value) {
  const char* found = xmlAttributeValue(node, attributeName);
  return found && value && std::strcmp(found, value) == 0;
}

bool hasValue(const XMLentity* node, const char* value) {
  return node->value && std::strcmp(node->value, value) == 0;
}

// Appends `node` (and what follows it) at the end of the list that starts
// in `head`.
void appendToList(XMLentity*& head, XMLentity* owner, XMLentity* node) {
  node->parent = owner;
  if (XMLentity* last = lastOf(head)) {
    last->next = node;
    node->previous = last;
  } else {
    head = node;
    node->previous = nullptr;
  }
}

// Deep copies of a list: texts, attributes and children, under `parent`.
XMLentity* copyList(const XMLentity* source, XMLentity* parent);

void copyContents(XMLentity* to, const XMLentity* from) {
  to->name = copyText(from->name);
  to->value = copyText(from->value);
  to->comment = copyText(from->comment);
  to->attribute = copyList(from->attribute, to);
  to->child = copyList(from->child, to);
}

XMLentity* copyList(const XMLentity* source, XMLentity* parent) {
  XMLentity* head = nullptr;
  XMLentity* last = nullptr;
  for (; source; source = source->next) {
    XMLentity* copy = xmlNew();
    copyContents(copy, source);
    copy->parent = parent;
    copy->previous = last;
    if (last) last->next = copy;
    else head = copy;
    last = copy;
  }
  return head;
}

// Releases what the record owns, not its siblings.
void freeContents(XMLentity* node) {
  delete node->payload;
  xmlDelete(node->attribute);
  xmlDelete(node->child);
  std::free(node->name);
  std::free(node->value);
  std::free(node->comment);
  std::memset(node, 0, sizeof *node);
}

bool validList(const XMLentity* node, const XMLentity* parent, bool attributes);

bool validNode(const XMLentity* node, const XMLentity* parent, bool attribute) {
  if (!node->name || node->parent != parent) return false;
  if (attribute) return node->value && !node->child && !node->attribute;
  if (node->value && node->child) return false;
  return validList(node->attribute, node, true) && validList(node->child, node, false);
}

bool validList(const XMLentity* node, const XMLentity* parent, bool attributes) {
  if (!node) return true;
  if (parent && node != (attributes ? parent->attribute : parent->child)) return false;
  for (const XMLentity* n = node; n; n = n->next) {
    if (n->next && n->next->previous != n) return false;
    if (n != node && (!n->previous || n->previous->next != n)) return false;
    if (!validNode(n, parent, attributes)) return false;
  }
  return true;
}

}  // namespace

XMLentity* xmlNew() { return new XMLentity{}; }

void xmlDelete(XMLentity* node) {
  if (!node) return;
  xmlFree(node);
  delete node;
}

void xmlFree(XMLentity* node) {
  if (!node) return;
  // The siblings after the node, from the last back, without recursing
  // along the list.
  XMLentity* last = lastOf(node);
  while (last != node) {
    XMLentity* before = last->previous;
    freeContents(last);
    delete last;
    last = before;
  }
  freeContents(node);
}

XMLentity* xmlNext(const XMLentity* node) { return node ? node->next : nullptr; }
XMLentity* xmlFirstChild(const XMLentity* node) { return node ? node->child : nullptr; }
XMLentity* xmlFirstAttribute(const XMLentity* node) { return node ? node->attribute : nullptr; }
const char* xmlName(const XMLentity* node) { return node ? node->name : nullptr; }
const char* xmlValue(const XMLentity* node) { return node ? node->value : nullptr; }

void xmlInit(XMLentity* node, const char* name, const char* value) {
  if (!node) return;
  std::memset(node, 0, sizeof *node);
  node->name = copyText(name);
  node->value = copyText(value);
}

XMLentity* xmlInitWithAttributes(XMLentity* node, const char* name, const char* value, ...) {
  if (!node) return nullptr;
  xmlInit(node, name, value);
  va_list pairs;
  va_start(pairs, value);
  for (bool first = true;; first = false) {
    const char* attributeName = va_arg(pairs, const char*);
    if (!attributeName) break;
    const char* attributeValue = va_arg(pairs, const char*);
    if (!attributeValue && !first) break;
    xmlSetAttribute(node, attributeName, attributeValue);
  }
  va_end(pairs);
  return node;
}

XMLentity* xmlNewDeclaration() {
  XMLentity* declaration = xmlNew();
  xmlInit(declaration, "?xml", nullptr);
  xmlSetAttribute(declaration, "version", "1.0");
  return declaration;
}

bool xmlAppendAttribute(XMLentity* element, XMLentity* attribute) {
  if (!element || !attribute) return false;
  appendToList(element->attribute, element, attribute);
  return true;
}

bool xmlAppendChild(XMLentity* element, XMLentity* child) {
  if (!element || !child) return false;
  appendToList(element->child, element, child);
  return true;
}

bool xmlInsertAfter(XMLentity* sibling, XMLentity* node) {
  if (!sibling || !node || sibling == node) return false;
  node->parent = sibling->parent;
  node->previous = sibling;
  node->next = sibling->next;
  if (sibling->next) sibling->next->previous = node;
  sibling->next = node;
  return true;
}

bool xmlInsertBefore(XMLentity* sibling, XMLentity* node) {
  if (!sibling || !node || sibling == node) return false;
  node->parent = sibling->parent;
  node->next = sibling;
  node->previous = sibling->previous;
  if (sibling->previous) {
    sibling->previous->next = node;
  } else if (XMLentity* parent = sibling->parent) {
    if (parent->child == sibling) parent->child = node;
    else if (parent->attribute == sibling) parent->attribute = node;
  }
  sibling->previous = node;
  return true;
}

void xmlDetach(XMLentity* node, bool free) {
  if (!node) return;
  if (node->previous) {
    node->previous->next = node->next;
  } else if (XMLentity* parent = node->parent) {
    if (parent->child == node) parent->child = node->next;
    else if (parent->attribute == node) parent->attribute = node->next;
  }
  if (node->next) node->next->previous = node->previous;
  node->next = node->previous = node->parent = nullptr;
  if (free) xmlDelete(node);
}

XMLentity* xmlTakeChildren(XMLentity* element, bool free) {
  if (!element) return nullptr;
  XMLentity* children = element->child;
  element->child = nullptr;
  if (free) {
    xmlDelete(children);
    return nullptr;
  }
  xmlSetParentOfSiblings(children, nullptr);
  return children;
}

void xmlSetParentOfSiblings(XMLentity* node, XMLentity* parent) {
  for (XMLentity* n = firstOf(node); n; n = n->next) n->parent = parent;
}

XMLentity* xmlFindSibling(const XMLentity* node, const char* name) {
  // A node without a name matches no name.
  for (XMLentity* n = firstOf(node); n; n = n->next)
    if (named(n, name)) return n;
  return nullptr;
}

XMLentity* xmlFindNamedSibling(const XMLentity* node, const char* name) {
  for (XMLentity* n = firstOf(node); n; n = n->next)
    if (named(n, name)) return n;
  return nullptr;
}

XMLentity* xmlNextSiblingNamed(const XMLentity* node, const char* name) {
  for (XMLentity* n = node ? node->next : nullptr; n; n = n->next)
    if (named(n, name)) return n;
  return nullptr;
}

XMLentity* xmlFindSiblingWithAttribute(const XMLentity* node, const char* attributeName,
                                       const char* value) {
  for (XMLentity* n = firstOf(node); n; n = n->next)
    if (hasAttributeValue(n, attributeName, value)) return n;
  return nullptr;
}

XMLentity* xmlNextSiblingWithAttribute(const XMLentity* node, const char* attributeName,
                                       const char* value) {
  for (XMLentity* n = node ? node->next : nullptr; n; n = n->next)
    if (hasAttributeValue(n, attributeName, value)) return n;
  return nullptr;
}

XMLentity* xmlFindAttribute(const XMLentity* element, const char* name) {
  if (!element || !name) return nullptr;
  for (XMLentity* a = element->attribute; a; a = a->next)
    if (named(a, name)) return a;
  return nullptr;
}

const char* xmlAttributeValue(const XMLentity* element, const char* name) {
  XMLentity* attribute = xmlFindAttribute(element, name);
  return attribute ? attribute->value : nullptr;
}

XMLentity* xmlGetChild(XMLentity* element, const char* name, bool create) {
  if (!element || !name) return nullptr;
  for (XMLentity* c = element->child; c; c = c->next)
    if (named(c, name)) return c;
  if (!create) return nullptr;
  XMLentity* child = xmlNew();
  xmlInit(child, name, nullptr);
  xmlAppendChild(element, child);
  return child;
}

XMLentity* xmlGetSibling(XMLentity* node, const char* name, bool create) {
  if (!node || !name) return nullptr;
  if (XMLentity* found = xmlFindNamedSibling(node, name)) return found;
  if (!create) return nullptr;
  XMLentity* sibling = xmlNew();
  xmlInit(sibling, name, nullptr);
  xmlInsertAfter(node, sibling);
  return sibling;
}

XMLentity* xmlGetChildWithValue(XMLentity* element, const char* name, const char* value, bool create) {
  if (!element || !name || !value) return nullptr;
  for (XMLentity* c = element->child; c; c = c->next)
    if (named(c, name) && hasValue(c, value)) return c;
  if (!create) return nullptr;
  XMLentity* child = xmlNew();
  xmlInit(child, name, value);
  xmlAppendChild(element, child);
  return child;
}

XMLentity* xmlGetSiblingWithValue(XMLentity* node, const char* name, const char* value, bool create) {
  if (!node || !name || !value) return nullptr;
  for (XMLentity* n = firstOf(node); n; n = n->next)
    if (named(n, name) && hasValue(n, value)) return n;
  if (!create) return nullptr;
  XMLentity* sibling = xmlNew();
  xmlInit(sibling, name, value);
  xmlInsertAfter(node, sibling);
  return sibling;
}

int xmlSiblingCount(const XMLentity* node) {
  int count = 0;
  for (; node; node = node->next) ++count;
  return count;
}

XMLentity* xmlStepSiblings(const XMLentity* node, int n) {
  for (; node && n > 0; --n) node = node->next;
  for (; node && n < 0; ++n) node = node->previous;
  return const_cast<XMLentity*>(node);
}

bool xmlSetName(XMLentity* node, const char* text) {
  if (!node || !text) return false;
  replaceText(node->name, text);
  return node->name != nullptr;
}

bool xmlSetValue(XMLentity* node, const char* text) {
  if (!node) return false;
  replaceText(node->value, text);
  return !text || node->value;
}

bool xmlSetComment(XMLentity* node, const char* text) {
  if (!node) return false;
  replaceText(node->comment, text);
  return !text || node->comment;
}

XMLentity* xmlSetAttribute(XMLentity* element, const char* name, const char* value) {
  if (!element || !name) return nullptr;
  XMLentity* attribute = xmlFindAttribute(element, name);
  if (attribute) {
    xmlSetValue(attribute, value);
    return attribute;
  }
  attribute = xmlNew();
  xmlInit(attribute, name, value);
  xmlAppendAttribute(element, attribute);
  return attribute;
}

XMLentity* xmlSetChildText(XMLentity* element, const char* name, const char* value) {
  XMLentity* child = xmlGetChild(element, name, true);
  xmlSetValue(child, value);
  return child;
}

void xmlCopy(XMLentity* destination, const XMLentity* source) {
  if (!destination || !source || destination == source) return;
  // Copied first, so that a source inside the destination survives.
  XMLentity made{};
  copyContents(&made, source);
  extraData* payload = destination->payload;
  XMLentity* next = destination->next;
  XMLentity* previous = destination->previous;
  XMLentity* parent = destination->parent;
  char mark[4];
  std::memcpy(mark, destination->byteOrderMark, sizeof mark);
  destination->payload = nullptr;
  destination->next = nullptr;
  freeContents(destination);
  *destination = made;
  destination->payload = payload;
  destination->next = next;
  destination->previous = previous;
  destination->parent = parent;
  std::memcpy(destination->byteOrderMark, mark, sizeof mark);
  xmlSetParentOfSiblings(destination->attribute, destination);
  xmlSetParentOfSiblings(destination->child, destination);
}

XMLentity* xmlCloneWithNewIds(const XMLentity* node) {
  if (!node) return nullptr;
  XMLentity* copy = xmlNew();
  xmlCopy(copy, node);
  xmlRenumberIds(copy);
  return copy;
}

bool xmlValidate(const XMLentity* node) {
  if (!node) return false;
  const XMLentity* parent = node->parent;
  bool attributes = parent && firstOf(node) == parent->attribute;
  for (const XMLentity* n = node; n; n = n->next) {
    if (n->next && n->next->previous != n) return false;
    if (n->previous && n->previous->next != n) return false;
    if (parent && !n->previous && n != (attributes ? parent->attribute : parent->child)) return false;
    if (!validNode(n, parent, attributes)) return false;
  }
  return true;
}
