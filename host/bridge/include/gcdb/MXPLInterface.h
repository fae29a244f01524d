// The identity interface that the bridge's reactor, jig and filer base
// classes carry: a link the host uses to find the object behind an
// interface pointer.
#pragma once

class MXPLInterface {
public:
  virtual void* getMXPLLink() const { return m_link; }
  void setMXPLLink(void* link) { m_link = link; }

protected:
  void* m_link = nullptr;
};
