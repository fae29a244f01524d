#include "shared/preview/preview_button.h"

BEGIN_MESSAGE_MAP(previewBtn, CButton)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void previewBtn::zoomBy(double factor) {
  box2d window = scene.requestedWindow;
  window.inflate(window.diagonal() * factor);
  scene.zoomWindow(&window, nullptr);
  redraw();
}

void previewBtn::zoomAt(double factor, const GcGePoint2d& devicePoint) {
  GcGePoint2d before = scene.transformPoint(devicePoint);
  zoomBy(factor);
  GcGePoint2d after = scene.transformPoint(devicePoint);
  box2d window = scene.window;
  window.translate(before - after);
  scene.zoomWindow(&window, nullptr);
  redraw();
}

void previewBtn::attachWindow() {
  RECT client{0, 0, 0, 0};
  if (m_hWnd) GetClientRect(&client);
  box2d viewport(GcGePoint2d(client.left, client.top), GcGePoint2d(client.right, client.bottom));
  scene.zoomWindow(nullptr, &viewport);
  auto* dash = new linePattern;
  dash->setName("DASH");
  for (double piece : {10.0, -10.0, 0.0, -10.0}) dash->addDash(piece);
  scene.linetypeTable()->add(dash);
  cursor.setWindow(m_hWnd);
}

void previewBtn::redraw() {
  if (m_hWnd && IsWindowVisible()) Invalidate(TRUE);
}

void previewBtn::PreSubclassWindow() {
  attachWindow();
  CButton::PreSubclassWindow();
  ModifyStyle(0, BS_BITMAP);
}

void previewBtn::OnPaint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  modeWord &= ~kPainted;
  bool attached = false;
  if (!(scene.drawFlags & kDrawOwnsDc)) attached = scene.attachDC(dc ? dc->GetSafeHdc() : ps.hdc);
  if (scene.paint()) modeWord |= kPainted;
  else Invalidate(FALSE);  // the rest in the next cycle
  if (attached) scene.attachDC(nullptr);
  EndPaint(&ps);
  cursor.redraw();
}
