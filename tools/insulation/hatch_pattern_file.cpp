#include "insulation/hatch_pattern_file.h"

#include <cctype>

#include "platform/afx/cfile.h"

namespace insulation {

namespace {

std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

bool patternNameTaken(const std::string& fileText, const std::string& name) {
  const std::string wanted = trimmed(name);
  for (std::size_t star = fileText.find('*'); star != std::string::npos; star = fileText.find('*', star + 1)) {
    std::size_t end = fileText.find_first_of("\r\n,", star + 1);
    std::string candidate = fileText.substr(star + 1, end == std::string::npos ? std::string::npos : end - star - 1);
    if (sameIgnoringCase(trimmed(candidate), wanted)) return true;
  }
  return false;
}

bool isWritablePatternName(const std::string& name) {
  if (trimmed(name).empty()) return false;
  for (unsigned char c : name)
    if (c == ',' || c == '\\' || c == '/' || c < 0x20) return false;
  return true;
}

int appendPatternEntry(const std::string& path, const std::string& name, const std::string& description,
                       const std::string& patternText, bool append) {
  if (!isWritablePatternName(name)) return kPatternNameInvalid;
  // The path is in the home system's form, opened through the platform's
  // files.
  CFile file;
  const UINT mode = append ? CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite
                           : CFile::modeCreate | CFile::modeWrite;
  if (!file.Open(path.c_str(), mode | CFile::typeBinary)) return kPatternFileError;
  try {
    if (append) {
      std::string existing(static_cast<std::size_t>(file.GetLength()), '\0');
      std::size_t read = 0;
      while (read < existing.size()) {
        const UINT got = file.Read(existing.data() + read, UINT(existing.size() - read));
        if (got == 0) break;
        read += got;
      }
      existing.resize(read);
      if (patternNameTaken(existing, name)) return kPatternNameTaken;
      file.SeekToEnd();
    }
    const std::string entry = "\r\n*" + name + "," + description + "\r\n" + patternText;
    file.Write(entry.data(), UINT(entry.size()));
    file.Close();
  } catch (CException* error) {
    error->Delete();
    file.Abort();
    return kPatternFileError;
  }
  return kPatternAppended;
}

std::string patternSlidePath(const std::string& patternFile, const std::string& name) {
  std::size_t slash = patternFile.find_last_of("\\/");
  std::string folder = slash == std::string::npos ? std::string() : patternFile.substr(0, slash + 1);
  return folder + name + ".sld";
}

}  // namespace insulation
