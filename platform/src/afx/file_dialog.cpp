// The open and save dialogs, answered by the dialog driver.
#include "platform/afx/file_dialog.h"

#include "platform/afx/dialog_driver.h"
#include "platform/text.h"
#include "platform/files.h"

using namespace vl::afx;

CFileDialog::CFileDialog(BOOL openFileDialog, TextArg defaultExtension, TextArg fileName, DWORD flags,
                         TextArg filter, CWnd* parent, DWORD, BOOL)
    : CDialog(0, parent),
      open_(openFileDialog != FALSE),
      defaultExtension_(defaultExtension.wide()),
      path_(fileName.wide()),
      filter_(filter.wide()) {
  m_ofn.Flags = flags;
}

INT_PTR CFileDialog::DoModal() {
  DialogRecord log;
  log.caption = m_ofn.lpstrTitle.wide();
  std::u16string chosen;
  log.answered = dialogDriver().chooseFile(open_, chosen);
  log.result = IDCANCEL;
  if (log.answered) {
    if (!open_ && !defaultExtension_.empty()) {
      std::size_t slash = chosen.find_last_of(u"\\/");
      std::size_t dot = chosen.rfind(u'.');
      if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash))
        chosen += u"." + defaultExtension_;
    }
    if (open_ && (m_ofn.Flags & OFN_FILEMUSTEXIST) && GetFileAttributesW(chosen.c_str()) == INVALID_FILE_ATTRIBUTES) {
      std::string origin = dialogDriver().lastChoiceOrigin();
      log.errors.push_back((origin.empty() ? "" : origin + ": ") + "the file does not exist: " +
                           vl::text::toUtf8(chosen));
    } else {
      path_ = chosen;
      log.result = IDOK;
    }
  }
  recordDialog(log);
  return log.result;
}

std::u16string CFileDialog::fileNameW() const {
  std::size_t slash = path_.find_last_of(u"\\/");
  return slash == std::u16string::npos ? path_ : path_.substr(slash + 1);
}

std::u16string CFileDialog::extensionW() const {
  std::u16string name = fileNameW();
  std::size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
}

std::u16string CFileDialog::titleW() const {
  std::u16string name = fileNameW();
  std::size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}
