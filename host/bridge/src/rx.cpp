// Runtime classes and the class dictionary.
#include <map>
#include <string>

#include "gcdb/GcRxObject.h"
#include "gcdb/GcString.h"
#include "text_util.h"

namespace {

class ClassDictionary : public GcRxDictionary {
public:
  GcRxObject* at(const GcChar* key) const override {
    auto it = m_entries.find(key ? key : u"");
    return it == m_entries.end() ? nullptr : it->second;
  }
  GcRxObject* atPut(const GcChar* key, GcRxObject* object) override {
    GcRxObject*& slot = m_entries[key ? key : u""];
    GcRxObject* old = slot;
    slot = object;
    return old;
  }
  GcRxObject* remove(const GcChar* key) override {
    auto it = m_entries.find(key ? key : u"");
    if (it == m_entries.end()) return nullptr;
    GcRxObject* old = it->second;
    m_entries.erase(it);
    return old;
  }
  bool has(const GcChar* key) const override { return at(key) != nullptr; }
  int numEntries() const override { return static_cast<int>(m_entries.size()); }

private:
  std::map<std::u16string, GcRxObject*> m_entries;
};

ClassDictionary& dictionary() {
  static ClassDictionary* dict = new ClassDictionary;
  return *dict;
}

}  // namespace

GcRxClass* GcRxObject::desc() {
  static GcRxClass* cls = gcrxRegisterClass(new GcRxClass(u"GcRxObject", nullptr));
  return cls;
}

GcRxClass* GcRxObject::isA() const { return desc(); }

bool GcRxObject::isKindOf(const GcRxClass* cls) const {
  return cls && isA() && isA()->isDerivedFrom(cls);
}

GcRxObject* GcRxObject::queryX(const GcRxClass* protocolClass) const {
  for (GcRxClass* c = isA(); c; c = c->myParent())
    if (GcRxObject* x = c->getX(protocolClass)) return x;
  return nullptr;
}

GcRxClass::GcRxClass(const GcChar* name, GcRxClass* parent, const GcChar* dxfName,
                     GcRxCreateFn create, const GcChar* appName)
    : m_name(name ? name : u""),
      m_dxfName(dxfName ? dxfName : u""),
      m_appName(appName ? appName : u""),
      m_parent(parent),
      m_create(create) {}

GcRxClass* GcRxClass::desc() {
  static GcRxClass* cls = gcrxRegisterClass(new GcRxClass(u"GcRxClass", GcRxObject::desc()));
  return cls;
}

GcRxClass* GcRxClass::isA() const { return desc(); }

bool GcRxClass::isDerivedFrom(const GcRxClass* other) const {
  for (const GcRxClass* c = this; c; c = c->m_parent)
    if (c == other) return true;
  return false;
}

GcRxObject* GcRxClass::addX(GcRxClass* protocolClass, GcRxObject* extension) {
  for (int i = 0; i < m_extensionCount; ++i)
    if (m_extensions[i].protocol == protocolClass) {
      GcRxObject* old = m_extensions[i].object;
      m_extensions[i].object = extension;
      return old;
    }
  auto* grown = new Extension[m_extensionCount + 1];
  for (int i = 0; i < m_extensionCount; ++i) grown[i] = m_extensions[i];
  grown[m_extensionCount++] = {protocolClass, extension};
  delete[] m_extensions;
  m_extensions = grown;
  return nullptr;
}

GcRxObject* GcRxClass::getX(const GcRxClass* protocolClass) const {
  for (int i = 0; i < m_extensionCount; ++i)
    if (m_extensions[i].protocol == protocolClass) return m_extensions[i].object;
  return nullptr;
}

GcRxObject* GcRxClass::delX(GcRxClass* protocolClass) {
  for (int i = 0; i < m_extensionCount; ++i)
    if (m_extensions[i].protocol == protocolClass) {
      GcRxObject* old = m_extensions[i].object;
      m_extensions[i] = m_extensions[--m_extensionCount];
      return old;
    }
  return nullptr;
}

GcRxDictionary* gcrxClassDictionary() { return &dictionary(); }

GcRxClass* gcrxRegisterClass(GcRxClass* cls) {
  GcRxObject* existing = dictionary().at(cls->name());
  if (existing) {
    delete cls;
    return static_cast<GcRxClass*>(existing);
  }
  dictionary().atPut(cls->name(), cls);
  return cls;
}

int GcString::compareNoCase(const GcChar* other) const {
  const GcChar* a = m_text.c_str();
  const GcChar* b = other ? other : u"";
  for (;; ++a, ++b) {
    char16_t x = vl::db::foldUnit(*a), y = vl::db::foldUnit(*b);
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}
