#include "drafting/points/point_refresh_settings.h"

#include <cmath>

#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector3d.h"

namespace {

bool sameValue(double a, double b) { return std::fabs(a - b) <= GcGeContext::gTol.equalPoint(); }

// The settings of one label kind.
struct labelKindSettings {
  double* distX;
  double* distY;
  bool* keepX;
  bool* keepY;
  CString* layer;
  CString* layerName;
};

}  // namespace

void deriveRefreshSettings(pointImportSettings& s, const pointTable& points, const Export2D* table) {
  const pointImportSettings loaded = s;
  const CString keep = pointKeepText();

  double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (table && table->UcsToWcs)
    for (auto& axis : axes) table->UcsToWcs(axis, 1);
  const GcGeVector3d ux(axes[0][0], axes[0][1], axes[0][2]);
  const GcGeVector3d uy(axes[1][0], axes[1][1], axes[1][2]);
  const double pf = s.drawingUnits * s.drawingScale * 0.001;
  auto paper = [pf](double v) { return pf != 0.0 ? v / pf : v; };

  s.keepBlockScale = s.keepBlockName = false;
  s.keepNumberDistX = s.keepNumberDistY = s.keepCodeDistX = s.keepCodeDistY = false;
  s.keepDescDistX = s.keepDescDistY = s.keepTextSize = s.keepTextFactor = false;

  labelKindSettings kinds[3] = {
      {&s.numberDistX, &s.numberDistY, &s.keepNumberDistX, &s.keepNumberDistY, &s.numberLayer,
       &s.numberLayerName},
      {&s.codeDistX, &s.codeDistY, &s.keepCodeDistX, &s.keepCodeDistY, &s.codeLayer, &s.codeLayerName},
      {&s.descDistX, &s.descDistY, &s.keepDescDistX, &s.keepDescDistY, &s.descLayer, &s.descLayerName},
  };
  bool kindSeen[3] = {false, false, false};
  bool blockSeen = false, textSeen = false;
  s.blockLayer.Empty();
  s.blockLayerName.Empty();
  for (auto& kind : kinds) {
    kind.layer->Empty();
    kind.layerName->Empty();
  }

  for (int i = 0; i < points.length(); ++i) {
    const pointData& p = points[i];
    const bool hasBlock = !p.blockName.IsEmpty();
    if (hasBlock) {
      bool same = sameValue(p.blockScale[0], p.blockScale[1]) &&
                  (!blockSeen || sameValue(p.blockScale[0], s.blockScale));
      if (same)
        s.blockScale = p.blockScale[0];
      else
        s.keepBlockScale = true;
      blockSeen = true;
    }
    if (i == 0) {
      s.pointLayer = s.pointLayerName = p.mainLayer;
      s.blockEnable = hasBlock ? 1 : 0;
      s.blockName = p.blockName;
      s.blockLayer = s.blockLayerName = p.insertLayer;
    } else {
      if (s.pointLayerName != p.mainLayer)
        s.pointLayer = s.pointLayerName = keep;
      if (hasBlock != (s.blockEnable == 1) && s.blockEnable != 2)
        s.blockEnable = 2;
      if (s.blockName.IsEmpty())
        s.blockName = p.blockName;
      else if (s.blockName != p.blockName)
        s.blockName = keep;
      if (s.blockLayerName.IsEmpty())
        s.blockLayer = s.blockLayerName = p.insertLayer;
      else if (s.blockLayerName != p.insertLayer)
        s.blockLayer = s.blockLayerName = keep;
    }

    for (int k = 0; k < 3; ++k) {
      const pointLabel& label = p.label(k);
      if (!label.present)
        continue;
      const double size = paper(label.height);
      if (!textSeen) {
        s.textSize = size;
        s.textFactor = label.widthFactor;
        textSeen = true;
      } else {
        if (!sameValue(size, s.textSize))
          s.keepTextSize = true;
        if (!sameValue(label.widthFactor, s.textFactor))
          s.keepTextFactor = true;
      }
      const GcGeVector3d delta = label.position - p.position;
      const double x = paper(delta.dotProduct(ux)), y = paper(delta.dotProduct(uy));
      labelKindSettings& kind = kinds[k];
      if (!kindSeen[k]) {
        *kind.distX = x;
        *kind.distY = y;
        *kind.layer = *kind.layerName = label.layer;
        kindSeen[k] = true;
      } else {
        if (!sameValue(x, *kind.distX))
          *kind.keepX = true;
        if (!sameValue(y, *kind.distY))
          *kind.keepY = true;
        if (label.layer != *kind.layerName)
          *kind.layer = *kind.layerName = keep;
      }
    }
  }
  s.numberEnable = kindSeen[0];
  s.codeEnable = kindSeen[1];
  s.descEnable = kindSeen[2];

  const CString* loadedLayers[3][2] = {{&loaded.numberLayer, &loaded.numberLayerName},
                                       {&loaded.codeLayer, &loaded.codeLayerName},
                                       {&loaded.descLayer, &loaded.descLayerName}};
  for (int k = 0; k < 3; ++k)
    if (kinds[k].layerName->IsEmpty()) {
      *kinds[k].layer = *loadedLayers[k][0];
      *kinds[k].layerName = *loadedLayers[k][1];
    }
  if (s.blockLayerName.IsEmpty()) {
    s.blockLayer = loaded.blockLayer;
    s.blockLayerName = loaded.blockLayerName;
  }
}
