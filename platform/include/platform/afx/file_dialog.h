// CFileDialog: the open and save dialogs, answered by the dialog driver.
//
// DoModal asks the driver for a file (a queued file choice); with none the
// dialog is cancelled, as a user who closes it. An open dialog with
// OFN_FILEMUSTEXIST refuses a file that does not exist (noted in the dialog
// log, cancelled); a save dialog without an extension in the chosen name
// adds the default extension. Each showing goes into the dialog log with id
// 0 and the dialog's title.
#pragma once

#include <string>

#include "platform/afx/dialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

namespace vl::afx {

// A text field of either build, set from narrow or wide text.
class TextField {
 public:
  TextField& operator=(TextArg text) {
    text_ = text.wide();
    return *this;
  }
  const std::u16string& wide() const { return text_; }

 private:
  std::u16string text_;
};

}  // namespace vl::afx

struct VL_OPENFILENAME {
  DWORD Flags = 0;
  DWORD nFilterIndex = 1;
  vl::afx::TextField lpstrInitialDir;
  vl::afx::TextField lpstrTitle;
};

class CFileDialog : public CDialog {
 public:
  explicit CFileDialog(BOOL openFileDialog, vl::afx::TextArg defaultExtension = nullptr,
                       vl::afx::TextArg fileName = nullptr, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       vl::afx::TextArg filter = nullptr, CWnd* parent = nullptr, DWORD size = 0,
                       BOOL vistaStyle = TRUE);

  INT_PTR DoModal() override;

  // The chosen file: the whole path, its last part, its extension (without
  // the dot) and its name without the extension.
  template <typename Char = TCHAR>
  CStringT<Char> GetPathName() const {
    return vl::afx::fromWide<Char>(path_);
  }
  template <typename Char = TCHAR>
  CStringT<Char> GetFileName() const {
    return vl::afx::fromWide<Char>(fileNameW());
  }
  template <typename Char = TCHAR>
  CStringT<Char> GetFileExt() const {
    return vl::afx::fromWide<Char>(extensionW());
  }
  template <typename Char = TCHAR>
  CStringT<Char> GetFileTitle() const {
    return vl::afx::fromWide<Char>(titleW());
  }
  const std::u16string& pathW() const { return path_; }
  std::u16string fileNameW() const;
  std::u16string extensionW() const;
  std::u16string titleW() const;
  bool isOpenDialog() const { return open_; }
  const std::u16string& filterW() const { return filter_; }

  VL_OPENFILENAME m_ofn;

 private:
  bool open_;
  std::u16string defaultExtension_;
  std::u16string path_;
  std::u16string filter_;
};
