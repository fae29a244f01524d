// An entity colour: by layer, by block, or a colour index 1-255.
#pragma once

#include <cstdint>

class GcCmColor {
public:
  enum Method : int { kByLayer = 0xC0, kByBlock = 0xC1, kByACI = 0xC3 };

  GcCmColor() = default;
  static GcCmColor fromIndex(int index) {
    GcCmColor c;
    c.setColorIndex(index);
    return c;
  }

  // 256 by layer, 0 by block, else 1-255.
  int colorIndex() const { return m_index; }
  void setColorIndex(int index) { m_index = static_cast<std::int16_t>(index); }
  Method colorMethod() const {
    return m_index == 256 ? kByLayer : m_index == 0 ? kByBlock : kByACI;
  }
  bool isByLayer() const { return m_index == 256; }
  bool isByBlock() const { return m_index == 0; }
  bool isByACI() const { return m_index > 0 && m_index < 256; }
  void setByLayer() { m_index = 256; }
  void setByBlock() { m_index = 0; }
  bool operator==(const GcCmColor& c) const { return m_index == c.m_index; }
  bool operator!=(const GcCmColor& c) const { return m_index != c.m_index; }

private:
  std::int16_t m_index = 256;
};
