#include "shared/controls/bmp_static.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CBmpStatic, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CBmpStatic::~CBmpStatic() { release(); }

void CBmpStatic::release() {
  if (owned_ && bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  owned_ = false;
}

void CBmpStatic::setBitmap(HBITMAP bitmap) {
  release();
  bitmap_ = bitmap;
  resourceId_ = 0;
  if (m_hWnd) Invalidate();
}

void CBmpStatic::setBitmapResource(UINT id) {
  setBitmap(LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)));
  owned_ = bitmap_ != nullptr;
  resourceId_ = id;
}

void CBmpStatic::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  HBRUSH brush = nullptr;
  if (CWnd* parent = GetParent())
    brush = reinterpret_cast<HBRUSH>(parent->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                         reinterpret_cast<LPARAM>(m_hWnd)));
  ::FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  BITMAP info{};
  if (!bitmap_ || !GetObjectA(bitmap_, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;
  // Shrunk to fit, keeping its proportions; centred.
  double k = std::min({1.0, double(client.Width()) / info.bmWidth, double(client.Height()) / info.bmHeight});
  int w = std::max(1, int(info.bmWidth * k)), h = std::max(1, int(info.bmHeight * k));
  CDC source;
  source.CreateCompatibleDC(&dc);
  HGDIOBJ old = source.SelectObject(HGDIOBJ(bitmap_));
  int mode = dc.SetStretchBltMode(HALFTONE);
  dc.StretchBlt(client.left + (client.Width() - w) / 2, client.top + (client.Height() - h) / 2, w, h, &source, 0, 0,
                info.bmWidth, info.bmHeight, SRCCOPY);
  dc.SetStretchBltMode(mode);
  source.SelectObject(old);
}
