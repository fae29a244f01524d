// Snapping and selection over a scene's two layers: the candidate list of
// a pick box, and the selection changed by codes, by extents or by a hit
// test painted into a temporary scene.
#include <algorithm>
#include <unordered_set>

#include "shared/preview/preview_scene.h"
#include "shared/preview/scene_tolerance.h"

namespace {

constexpr std::uint64_t kSnapBudget = 30000;  // microseconds
constexpr int kBudgetStride = 32;             // entities between two looks at the clock

// The device box's corners in world, sorted per axis; empty for an empty box.
box2d worldBox(const previewScene& scene, const box2d& device) {
  if (!device.isValid()) return box2d();
  return box2d(scene.transformPoint(device.minPoint), scene.transformPoint(device.maxPoint));
}

bool listed(const std::vector<previewEntityId>& ids, previewEntityId id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Whether an entity takes part under an id filter.
bool admitted(const std::vector<previewEntityId>* filter, bool onlyListed, previewEntityId id) {
  if (!filter) return true;
  return listed(*filter, id) == onlyListed;
}

bool isExcluded(const GcGePoint2dArray* excluded, const GcGePoint2d& p) {
  if (!excluded) return false;
  for (int i = 0; i < excluded->length(); ++i)
    if (p.isEqualTo((*excluded)[i])) return true;
  return false;
}

void sortByDistance(std::vector<previewSnapCandidate>::iterator first,
                    std::vector<previewSnapCandidate>::iterator last) {
  std::stable_sort(first, last, [](const previewSnapCandidate& a, const previewSnapCandidate& b) {
    return a.distance < b.distance;
  });
}

// The selection, with a set beside it so that walks over many entities
// stay linear.
class selectionEditor {
 public:
  explicit selectionEditor(previewScene& scene) : scene_(scene), ids_(scene.selection.begin(), scene.selection.end()) {}

  bool contains(previewEntityId id) const { return ids_.count(id) != 0; }
  void add(previewEntityId id) {
    if (id == -1 || !ids_.insert(id).second) return;
    scene_.selection.push_back(id);
    scene_.dirtyFlags |= kDirtySelection;
  }
  void remove(previewEntityId id) {
    if (!ids_.erase(id)) return;
    scene_.selection.erase(std::find(scene_.selection.begin(), scene_.selection.end(), id));
    scene_.dirtyFlags |= kDirtySelectionRestart;
  }

 private:
  previewScene& scene_;
  std::unordered_set<previewEntityId> ids_;
};

}  // namespace

void previewScene::snapQuery(int kinds, const box2d& pickBox, const std::vector<previewEntityId>* filter,
                             bool onlyListed, const GcGePoint2dArray* excluded, const GcGePoint2d* reference) {
  previewSceneTolerance scope(tolerance());
  debugLog(kLogStatistics, 0, "SNAP QUERY");
  const bool timed = kinds >= 0;
  const std::uint64_t t0 = previewClock::now();
  auto elapsed = [&] {
    std::uint64_t now = previewClock::now();
    return now > t0 ? now - t0 : 0;
  };

  debugLog(kLogStatistics, 0, "EXT VALID A %i", int(pickBox.valid));
  box2d pick = worldBox(*this, pickBox);
  debugLog(kLogStatistics, 0, "EXT VALID B %i", int(pick.valid));
  dirtyFlags |= kDirtyMarker;
  snapCandidates.clear();
  snapIndex = -1;
  rubberBand = false;
  if (!pick.isValid()) {
    debugLog(kLogStatistics, 0, "SNAP RESET - INVALID VIEW");
    return;
  }
  if (reference) {
    rubberBandBase = *reference;
    rubberBand = true;
  }

  std::vector<GDI::entity*> all(mainLayer_);
  all.insert(all.end(), overlayLayer_.begin(), overlayLayer_.end());
  const bool crossings = (kinds & kSnapIntersection) != 0;
  std::vector<unsigned char> inBox;
  if (crossings) {
    inBox.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) inBox[i] = all[i]->overlapsBox(*this, pick) ? 1 : 0;
  }

  const GcGePoint2d centre = pick.centre();
  GcGePoint2dArray points;
  GcGeIntArray pointKinds;
  int counted = 0;  // entities that took part
  for (std::size_t i = 0; i < all.size(); ++i) {
    GDI::entity& entity = *all[i];
    if (!admitted(filter, onlyListed, entity.id())) continue;
    points.setLogicalLength(0);
    pointKinds.setLogicalLength(0);
    entity.snapPoints(*this, pick, points, pointKinds, kinds, reference);
    if (crossings && inBox[i]) {
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        if (!inBox[j]) continue;
        int before = points.length();
        entity.intersections(*this, *all[j], points);
        // Keep the kinds parallel to the points that came before.
        while (pointKinds.length() < before) pointKinds.append(kSnapNearest);
        for (int k = before; k < points.length(); ++k) pointKinds.append(kSnapIntersection);
      }
    }
    std::size_t first = snapCandidates.size();
    for (int k = 0; k < points.length(); ++k) {
      const GcGePoint2d& p = points[k];
      if (!window.containsPoint(p) || isExcluded(excluded, p)) continue;
      previewSnapCandidate candidate;
      candidate.point = p;
      candidate.distance = p.distanceTo(centre);
      candidate.kind = k < pointKinds.length() ? pointKinds[k] : kSnapNearest;
      candidate.entityId = entity.id();
      snapCandidates.push_back(candidate);
    }
    // This entity's own, nearest first, each point once a kind.
    sortByDistance(snapCandidates.begin() + std::ptrdiff_t(first), snapCandidates.end());
    std::size_t kept = first;
    int seen = 0;
    for (std::size_t k = first; k < snapCandidates.size(); ++k) {
      const previewSnapCandidate& c = snapCandidates[k];
      if (kept > first && c.point.isEqualTo(snapCandidates[kept - 1].point)) {
        if (seen & c.kind) continue;
        seen |= c.kind;
      } else {
        seen = c.kind;
      }
      snapCandidates[kept++] = c;
    }
    snapCandidates.resize(kept);

    if (timed && counted % kBudgetStride == 0 && elapsed() > kSnapBudget) break;
    ++counted;
  }

  sortByDistance(snapCandidates.begin(), snapCandidates.end());
  if (!filter) {
    previewSnapCandidate cursor;
    cursor.point = centre;
    snapCandidates.push_back(cursor);
  }
  debugLog(kLogStatistics, 0, "POINTS FOUND: %i / %.3f ms", int(snapCandidates.size()), double(elapsed()) / 1000.0);
  if (!snapCandidates.empty())
    debugLog(kLogStatistics, 0, "POINTS %.3f, %.3f", snapCandidates.front().point.x, snapCandidates.front().point.y);
}

void previewScene::select(int code, const box2d& rectangle, std::vector<previewEntityId>* ids, bool onlyListed) {
  previewSceneTolerance scope(tolerance());
  selectionEditor edit(*this);
  switch (code) {
    case kSelectAll:
      for (const auto* layer : {&mainLayer_, &overlayLayer_})
        for (GDI::entity* entity : *layer) edit.add(entity->id());
      return;
    case kSelectClear:
      if (!selection.empty()) {
        selection.clear();
        dirtyFlags |= kDirtySelectionRestart;
      }
      return;
    case kSelectAdd:
    case kSelectRemove:
      if (!ids) return;
      for (previewEntityId id : *ids) {
        if (code == kSelectAdd) edit.add(id);
        else edit.remove(id);
      }
      dirtyFlags |= kDirtySelectionRestart;
      return;
    case kSelectRead:
      if (!ids) return;
      *ids = selection;
      return;
    default:
      break;
  }
  if (code < kSelectPick || code > kSelectUncrossing) return;  // unknown codes change nothing
  box2d world = worldBox(*this, rectangle);
  if (!world.isValid()) return;

  const bool byExtents = code == kSelectWindow || code == kSelectUnwindow;
  std::unique_ptr<previewScene> hitScene;
  if (!byExtents) {
    hitScene = std::make_unique<previewScene>();
    hitScene->syncFrom(*this);
    hitScene->viewport = rectangle;
    hitScene->window = world;
    hitScene->drawFlags = (hitScene->drawFlags & ~kDrawEnabled) | kDrawHitTest;
  }
  const bool adds = code == kSelectPick || code == kSelectWindow || code == kSelectCrossing;
  const bool firstOnly = code == kSelectPick || code == kSelectUnpick;
  for (const auto* layer : {&mainLayer_, &overlayLayer_}) {
    for (GDI::entity* entity : *layer) {
      previewEntityId id = entity->id();
      if (id == -1 || !admitted(ids, onlyListed, id)) continue;
      bool taken;
      if (byExtents) {
        box2d box;
        entity->extents(box, this);
        taken = box.isValid() && world.containsBox(box);
      } else {
        taken = entity->paint(*hitScene);
      }
      if (!taken) continue;
      if (adds) edit.add(id);
      else edit.remove(id);
      if (firstOnly) return;
    }
  }
}
