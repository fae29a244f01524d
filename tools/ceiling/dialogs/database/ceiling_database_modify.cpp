// ceilingDatabaseModify: the library editor on one ceiling library of the
// user's choice, with a holder of its own that saves the library when the
// editor closes with OK.
#include <memory>

#include "app/command_entry.h"
#include "ceiling/dialogs/database/ceiling_database.h"
#include "ceiling/dialogs/database/ceiling_db_switch.h"
#include "ceiling/library/library_files.h"
#include "ceiling/model/ceiling_data.h"
#include "table/export2d_calls.h"

namespace {
constexpr UINT kDialogIcon = 103;
}  // namespace

BEGIN_MESSAGE_MAP(ceilingDbSwitch, CDialog)
  ON_BN_CLICKED(ceilingDbSwitch::prefaId, &ceilingDbSwitch::onPrefa)
  ON_BN_CLICKED(ceilingDbSwitch::steelId, &ceilingDbSwitch::onSteel)
  ON_BN_CLICKED(ceilingDbSwitch::fillingId, &ceilingDbSwitch::onFilling)
  ON_BN_CLICKED(ceilingDbSwitch::panelsId, &ceilingDbSwitch::onPanels)
  ON_BN_CLICKED(ceilingDbSwitch::actionsId, &ceilingDbSwitch::onActions)
END_MESSAGE_MAP()

BOOL ceilingDbSwitch::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  return TRUE;
}

void ceilingDbSwitch::choose(int kind) {
  kind_ = kind;
  EndDialog(IDOK);
}

VLTOOLS_COMMAND(ceilingDatabaseModify) {
  commandEntry entry(argc, argv);
  CWnd* parent = CWnd::FromHandle(export2d::getMainWindow(entry.table()));

  ceilingDbSwitch choice(parent);
  if (choice.DoModal() != IDOK)
    return -1;
  const int kind = choice.kind();
  if (kind < kCeilingPrefaLibrary || kind > kCeilingActionPanelsLibrary)
    return -1;

  auto data = std::make_unique<ceilingData>(false, false, kind);
  const bool readOnly = !data->guard(kind).isWritable();
  auto editor = std::make_unique<ceilingDatabase>(data.get(), &data->libraryRoot(kind), readOnly,
                                                  kind == kCeilingActionPanelsLibrary ? 7 : 6, parent);
  data->warnReadOnlyLibraries();
  for (;;) {
    const INT_PTR result = editor->DoModal();
    if (result == IDOK)
      break;
    if (result == ceilingDatabase::resultItemShape || result == ceilingDatabase::resultGroupShape ||
        result == ceilingDatabase::resultPick)
      continue;
    data->modeFlags &= ~ceilingData::kSaveLibraries;
    break;
  }
  editor.reset();
  data.reset();
  return 0;
}
