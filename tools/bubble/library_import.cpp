#include "bubble/library_import.h"

#include <cstdint>
#include <cstring>

#include "platform/mfc.h"
#include "platform/afx/image_list.h"
#include "shared/rb/rb_container.h"
#include "resbuf/resbuf16.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"

using kvzDatabase::Database;

namespace {
constexpr unsigned kDialogIcon = 103;
}

BEGIN_MESSAGE_MAP(bubbleImportDlg, CDialog)
  ON_MESSAGE(bubbleImportDlg::WM_START_IMPORT, &bubbleImportDlg::onStartImport)
END_MESSAGE_MAP()

bubbleImportDlg::bubbleImportDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL bubbleImportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  firstShow_ = true;
  return TRUE;
}

LRESULT bubbleImportDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SHOWWINDOW && wParam && firstShow_) {
    firstShow_ = false;
    PostMessage(WM_START_IMPORT);
  }
  return result;
}

LRESULT bubbleImportDlg::onStartImport(WPARAM, LPARAM) {
  using kvzDatabase::Database;
  int result = Database::eNotOpen;
  if (stream && target) result = bubbleExchangeStream::import(*target, *stream);
  else if (source && target) result = source->ExportItem(target, 0, question, user);
  EndDialog(result == Database::eOk ? IDOK : IDCANCEL);
  return 0;
}

INT_PTR runImportDialog(bubbleImportDlg& dialog, kvzDatabase::Database* source,
                        kvzDatabase::Database* target, kvzDatabase::ExportItemProc question,
                        void* user) {
  dialog.source = source;
  dialog.target = target;
  dialog.question = question;
  dialog.user = user;
  dialog.stream = nullptr;
  return dialog.DoModal();
}

INT_PTR runStreamImportDialog(bubbleImportDlg& dialog, CFile* stream, kvzDatabase::Database* target) {
  dialog.source = nullptr;
  dialog.target = target;
  dialog.stream = stream;
  return dialog.DoModal();
}

// ---- the question ----

BEGIN_MESSAGE_MAP(bubbleImportConfirmDlg, CDialog)
  ON_BN_CLICKED(IDYES, &bubbleImportConfirmDlg::onYes)
  ON_BN_CLICKED(IDNO, &bubbleImportConfirmDlg::onNo)
END_MESSAGE_MAP()

void bubbleImportConfirmDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1450, text_);
}

BOOL bubbleImportConfirmDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  text_.SetWindowText(question);
  if (title) {
    SetWindowText(title);
  } else if (CWnd* parent = GetParent()) {
    CString caption;
    parent->GetWindowText(caption);
    SetWindowText(caption);
  }
  return TRUE;
}

// ---- the exchange stream ----

namespace bubbleExchangeStream {

namespace {

constexpr std::uint32_t kFolderTag = 64;
constexpr unsigned kSegmentSize = 68;
constexpr unsigned kTextSize = 32;
constexpr unsigned kLineTypeSize = 52;
constexpr int kNoFolder = 6;

std::uint32_t u32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
float f32(const unsigned char* p) {
  std::uint32_t bits = u32(p);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}
double f64(const unsigned char* p) {
  std::uint64_t bits = std::uint64_t(u32(p)) | std::uint64_t(u32(p + 4)) << 32;
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}
CString text(const unsigned char* p, unsigned size) {
  char buffer[kLineTypeSize + 1];
  std::memcpy(buffer, p, size);
  buffer[size - 1] = 0;
  return CString(buffer);
}
bool readAll(CFile& stream, void* buffer, UINT count) { return stream.Read(buffer, count) == count; }

}  // namespace

bool read(CFile& stream, record& out) {
  unsigned char head[4 + 2 * kTextSize];
  if (!readAll(stream, head, sizeof head)) return false;
  out = record();
  CString a = text(head + 4, kTextSize), b = text(head + 4 + kTextSize, kTextSize);
  if (u32(head) == kFolderTag) {
    if (!a.IsEmpty()) out.kind = record::folder, out.name = a;
    else if (!b.IsEmpty()) out.kind = record::subFolder, out.name = b;
    else out.kind = record::empty;
    return true;
  }
  out.kind = record::item;
  out.name = a;
  out.description = b;
  unsigned char count[4];
  if (!readAll(stream, count, 4)) return false;
  // The count sizes one read: a count whose segments cannot be in the rest
  // of the stream ends it as cut, before anything is allocated for it.
  std::uint64_t segments = u32(count);
  ULONGLONG position = stream.GetPosition(), length = stream.GetLength();
  std::uint64_t left = length > position ? length - position : 0;
  if (segments * kSegmentSize > left) return false;
  std::vector<unsigned char> bytes(std::size_t(segments) * kSegmentSize);
  if (!bytes.empty() && !readAll(stream, bytes.data(), UINT(bytes.size()))) return false;
  unsigned char sizes[24];
  if (!readAll(stream, sizes, sizeof sizes)) return false;
  out.width = f64(sizes);
  out.height = f64(sizes + 8);
  out.segments.resize(std::size_t(segments));
  for (std::size_t i = 0; i < out.segments.size(); ++i) {
    const unsigned char* p = bytes.data() + i * kSegmentSize;
    record::segment& s = out.segments[i];
    s.from = GcGePoint2d(double(f32(p)), double(f32(p + 4)));
    s.to = GcGePoint2d(double(f32(p + 8)), double(f32(p + 12)));
    s.lineType = text(p + 16, kLineTypeSize);
    if (s.lineType.IsEmpty()) s.lineType = "BYBLOCK";
  }
  return true;
}

namespace {

// The item's segments stored as its drawing (LINEs on layer "0").
void storeSegments(Database& target, const record& item) {
  std::vector<T_rb_container> lines(item.segments.size());
  std::vector<const resbuf_16*> heads;
  for (std::size_t i = 0; i < item.segments.size(); ++i) {
    entProps props;
    props.layer = "0";
    props.linetype = item.segments[i].lineType.GetString();
    lines[i].attach(entBuilder2D::line(props, item.segments[i].from, item.segments[i].to));
    if (!lines[i].head()) return;
    heads.push_back(lines[i].head());
  }
  kvzDatabase::vlByteArray bytes;
  if (Database::convertRbArray(heads.data(), unsigned(heads.size()), bytes) == Database::eOk) target.SetItemsDxfA(bytes);
}

}  // namespace

int import(Database& target, CFile& stream) {
  int topFolder = -1, subFolder = -1;
  record entry;
  bool first = true;
  for (;;) {
    if (!read(stream, entry)) return Database::eOk;
    if (entry.kind == record::empty) continue;
    if (first && entry.kind != record::folder) return kNoFolder;
    first = false;
    int parent = -1;
    if (entry.kind == record::folder) parent = 0, subFolder = -1;
    else if (entry.kind == record::subFolder) parent = topFolder;
    else parent = subFolder != -1 ? subFolder : topFolder;
    if (parent == -1) return kNoFolder;

    bool isItem = entry.kind == record::item;
    int flags = isItem ? Database::kIndexRecord | Database::kItemRecord : Database::kIndexRecord;
    const char* name = entry.name.GetString();
    int found = isItem ? target.seekNamedChild(name, unsigned(parent)) : target.seekNamedParent(name, unsigned(parent));
    int result = Database::eOk;
    if (found != Database::eOk) {
      if ((result = target.Append(unsigned(parent), flags)) != Database::eOk) return result;
      if ((result = target.SetIndexText(name)) != Database::eOk) return result;
      kvzDatabase::vlString idText;
      if ((result = target.GenID("QMS", idText, 0, '-')) != Database::eOk) return result;
      target.SetIndexID(idText.c_str());
    } else {
      if (isItem && target.hasItems() != Database::eOk &&
          (result = target.Append(Database::kItemRecord)) != Database::eOk)
        return result;
      if ((result = target.Edit(flags)) != Database::eOk) return result;
    }
    if ((result = target.SetIndexIcon(0)) != Database::eOk) return result;
    if ((result = target.SetIndexStatus(isItem ? 0u : Database::kFolderStatus)) != Database::eOk) return result;
    if ((result = target.SetIndexType(0)) != Database::eOk) return result;
    if (isItem) {
      CString properties;
      properties.Format("%.16g\n%.16g\n%s\n", entry.width, entry.height, entry.description.GetString());
      if ((result = target.SetItemsProperties(properties.GetString())) != Database::eOk) return result;
      if ((result = target.SetItemsStatus(entry.segments.empty() ? 0u : 0x80000000u)) != Database::eOk) return result;
      if (!entry.segments.empty()) storeSegments(target, entry);
    } else {
      unsigned id = 0;
      if ((result = target.GetIndexIDI(id)) != Database::eOk) return result;
      (entry.kind == record::folder ? topFolder : subFolder) = int(id);
    }
    if ((result = target.Update(flags)) != Database::eOk) return result;
  }
}

}  // namespace bubbleExchangeStream
