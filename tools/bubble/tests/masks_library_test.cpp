// The used-bubbles library's operations: the texts listed and proposed for
// an action and mask, storing in number order, finding a bubble's data.
#include <gtest/gtest.h>

#include <memory>

#include "bubble/bubble_data.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_strings.h"
#include "bubble_fixture.h"

namespace {

using bubbletest::list;
using bubbletest::strings;
using Texts = std::vector<std::string>;

class UsedBubbles : public bubbletest::BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    marker_ = maskMarker().str();
  }
  bubbleMaskData& add(const char* action, const char* mask, const char* stored,
                      bool lastUsed = false) {
    auto entry = std::make_unique<bubbleMaskData>();
    entry->action = action;
    entry->mask = mask;
    entry->desc = stored;
    entry->lastUsed = lastUsed;
    return *store_.masks[store_.masks.Add(std::move(entry))];
  }
  Texts descs(const char* action, const char* mask, bool noProposal = false,
              bool onlyWithData = false) {
    CStringArray out;
    store_.libMasksGetDescs(action, mask, out, noProposal, onlyWithData);
    return list(out);
  }
  Texts stored() const {
    Texts out;
    for (INT_PTR i = 0; i < store_.masks.GetSize(); ++i)
      out.push_back(store_.masks[i]->action.str() + ":" + store_.masks[i]->desc.str());
    return out;
  }
  std::string marked(const char* text) const { return text + marker_; }

  bubbleData store_;
  std::string marker_;
};

TEST_F(UsedBubbles, ProposesTheNumberAfterTheLastEntry) {
  add("X", "&N", "01");
  add("X", "&N", "02");
  add("Y", "&N", "03");
  add("X", "&N (komentář)", "05");
  add("X", "D&N", "07");
  EXPECT_EQ(descs("X", "&N"), (Texts{"01", "02", "05", marked("06")}));
  EXPECT_EQ(descs("X", "&N", true), (Texts{"01", "02", "05"}));
  // Display form of the stored texts; nothing stored yet gives the first.
  EXPECT_EQ(descs("X", "D&N"), (Texts{"D07", marked("D08")}));
  EXPECT_EQ(descs("Z", "&N"), (Texts{marked("01")}));
  EXPECT_EQ(descs("Z", "&L"), (Texts{marked("A")}));
}

TEST_F(UsedBubbles, ProposesTheFirstFreeNumberAfterTheLastUsed) {
  add("X", "&N", "01");
  add("X", "&N", "02", true);
  add("X", "&N", "05");
  EXPECT_EQ(descs("X", "&N"), (Texts{"01", "02", "05", marked("03")}));
  CString text = "03";
  bubbleMaskData values;
  store_.libMasksSetData("X", "&N", text, values, false);
  EXPECT_EQ(stored(), (Texts{"X:01", "X:02", "X:03", "X:05"}));
  EXPECT_EQ(descs("X", "&N"), (Texts{"01", "02", "03", "05", marked("04")}));
}

TEST_F(UsedBubbles, TheSideOfAnOpeningGoesIntoTheProposal) {
  add("X", "D&N/&S", "1/L");
  store_.holeSide = "P";
  EXPECT_EQ(descs("X", "D&N/&S"), (Texts{"D1/L", marked("D2/P")}));
}

TEST_F(UsedBubbles, TheEditedBubbleTakesItsNumbersPlace) {
  add("X", "&N", "01");
  add("X", "&N", "05");
  store_.editing = true;
  store_.content.action = "X";
  store_.content.mask = "&N";
  store_.content.desc = "03";
  EXPECT_EQ(descs("X", "&N"), (Texts{"01", marked("03"), "05"}));
  store_.content.desc = "09";
  EXPECT_EQ(descs("X", "&N"), (Texts{"01", "05", marked("09")}));
  // Another action: the library's texts and a proposal.
  EXPECT_EQ(descs("Y", "&N"), (Texts{marked("01")}));
}

TEST_F(UsedBubbles, OnlyEntriesWithData) {
  add("X", "&N", "01");
  add("X", "&N", "02").names.Add("Typ");
  add("X", "&N", "03");
  EXPECT_EQ(descs("X", "&N", true, true), (Texts{"02"}));
}

TEST_F(UsedBubbles, StoringKeepsNumberOrderAndUpdatesAnEqualText) {
  add("X", "&N", "01");
  add("X", "&N", "02");
  add("Y", "&N", "04");
  add("X", "&N", "05");
  bubbleMaskData values;
  values.schemaId = "S1";
  CString text = CString("03") + maskMarker();
  store_.libMasksSetData("X", "&N", text, values, false);
  EXPECT_EQ(text, "03");
  EXPECT_EQ(stored(), (Texts{"X:01", "X:02", "Y:04", "X:03", "X:05"}));
  // Storing 02 again: the entry takes the new values, nothing is added.
  values.schemaId = "S2";
  text = "02";
  store_.libMasksSetData("X", "&N", text, values, true);
  EXPECT_EQ(stored(), (Texts{"X:01", "X:02", "Y:04", "X:03", "X:05"}));
  EXPECT_EQ(store_.masks[1]->schemaId, "S2");
  EXPECT_TRUE(store_.masks[1]->lastUsed);
  // A number past every entry goes last; the display form comes back.
  text = "D9";
  store_.libMasksSetData("X", "D&N", text, values, true);
  EXPECT_EQ(text, "D9");
  EXPECT_EQ(store_.masks[5]->desc, "9");
  // Marking another one last used clears the mark of the same action and mask.
  text = "01";
  store_.libMasksSetData("X", "&N", text, values, true);
  EXPECT_TRUE(store_.masks[0]->lastUsed);
  EXPECT_FALSE(store_.masks[1]->lastUsed);
  EXPECT_TRUE(store_.masks[5]->lastUsed);
  EXPECT_EQ(reports(), 0);
}

TEST_F(UsedBubbles, AStoredTextThatDoesNotFitIsReported) {
  add("X", "D&N", "01");
  CString text = "Q";
  bubbleMaskData values;
  store_.libMasksSetData("X", "D&N", text, values, false);
  EXPECT_EQ(reports(), 1);
  EXPECT_EQ(store_.masks.GetSize(), 2);
}

TEST_F(UsedBubbles, GetDataFindsTheEntryOrProposes) {
  bubbleMaskData& known = add("X", "&N", "02");
  known.names.Add("Typ");
  known.values.Add("A1");
  add("X", "&N", "04").schemaId = "last";
  bubbleMaskData out;
  EXPECT_TRUE(store_.libMasksGetData("X", "&N", "02", out));
  EXPECT_EQ(list(out.values), (Texts{"A1"}));
  // Not in the library: the last entry of the action with the text asked.
  EXPECT_FALSE(store_.libMasksGetData("X", "&N", "07", out));
  EXPECT_EQ(out.desc.str(), marked("07"));
  EXPECT_EQ(out.schemaId, "last");
  // A new action: the content with the first number and the mask's
  // default columns.
  CStringArray names = strings({"Šířka", "Typ"}), values = strings({"900"});
  store_.libTextsSetMaskColumns("D&N", names, values);
  store_.content.schemaId = "from content";
  EXPECT_FALSE(store_.libMasksGetData("Y", "D&N", "D5", out));
  EXPECT_EQ(out.desc.str(), marked("D01"));
  EXPECT_EQ(out.action, "Y");
  EXPECT_EQ(out.schemaId, "from content");
  EXPECT_TRUE(out.enableData);
  EXPECT_EQ(list(out.names), (Texts{"Šířka", "Typ"}));
  EXPECT_EQ(list(out.values), (Texts{"900", ""}));
  // Editing: the text given, in stored form.
  store_.editing = true;
  EXPECT_FALSE(store_.libMasksGetData("Y", "D&N", "D5", out));
  EXPECT_EQ(out.desc.str(), marked("5"));
  // The edited bubble itself, with the opening's data.
  store_.content.action = "Y";
  store_.content.mask = "D&N";
  store_.content.desc = "5";
  store_.holeSize = "800 x 2100";
  EXPECT_FALSE(store_.libMasksGetData("Y", "D&N", marked("D5").c_str(), out));
  EXPECT_EQ(out.desc, "5");
  EXPECT_EQ(list(out.names), (Texts{bubbleStrings::load(bubbleStrings::kOpeningSize).str()}));
}

TEST_F(UsedBubbles, ActionsAndMasksLists) {
  add("A", "&N", "1").names.Add("Typ");
  add("B", "D&N", "2");
  add("A", "&L", "C").names.Add("Typ");
  store_.actionList = strings({"A", "B"});
  store_.maskList = strings({"&N", "D&N", "&L"});
  CStringArray out;
  store_.libMasksGetActions(out, true);
  EXPECT_EQ(list(out), (Texts{"A"}));
  store_.editing = true;
  store_.content.action = "C";
  store_.content.mask = "O&N (okna)";
  store_.libMasksGetActions(out, false);
  EXPECT_EQ(list(out), (Texts{"A", "B", "C"}));
  store_.libMasksGetMasks(out, false, "A");
  EXPECT_EQ(list(out), (Texts{"&N", "D&N", "&L", "O&N (okna)"}));
  store_.content.mask = "D&N (dveře)";
  store_.libMasksGetMasks(out, false, "A");
  EXPECT_EQ(list(out), (Texts{"&N", "D&N", "&L"}));
  store_.libMasksGetMasks(out, true, "A");
  EXPECT_EQ(list(out), (Texts{"&N", "&L"}));
}

TEST_F(UsedBubbles, RemovingAndMerging) {
  add("A", "D&N", "1");
  add("B", "D&N", "1");
  add("A", "D&N", "2");
  store_.actionList = strings({"A", "B"});
  bubbleMaskData gone;
  gone.action = "A";
  gone.mask = "D&N";
  gone.desc = CString("D2") + maskMarker();
  store_.libMasksRemove(gone);
  EXPECT_EQ(stored(), (Texts{"A:1", "B:1"}));
  store_.libMasksRemoveAction("A");
  EXPECT_EQ(stored(), (Texts{"B:1"}));
  EXPECT_EQ(list(store_.actionList), (Texts{"B"}));

  bubbleData other;
  auto entry = std::make_unique<bubbleMaskData>();
  entry->action = "B";
  entry->mask = "D&N";
  entry->desc = "0";
  other.masks.Add(std::move(entry));
  entry = std::make_unique<bubbleMaskData>();
  entry->action = "B";
  entry->mask = "D&N";
  entry->desc = "1";
  entry->schemaId = "merged";
  other.masks.Add(std::move(entry));
  store_.libMasksMerge(other.masks);
  EXPECT_EQ(stored(), (Texts{"B:0", "B:1"}));
  EXPECT_EQ(store_.masks[1]->schemaId, "merged");
}

TEST_F(UsedBubbles, SplitIntoUpperAndLowerText) {
  bubbleMaskData values;
  values.mask = "D&N/&S";
  values.desc = "12/L";
  store_.splitDesc(values);
  EXPECT_EQ(store_.upperText, "D12");
  EXPECT_EQ(store_.lowerText, "L");
  EXPECT_TRUE(store_.twoRows);
  values.desc = "7";
  store_.splitDesc(values);
  EXPECT_EQ(store_.upperText, "D7");
  EXPECT_FALSE(store_.twoRows);
  EXPECT_EQ(store_.lowerText, "L");  // kept
}

TEST_F(UsedBubbles, TheNoMaskKeepsTextsInListOrder) {
  const CString none = maskNoMask();
  add("X", none, "první");
  add("X", none, "druhý");
  CString text = "nový";
  bubbleMaskData values;
  store_.libMasksSetData("X", none, text, values, false);
  EXPECT_EQ(stored(), (Texts{"X:první", "X:druhý", "X:nový"}));
  EXPECT_EQ(descs("X", none), (Texts{"první", "druhý", "nový", marked("nový")}));
}

}  // namespace
