// A base without members that makes a class impossible to copy or assign.
#pragma once

class vlNoCopy {
 protected:
  vlNoCopy() = default;
  ~vlNoCopy() = default;

 public:
  vlNoCopy(const vlNoCopy&) = delete;
  vlNoCopy& operator=(const vlNoCopy&) = delete;
};
