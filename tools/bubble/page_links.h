// The data and library tabs of one bubble dialog, linked both ways: the
// data page reaches the library tab's browser and selection, the library
// tab hands its chosen item and its geometry to the data page. The dialog
// keeps the links as long as both pages live.
#pragma once

#include "bubble/data_page.h"
#include "bubble/library_page.h"

class bubblePageLinks : public bubbleLibraryDataSide {
 public:
  bubblePageLinks(bubbleDataPage& data, bubbleLibraryPage& library) : data_(data) {
    bubbleLibraryLink link;
    link.page = &library;
    link.browser = &library.shared();
    link.selectById = [&library](const char* idText) { return library.selectByIdText(idText); };
    data.setLibrary(link);
    library.setDataPage(this);
  }

  void selectSchema(int id) override { data_.selectSchema(id); }
  void clearSchemaId() override { data_.schemaId.Empty(); }
  void refreshSchema() override { data_.refreshSchema(); }
  // The data page has nothing against a deletion.
  bool agreeToDelete(int) override { return true; }

 private:
  bubbleDataPage& data_;
};
