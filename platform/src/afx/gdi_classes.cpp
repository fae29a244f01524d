// The framework's graphics classes: temporary objects for handles, the
// window DC classes and bitmaps from resources.
#include "platform/afx/gdi_classes.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/afx/wnd.h"
#include "platform/mfc.h"
#include "platform/resources.h"

namespace {

// Temporary objects of the calling thread, dropped once their handle is gone.
template <typename Object, typename Handle, typename Valid, typename Make>
Object* temporary(std::map<Handle, std::unique_ptr<Object>>& objects, Handle handle, Valid valid, Make make) {
  for (auto it = objects.begin(); it != objects.end();)
    if (!valid(it->first)) {
      it->second->Detach();
      it = objects.erase(it);
    } else {
      ++it;
    }
  if (!handle || !valid(handle)) return nullptr;
  auto& slot = objects[handle];
  if (!slot) {
    slot = make(handle);
    slot->Attach(handle);
  }
  return slot.get();
}

struct TemporaryGdiObjects {
  std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
  ~TemporaryGdiObjects() {
    for (auto& [handle, object] : objects) object->Detach();
  }
};

struct TemporaryDcs {
  std::map<HDC, std::unique_ptr<CDC>> dcs;
  ~TemporaryDcs() {
    for (auto& [handle, dc] : dcs) dc->Detach();
  }
};

}  // namespace

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
  thread_local TemporaryGdiObjects temporaries;
  return temporary(
      temporaries.objects, object, [](HGDIOBJ h) { return ::GetObjectType(h) != 0; },
      [](HGDIOBJ h) -> std::unique_ptr<CGdiObject> {
        switch (::GetObjectType(h)) {
          case OBJ_PEN: case OBJ_EXTPEN: return std::make_unique<CPen>();
          case OBJ_BRUSH: return std::make_unique<CBrush>();
          case OBJ_FONT: return std::make_unique<CFont>();
          case OBJ_BITMAP: return std::make_unique<CBitmap>();
          case OBJ_REGION: return std::make_unique<CRgn>();
          default: return std::make_unique<CGdiObject>();
        }
      });
}

CDC* CDC::FromHandle(HDC dc) {
  thread_local TemporaryDcs temporaries;
  return temporary(
      temporaries.dcs, dc,
      [](HDC h) {
        DWORD type = ::GetObjectType(h);
        return type == OBJ_DC || type == OBJ_MEMDC;
      },
      [](HDC) { return std::make_unique<CDC>(); });
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
  Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
  if (!m_hDC) return;
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const char* face, CDC*) {
  return CreateFont(-int(std::lround(tenthsOfPoint * 96.0 / 720.0)), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const char16_t* face, CDC*) {
  return CreateFont(-int(std::lround(tenthsOfPoint * 96.0 / 720.0)), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

BOOL CBitmap::LoadBitmap(UINT id) {
  return Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
}

BOOL CBitmap::LoadBitmap(const char* name) { return Attach(::LoadBitmapA(AfxGetResourceHandle(), name)); }
BOOL CBitmap::LoadBitmap(const char16_t* name) { return Attach(::LoadBitmapW(AfxGetResourceHandle(), name)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
