// The point prompt with keywords: a rubber-band line from a base point to
// the cursor, or free picking without one. Keywords come from a keyword
// list; free text goes to the caller's buffer when one is given.
#pragma once

#include <string>

#include "gced/GcEdJig.h"
#include "platform/win_types.h"
#include "table/keyword_list.h"

class GcDbLine;

class VlJigGetPoint : public IcEdJig {
public:
  // `base` is in user coordinates, or null for free picking. With a list,
  // `prompt` may hold one "%s" (or "%ls") that takes the list's prompt text.
  // `sizeSlot` holds the size of `text` in characters; it is set to 0 now
  // and to the buffer size when text is copied. Nothing given is owned.
  VlJigGetPoint(const double* base, const WCHAR* prompt, const keywordListW* keywords, WCHAR* text,
                int* sizeSlot);
  ~VlJigGetPoint() override;
  VlJigGetPoint(const VlJigGetPoint&) = delete;
  VlJigGetPoint& operator=(const VlJigGetPoint&) = delete;

  void setInvalidInputMessage(const WCHAR* message) { m_invalidInput = message ? message : u""; }
  const std::u16string& prompt() const { return m_prompt; }
  const std::u16string& keywordString() const { return m_keywordString; }

  // Prompts until the answer is a point (5100, `point` in user coordinates),
  // a keyword (-5005, `index` its entry), text (5005, in the buffer), Enter
  // (5000), Escape (-5002) or a host error (-5001). Unrecognised answers
  // print the invalid-input message and prompt again.
  int acquire(double point[3], int* index);

  DragStatus sampler() override;
  bool update() override;
  GcDbEntity* entity() const override;

private:
  bool copyText(const std::u16string& text);

  int m_controls;
  const double* m_baseGiven;
  const keywordListW* m_keywords;
  WCHAR* m_text;
  int m_size = 0;
  int* m_sizeSlot;
  std::u16string m_prompt;
  std::u16string m_invalidInput = u"Invalid input.\n";
  std::u16string m_keywordString;
  GcGePoint3d m_base{0, 0, 0};
  GcGePoint3d m_current{0, 0, 0};
  GcDbLine* m_line;
};

// `format` with its first string conversion ("%s", "%ls", "%S") replaced by
// `argument` and "%%" by "%"; any other conversion stays as it is.
std::u16string formatPromptText(const std::u16string& format, const std::u16string& argument);
