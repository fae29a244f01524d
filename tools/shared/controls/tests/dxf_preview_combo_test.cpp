// The block-mark combo over a folder of drawings read through DXFAID.DLL:
// entries named by their files, a damaged file refused, selection by name,
// the pictures of the drawings, and the library loaded once for all items
// and unloaded with the last.
#include "shared/controls/dxf_preview_combo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "controls_fixture.h"
#include "platform/gdi_testing.h"
#include "platform/modules.h"

namespace {

class DxfPreviewCombo : public vl::test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    setenv("VL_MODULE_PATH", VL_RUN_DIR, 1);  // where DXFAID.DLL is built
  }
  void write(const char* name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  std::string mask() const { return vl::text::utf8ToCp1250((folder_ / "*.dxf").string()); }
};

std::string drawing(const std::string& entities) {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
         "0\nENDSEC\n0\nEOF\n";
}
std::string line(double x0, double y0, double x1, double y1) {
  return "0\nLINE\n8\n0\n10\n" + std::to_string(x0) + "\n20\n" + std::to_string(y0) + "\n11\n" +
         std::to_string(x1) + "\n21\n" + std::to_string(y1) + "\n";
}

class marksDialog : public CDialog {
 public:
  marksDialog() : CDialog(7439) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    marks.SubclassDlgItem(1439, this);
    return TRUE;
  }
  cbDxfPreview marks{1.5, 0};
};

bool moduleLoaded() { return GetModuleHandleW(reinterpret_cast<LPCWSTR>(dxfaid::kModuleName)) != nullptr; }

TEST_F(DxfPreviewCombo, AFolderOfDrawingsGivesAnEntryPerReadableFile) {
  write("Bod.v2.dxf", drawing(line(0, 0, 10, 0) + line(0, 0, 0, 10)));
  write("Kriz.DXF", drawing(line(0, 0, 10, 10) + line(0, 10, 10, 0)));
  write("Vadny.dxf", drawing(line(0, 0, 10, 10)).substr(0, 120));  // cut inside an entity
  ASSERT_FALSE(moduleLoaded());
  {
    marksDialog dialog;
    vl::afx::DialogAnswer answer;
    vl::afx::DialogAction check;
    check.kind = vl::afx::ActionKind::call;
    check.callback = [&](CWnd&) {
      cbDxfPreview& marks = dialog.marks;
      EXPECT_EQ(marks.addFiles(mask().c_str()), 2);
      marks.addPlainEntry("*ponechat*");
      ASSERT_EQ(marks.GetCount(), 3);
      CStringA text;
      marks.GetLBText(0, text);
      EXPECT_STREQ(text.GetString(), "Bod");  // cut at the first '.'
      marks.GetLBText(1, text);
      EXPECT_STREQ(text.GetString(), "Kriz");
      EXPECT_EQ(marks.GetItemData(2), DWORD_PTR(-1));
      // One library for both items; the refused file's item is gone.
      EXPECT_EQ(dxfReaderLib::references(), 2);
      EXPECT_TRUE(moduleLoaded());

      EXPECT_EQ(marks.getSelectedItem(), nullptr);
      EXPECT_TRUE(marks.selectByName("KRIZ"));
      ASSERT_NE(marks.getSelectedItem(), nullptr);
      EXPECT_STREQ(marks.getSelectedItem()->name().GetString(), "Kriz");
      EXPECT_EQ(marks.getSelectedItem()->entities().size(), 2u);
      EXPECT_TRUE(marks.selectByName("*ponechat*"));  // the plain entry, by its text
      EXPECT_EQ(marks.getSelectedItem(), nullptr);
      EXPECT_FALSE(marks.selectByName("Vadny"));
      EXPECT_EQ(marks.GetCurSel(), 2);  // unchanged
      marks.fillList();
      EXPECT_EQ(marks.GetCount(), 3);

      // The picture of "Bod": its two lines in white over black, the
      // drawing (0, 0)-(10, 10) widened by 10 % over 48 x 48 pixels.
      HDC screen = GetDC(nullptr);
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, 48, 48);
      ReleaseDC(nullptr, screen);
      HGDIOBJ old = SelectObject(dc, bitmap);
      RECT all{0, 0, 48, 48};
      marks.itemAt(0)->paint(dc, all, RGB(0, 0, 0), RGB(255, 255, 255));
      SelectObject(dc, old);
      vl::gdi::Image image = vl::gdi::snapshot(bitmap);
      DeleteObject(bitmap);
      DeleteDC(dc);
      // World x = 0 is device x 4, world y = 0 device y 44 (a pixel either
      // way for the rounding of the line's pixels).
      auto white = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x)
            if (image.at(x, y) == RGB(255, 255, 255)) return true;
        return false;
      };
      EXPECT_TRUE(white(24, 43, 24, 45));  // the line along x
      EXPECT_TRUE(white(3, 24, 5, 24));    // the line along y
      EXPECT_FALSE(white(10, 10, 38, 38));  // nothing inside
    };
    answer.actions.push_back(check);
    vl::afx::scriptedDriver().queue(7439, answer);
    dialog.DoModal();
    EXPECT_TRUE(moduleLoaded());  // the items live with the combo
  }
  EXPECT_EQ(dxfReaderLib::references(), 0);
  EXPECT_FALSE(moduleLoaded());  // unloaded with the last item
}

TEST_F(DxfPreviewCombo, ItemsLoadOnFirstDemandAndClearLetsThemGo) {
  write("Znacka.dxf", drawing(line(0, 0, 5, 5)));
  write("Vadny.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n");
  std::string file = vl::text::utf8ToCp1250((folder_ / "Znacka.dxf").string());
  std::string damaged = vl::text::utf8ToCp1250((folder_ / "Vadny.dxf").string());
  cbDxfPreview marks;  // without a window: items only
  marks.addItem(new dxfPreviewItem(file.c_str()));
  marks.addItem(new dxfPreviewItem(damaged.c_str()));
  marks.addItem(new dxfPreviewItem("A", {}));
  EXPECT_EQ(dxfReaderLib::references(), 3);
  EXPECT_FALSE(marks.itemAt(0)->isLoaded());
  EXPECT_EQ(marks.itemAt(0)->entities().size(), 1u);
  EXPECT_TRUE(marks.itemAt(0)->isLoaded());
  EXPECT_FALSE(marks.itemAt(1)->load());  // refused, no crash
  EXPECT_TRUE(marks.itemAt(1)->entities().empty());
  EXPECT_STREQ(dxfPreviewItem::nameOf("C:\\Znacky\\Bod.stary.dxf").GetString(), "Bod");
  marks.clear();
  EXPECT_EQ(marks.itemCount(), 0);
  EXPECT_EQ(dxfReaderLib::references(), 0);
  EXPECT_FALSE(moduleLoaded());
}

}  // namespace
