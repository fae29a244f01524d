// Runtime classes: every bridge object knows its class, and classes know
// their parent, so that a caller can test "is a kind of" without the
// language's RTTI. Classes are registered by name in the class dictionary.
#pragma once

#include <string>

#include "gcdb/GcChar.h"

class GcRxClass;

class GcRxObject {
public:
  virtual ~GcRxObject() = default;

  static GcRxClass* desc();
  virtual GcRxClass* isA() const;
  bool isKindOf(const GcRxClass* cls) const;
  static GcRxObject* cast(const GcRxObject* p) { return const_cast<GcRxObject*>(p); }

  // A copy of the object, or null when the class cannot be copied.
  virtual GcRxObject* clone() const { return nullptr; }
  // The protocol extension of a class for this object, or null.
  virtual GcRxObject* queryX(const GcRxClass* protocolClass) const;
};

using GcRxCreateFn = GcRxObject* (*)();

class GcRxClass : public GcRxObject {
public:
  GcRxClass(const GcChar* name, GcRxClass* parent, const GcChar* dxfName = nullptr,
            GcRxCreateFn create = nullptr, const GcChar* appName = nullptr);

  static GcRxClass* desc();
  GcRxClass* isA() const override;

  const GcChar* name() const { return m_name.c_str(); }
  const GcChar* dxfName() const { return m_dxfName.c_str(); }
  const GcChar* appName() const { return m_appName.c_str(); }
  GcRxClass* myParent() const { return m_parent; }
  bool isDerivedFrom(const GcRxClass* other) const;
  // A new object of the class, or null for an abstract class.
  GcRxObject* create() const { return m_create ? m_create() : nullptr; }

  // Protocol extensions attached to the class.
  GcRxObject* addX(GcRxClass* protocolClass, GcRxObject* extension);
  GcRxObject* getX(const GcRxClass* protocolClass) const;
  GcRxObject* delX(GcRxClass* protocolClass);

private:
  std::u16string m_name;
  std::u16string m_dxfName;
  std::u16string m_appName;
  GcRxClass* m_parent;
  GcRxCreateFn m_create;
  struct Extension {
    GcRxClass* protocol;
    GcRxObject* object;
  };
  Extension* m_extensions = nullptr;
  int m_extensionCount = 0;
};

// The dictionary of named objects of the runtime (classes among them).
class GcRxDictionary : public GcRxObject {
public:
  virtual GcRxObject* at(const GcChar* key) const = 0;
  // Stores the object under the key; returns the object it replaces or null.
  virtual GcRxObject* atPut(const GcChar* key, GcRxObject* object) = 0;
  virtual GcRxObject* remove(const GcChar* key) = 0;
  virtual bool has(const GcChar* key) const = 0;
  virtual int numEntries() const = 0;
};

// The class dictionary: every class registered so far, by class name.
GcRxDictionary* gcrxClassDictionary();
// Registers a class under its name (replacing nothing: a name already taken
// keeps its class, which is returned).
GcRxClass* gcrxRegisterClass(GcRxClass* cls);

// Declares the runtime class members of a class.
#define GCRX_DECLARE_MEMBERS(CLASS)                                              \
  static GcRxClass* desc();                                                      \
  GcRxClass* isA() const override;                                               \
  static CLASS* cast(const GcRxObject* p) {                                      \
    return p && p->isKindOf(desc()) ? const_cast<CLASS*>(static_cast<const CLASS*>(p)) \
                                    : nullptr;                                   \
  }

// Defines them, with the class's DXF name and its creation function (null
// for an abstract class).
#define GCRX_DEFINE_MEMBERS(CLASS, PARENT, DXFNAME, CREATE)                      \
  GcRxClass* CLASS::desc() {                                                     \
    static GcRxClass* cls =                                                      \
        gcrxRegisterClass(new GcRxClass(u"" #CLASS, PARENT::desc(), DXFNAME, CREATE)); \
    return cls;                                                                  \
  }                                                                              \
  GcRxClass* CLASS::isA() const { return desc(); }
