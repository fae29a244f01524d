#include "dispatch/manager/manager_records.h"

const UINT RM_IS_SERVER_WINDOW = RegisterWindowMessageA("RM_IS_SERVER_WINDOW");

managerChain::managerChain(std::string databasePath, const unsigned char* items,
                           std::size_t itemCount)
    : path_(std::move(databasePath)), items_(items, items + (items ? itemCount : 0)) {
  records_[0].copy = {kRecordDatabasePath, DWORD(path_.size() + 1), path_.data()};
  records_[1].copy = {kRecordItems, DWORD(items_.size()), items_.empty() ? nullptr : items_.data()};
  records_[2].copy = {kRecordEnd, 0, nullptr};
  records_[0].next = &records_[1];
  records_[1].next = &records_[2];
}
