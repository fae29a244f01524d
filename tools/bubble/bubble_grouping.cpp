// Sorting selected entity lists into bubbles.
//
// Groups of an id are found through a map of the first group made for each
// id, so that a drawing of many bubbles is sorted in time that grows with
// the number of lists; the first-match rule of findBubbleGroup holds, as
// groups are only ever appended.
#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "bubble/bubble_entities.h"
#include "bubble/bubble_format.h"
#include "bubble/bubble_reader.h"
#include "platform/afx/cstring.h"

namespace be = bubbleEntities;

namespace {

constexpr char kOldElementApp[] = "VL_LT_ELEM";
constexpr char kOldDescApp[] = "VL_LT_DESC";
constexpr char kOldActionApp[] = "ACTION";
constexpr char kDescriptionApp[] = "VL_ASSOCDESC1";

bool blockIs(const resbuf_16* list, const char* a, const char* b) {
  const char* name = be::text(list, 2);
  return name && (CString(name).CompareNoCase(a) == 0 || CString(name).CompareNoCase(b) == 0);
}

// The id behind VL_ASSOCDESC1: its first 1000 text.
const char* descriptionIdOf(const resbuf_16* list) {
  return be::firstText(be::application(list, kDescriptionApp));
}

// Whether the list is the leader of an older bubble: VL_LT_ELEM whose first
// item is the text "BE".
bool oldLeader(const resbuf_16* elem) {
  std::vector<const resbuf_16*> items = be::items(elem);
  return !items.empty() && items[0]->restype == 1000 && items[0]->resval.rstring &&
         std::string(items[0]->resval.rstring) == "BE";
}

// The smaller distance from the point to the part's two ends.
double distanceToPart(const GcGePoint2d& from, const resbuf_16* part) {
  GcGePoint2d start, end;
  if (!be::ends(part, start, end)) return std::numeric_limits<double>::infinity();
  return std::min(from.distanceTo(start), from.distanceTo(end));
}

class grouping {
 public:
  grouping(GcArray<T_rb_container>& leftOver, bubbleGroupArray& groups) : leftOver_(leftOver), groups_(groups) {
    for (INT_PTR i = 0; i < groups_.GetSize(); ++i)
      if (groups_[i]->id) firstById_.emplace(groups_[i]->id, groups_[i]);
  }

  // Step 2 for one list; false when it is to be handled again at the end.
  bool take(const T_rb_container& list, bool deferredPass) {
    const resbuf_16* rb = list.head();
    const bool scaled = be::application(rb, kBubbleScaledApp) != nullptr;
    const bool tools = be::application(rb, kBubbleToolsApp) != nullptr;
    const resbuf_16* elem = be::application(rb, kOldElementApp);
    const bool desc = be::application(rb, kOldDescApp) != nullptr;
    const bool action = be::application(rb, kOldActionApp) != nullptr;
    const bool description = be::application(rb, kDescriptionApp) != nullptr;

    if (be::isType(rb, "INSERT")) {
      current_ = nullptr;
      if (scaled && tools) {
        current_ = insertOfId(list, bubbleIdOf(rb), 2);
      } else if (action && elem && desc) {
        current_ = newGroup(nullptr);
        takeInsert(*current_, list, 0);
      } else if (description && blockIs(rb, "VLPOSITION5", "VLPOSITION6")) {
        current_ = insertOfId(list, descriptionIdOf(rb), 1);
      } else if (elem && blockIs(rb, "VLPOSITION1", "VLPOSITION2")) {
        current_ = newGroup(nullptr);
        takeInsert(*current_, list, 0);
      } else {
        leftOver_.append(list);
      }
      return true;
    }
    if (be::isType(rb, "ATTRIB") || be::isType(rb, "SEQEND")) {
      if (current_)
        current_->entities.append(list);
      else
        leftOver_.append(list);
      if (be::isType(rb, "SEQEND")) current_ = nullptr;
      return true;
    }
    current_ = nullptr;
    if (be::isType(rb, "LINE") || be::isType(rb, "LEADER")) {
      if (elem) {
        if (!oldLeader(elem)) {
          leftOver_.append(list);
          return true;
        }
        if (!deferredPass) return false;
        if (bubbleGroup* near = nearOldBubble(rb))
          near->parts.append(list);
        else
          leftOver_.append(list);
        return true;
      }
      const char* id = scaled && tools ? bubbleIdOf(rb) : description ? descriptionIdOf(rb) : nullptr;
      if (!(scaled && tools) && !description) {
        leftOver_.append(list);
        return true;
      }
      bubbleGroup* group = byId(id);
      if (!group) group = newGroup(id);
      group->parts.append(list);
      return true;
    }
    leftOver_.append(list);
    return true;
  }

 private:
  bubbleGroup* byId(const char* id) {
    if (!id) return nullptr;
    auto found = firstById_.find(id);
    return found == firstById_.end() ? nullptr : found->second;
  }

  bubbleGroup* newGroup(const char* id) {
    bubbleGroup* group = groups_[groups_.Add(std::make_unique<bubbleGroup>())];
    group->id = id;
    if (id) firstById_.emplace(id, group);
    return group;
  }

  void takeInsert(bubbleGroup& group, const T_rb_container& list, int generation) {
    group.generation = generation;
    group.entities.append(list);
    be::point(list.head(), 10, group.insertPoint);
    if (generation == 0) {
      oldGroups_.push_back(&group);
      oldScale_.push_back(be::real(list.head(), 41, 1.0));
    }
  }

  // The INSERT of a bubble with an id: the group of the id when it has no
  // INSERT yet; a copied bubble marks that group and gets one of its own.
  bubbleGroup* insertOfId(const T_rb_container& list, const char* id, int generation) {
    bubbleGroup* group = byId(id);
    if (group && !group->entities.isEmpty()) {
      group->duplicate = true;
      group = nullptr;
    }
    if (!group) group = newGroup(id);
    group->id = id;
    takeInsert(*group, list, generation);
    return group;
  }

  // The first older bubble whose insert point is nearer to an end of the
  // leader than twice its X scale.
  bubbleGroup* nearOldBubble(const resbuf_16* leader) {
    GcGePoint2d start, end;
    if (!be::ends(leader, start, end)) return nullptr;
    for (std::size_t i = 0; i < oldGroups_.size(); ++i) {
      const GcGePoint2d& at = oldGroups_[i]->insertPoint;
      double limit = 2.0 * oldScale_[i];
      if (at.distanceTo(start) * 0.999 < limit || at.distanceTo(end) * 0.999 < limit) return oldGroups_[i];
    }
    return nullptr;
  }

  GcArray<T_rb_container>& leftOver_;
  bubbleGroupArray& groups_;
  std::unordered_map<std::string, bubbleGroup*> firstById_;
  std::vector<bubbleGroup*> oldGroups_;
  std::vector<double> oldScale_;
  bubbleGroup* current_ = nullptr;
};

}  // namespace

bubbleGroup::bubbleGroup() : insertPoint(0.0, 0.0) {}

bubbleGroup* findBubbleGroup(const char* id, const bubbleGroupArray& groups) {
  if (!id) return nullptr;
  for (INT_PTR i = 0; i < groups.GetSize(); ++i)
    if (groups[i]->id && std::string(groups[i]->id) == id) return groups[i];
  return nullptr;
}

void freeBubbleGroups(bubbleGroupArray& groups) { groups.RemoveAll(); }

void groupBubbleEntities(GcArray<T_rb_container>& lists, GcArray<T_rb_container>& leftOver,
                         bubbleGroupArray& groups) {
  const INT_PTR firstNew = groups.GetSize();
  grouping sorter(leftOver, groups);
  GcArray<T_rb_container> deferred;
  GcArray<T_rb_container> inOrder;
  inOrder.setPhysicalLength(lists.length());
  for (const T_rb_container& list : lists) {
    if (sorter.take(list, false))
      inOrder.append(list);
    else
      deferred.append(list);
  }
  // The leaders of older bubbles, once every bubble is known.
  for (const T_rb_container& list : deferred) {
    sorter.take(list, true);
    inOrder.append(list);
  }
  lists = std::move(inOrder);

  // Groups without an INSERT (a leader selected without its bubble).
  for (INT_PTR i = groups.GetSize() - 1; i >= firstNew; --i) {
    if (!groups[i]->entities.isEmpty()) continue;
    for (const T_rb_container& part : groups[i]->parts) leftOver.append(part);
    groups.RemoveAt(i);
  }

  // A copied bubble's parts go to the nearest copy.
  std::unordered_map<std::string, std::vector<bubbleGroup*>> copies;
  for (INT_PTR i = firstNew; i < groups.GetSize(); ++i)
    if (groups[i]->id) copies[std::to_string(groups[i]->generation) + ":" + groups[i]->id].push_back(groups[i]);
  for (auto& [key, same] : copies) {
    for (std::size_t g = 0; g < same.size(); ++g) {
      bubbleGroup& own = *same[g];
      if (!own.duplicate) continue;
      GcArray<T_rb_container> staying;
      for (const T_rb_container& part : own.parts) {
        bubbleGroup* best = &own;
        double bestDistance = distanceToPart(own.insertPoint, part.head());
        for (std::size_t h = g + 1; h < same.size(); ++h) {
          double distance = distanceToPart(same[h]->insertPoint, part.head());
          if (distance < bestDistance) {
            best = same[h];
            bestDistance = distance;
          }
        }
        if (best == &own)
          staying.append(part);
        else
          best->parts.append(part);
      }
      own.parts = std::move(staying);
    }
  }

  // Written again, the lists make new entities. The ids then point into
  // the group's own (now private) lists.
  for (INT_PTR i = firstNew; i < groups.GetSize(); ++i) {
    bubbleGroup& group = *groups[i];
    for (T_rb_container& list : group.entities) list.removeCode(5);
    for (T_rb_container& list : group.parts) list.removeCode(5);
    const resbuf_16* insert = group.entities[0].head();
    group.id = group.generation == 2 ? bubbleIdOf(insert)
               : group.generation == 1 ? descriptionIdOf(insert)
                                       : nullptr;
  }
}
