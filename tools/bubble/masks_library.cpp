// The used-bubbles library's operations on the store's list.
#include <string>
#include <unordered_set>

#include "bubble/bubble_data.h"
#include "bubble/bubble_masks.h"
#include "shared/controls/assert_failed.h"

using namespace bubbleMasks;

namespace {

// The parts of a text, for the steps that take a text apart.
struct parts {
  CString number, side;
  CStringArray integers, characters;
  bool parse(const maskTexts& texts, const char* mask, const char* text, bool tryBoth,
             bool storedFirst) {
    return bubbleMasks::parse(texts, mask, text, number, side, tryBoth, storedFirst, integers,
                              characters);
  }
  // The stored form only.
  bool parseStored(const maskTexts& texts, const char* mask, const char* text) {
    return parse(texts, mask, text, false, true);
  }
};

// The first number of a new text: letters for a mask counting in letters.
const char* firstNumber(const char* mask) {
  return !hasNumberCode(mask, 'N') && hasNumberCode(mask, 'L') ? "A" : "01";
}

bool sameEntry(const bubbleMaskData& entry, const CString& action, const char* mask) {
  return entry.action == action && maskEqual(entry.mask, mask);
}

bool hasData(const bubbleMaskData& entry) { return entry.names.GetSize() > 0; }

class textSet {
 public:
  explicit textSet(const CStringArray& list) {
    for (const CString& text : list) texts_.insert(text.str());
  }
  textSet() = default;
  bool contains(const CString& text) const { return texts_.count(text.str()) > 0; }
  bool add(const CString& text) { return texts_.insert(text.str()).second; }

 private:
  std::unordered_set<std::string> texts_;
};

}  // namespace

void bubbleData::libMasksGetDescs(const char* actionIn, const char* maskIn, CStringArray& list,
                                  bool noProposal, bool onlyWithData) const {
  const maskTexts texts = maskTexts::load();
  const CString action = actionIn, mask = maskIn;
  const bool none = isNone(texts, mask);
  list.RemoveAll();

  // The text of the bubble being edited, put in at its number's place.
  CString current;
  parts currentParts;
  bool waiting = false;
  if (!noProposal && editing && sameEntry(content, action, mask)) {
    current = plainConverted(texts, mask, content.desc, false) + texts.marker;
    // The number in front of a marker counts, so the result is not asked.
    currentParts.parseStored(texts, mask, content.desc);
    waiting = true;
  }
  bool inserted = false;
  const bubbleMaskData* base = nullptr;
  bool lastUsedSeen = false;
  parts entryParts;
  for (INT_PTR i = 0; i < masks.GetSize(); ++i) {
    const bubbleMaskData& entry = *masks[i];
    if (!sameEntry(entry, action, mask)) continue;
    const bool listed = !(onlyWithData && !hasData(entry));
    if (waiting) {
      entryParts.parseStored(texts, mask, entry.desc);
      bool before = none ? currentParts.number.Compare(entryParts.number) < 0
                         : compareNumbers(currentParts.number, entryParts.number) < 0;
      if (before && listed) {
        list.Add(current);
        waiting = false;
        inserted = true;
      }
    }
    if (none || !base || !lastUsedSeen || entry.lastUsed) base = &entry;
    if (entry.lastUsed) lastUsedSeen = true;
    if (listed) list.Add(plainConverted(texts, mask, entry.desc, false));
  }
  if (waiting) {
    list.Add(current);
    inserted = true;
  }
  if (noProposal || inserted) return;

  if (none && base) {
    list.Add(base->desc + texts.marker);
    return;
  }
  CString proposal;
  if (!list.IsEmpty() && base) {
    parts baseParts;
    if (!baseParts.parseStored(texts, mask, base->desc))
      VL_ASSERT_REPORT_NARROW("bubbleData::libMasksGetDescs");
    auto next = [&]() {
      return incrementNumber(baseParts.number) &&
             bubbleMasks::format(texts, mask, baseParts.number, holeSide, proposal, false,
                                 baseParts.integers, baseParts.characters);
    };
    if (base->lastUsed) {
      // The first free number after the last used one.
      textSet used(list);
      bool found = false;
      while (!found && next()) found = !used.contains(proposal);
      if (!found) return;
    } else if (!next()) {
      return;
    }
  } else if (!bubbleMasks::format(texts, mask, firstNumber(mask), holeSide, proposal, false,
                                  CStringArray(), CStringArray())) {
    return;
  }
  list.Add(proposal + texts.marker);
}

void bubbleData::libMasksSetData(const char* actionIn, const char* maskIn, CString& description,
                                 const bubbleMaskData& valuesIn, bool markLastUsed) {
  const maskTexts texts = maskTexts::load();
  const CString action = actionIn, mask = maskIn;
  // The values may be an entry of this very list.
  const bubbleMaskData values = valuesIn;
  const bool none = isNone(texts, mask);
  const CString stored = plainConverted(texts, mask, description, true);
  parts newParts;
  if (!none && !newParts.parseStored(texts, mask, stored))
    VL_ASSERT_REPORT_NARROW("bubbleData::libMasksSetData");
  if (markLastUsed) libMasksClearLast(action, mask);

  INT_PTR insertAt = -1;
  parts entryParts;
  for (INT_PTR i = 0; i < masks.GetSize(); ++i) {
    bubbleMaskData& entry = *masks[i];
    if (!sameEntry(entry, action, mask)) continue;
    if (!none && insertAt < 0) {
      entryParts.parseStored(texts, mask, entry.desc);
      if (compareNumbers(entryParts.number, newParts.number) >= 0) insertAt = i;
    }
    if (entry.desc == stored) {
      entry = values;
      entry.action = action;
      entry.mask = mask;
      entry.desc = stored;
      if (markLastUsed) entry.lastUsed = true;
      description = plainConverted(texts, mask, stored, false);
      return;
    }
  }
  auto entry = std::make_unique<bubbleMaskData>(values);
  entry->action = action;
  entry->mask = mask;
  entry->desc = stored;
  if (markLastUsed) entry->lastUsed = true;
  if (none || insertAt < 0)
    masks.Add(std::move(entry));
  else
    masks.InsertAt(insertAt, std::move(entry));
  description = plainConverted(texts, mask, stored, false);
}

bool bubbleData::libMasksGetData(const char* actionIn, const char* maskIn,
                                 const char* descriptionIn, bubbleMaskData& out) const {
  const maskTexts texts = maskTexts::load();
  const CString action = actionIn, mask = maskIn, description = descriptionIn;
  if (editing && sameEntry(content, action, mask) &&
      plainConverted(texts, mask, content.desc, false) + texts.marker == description) {
    out = content;
    applyHoleData(out);
    return false;
  }
  const bubbleMaskData* last = nullptr;
  for (INT_PTR i = 0; i < masks.GetSize(); ++i) {
    const bubbleMaskData& entry = *masks[i];
    if (!sameEntry(entry, action, mask)) continue;
    if (entry.desc == description) {
      out = entry;
      return true;
    }
    last = &entry;
  }
  CString plain = description;
  removeMarkers(texts, plain);
  bubbleMaskData result;
  if (editing || !last) {
    result = content;
    result.action = action;
    result.mask = mask;
    parts given;
    CString text;
    if (editing && given.parse(texts, mask, plain, true, false)) {
      if (!bubbleMasks::format(texts, mask, given.number, given.side, text, true, given.integers,
                               given.characters))
        text = plain;
    } else {
      bubbleMasks::format(texts, mask, firstNumber(mask), "", text, false, CStringArray(),
                          CStringArray());
    }
    result.desc = text + texts.marker;
    CStringArray names, values;
    if (libTextsGetMaskColumns(mask, names, values)) {
      result.names = names;
      result.values = values;
      result.enableData = true;
    }
  } else {
    result = *last;
    result.desc = plain + texts.marker;
  }
  out = result;
  applyHoleData(out);
  return false;
}

void bubbleData::libMasksClearLast(const char* actionIn, const char* mask) {
  if (maskIsNone(mask)) return;
  const CString action = actionIn;
  for (INT_PTR i = 0; i < masks.GetSize(); ++i)
    if (sameEntry(*masks[i], action, mask)) masks[i]->lastUsed = false;
}

void bubbleData::libMasksRemoveAction(const char* actionIn) {
  const CString action = actionIn;
  for (INT_PTR i = 0; i < actionList.GetSize(); ++i) {
    if (actionList[i] == action) {
      actionList.RemoveAt(i);
      break;
    }
  }
  for (INT_PTR i = masks.GetSize() - 1; i >= 0; --i)
    if (masks[i]->action == action) masks.RemoveAt(i);
}

void bubbleData::libMasksRemove(const bubbleMaskData& entryIn) {
  const maskTexts texts = maskTexts::load();
  const CString action = entryIn.action, mask = entryIn.mask;
  const CString stored = plainConverted(texts, mask, entryIn.desc, true);
  for (INT_PTR i = 0; i < masks.GetSize(); ++i) {
    if (sameEntry(*masks[i], action, mask) && masks[i]->desc == stored) {
      masks.RemoveAt(i);
      return;
    }
  }
}

void bubbleData::libMasksGetActions(CStringArray& list, bool onlyWithData) const {
  list.RemoveAll();
  if (onlyWithData) {
    textSet seen;
    for (INT_PTR i = 0; i < masks.GetSize(); ++i)
      if (hasData(*masks[i]) && seen.add(masks[i]->action)) list.Add(masks[i]->action);
    return;
  }
  list.Copy(actionList);
  if (editing && !textSet(list).contains(content.action)) list.Add(content.action);
}

void bubbleData::libMasksGetMasks(CStringArray& list, bool onlyWithData,
                                  const char* actionIn) const {
  list.RemoveAll();
  if (onlyWithData) {
    const CString action = actionIn;
    textSet seen;
    for (INT_PTR i = 0; i < masks.GetSize(); ++i) {
      const bubbleMaskData& entry = *masks[i];
      if (entry.action == action && hasData(entry) && seen.add(entry.mask)) list.Add(entry.mask);
    }
    return;
  }
  list.Copy(maskList);
  if (!editing) return;
  for (const CString& known : list)
    if (maskEqual(known, content.mask)) return;
  list.Add(content.mask);
}

void bubbleData::libMasksMerge(const bubbleMaskArray& other) {
  if (&other == &masks) return;  // every entry is there already
  for (INT_PTR i = 0; i < other.GetSize(); ++i) {
    const bubbleMaskData& entry = *other[i];
    CString description = entry.desc;
    libMasksSetData(entry.action, entry.mask, description, entry, false);
  }
}

void bubbleData::splitDesc(const bubbleMaskData& values) {
  const maskTexts texts = maskTexts::load();
  CString text = values.desc;
  removeMarkers(texts, text);
  if (!isNone(texts, values.mask)) convert(texts, values.mask, text, false);
  int slash = text.Find('/');
  if (slash >= 0) {
    upperText = text.Left(slash);
    lowerText = text.Mid(slash + 1);
    twoRows = !lowerText.IsEmpty();
  } else {
    upperText = text;
    twoRows = false;
  }
}
