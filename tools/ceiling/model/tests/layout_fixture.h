// Shapes and library items of the layout tests, in a millimetre drawing.
#pragma once

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "model_fixture.h"

namespace ceilingtest {

// A closed polygon through the points, in their order.
inline GcGeCompositeCurve2d polygon(std::initializer_list<GcGePoint2d> points) {
  GcGeCompositeCurve2d curve;
  std::vector<GcGePoint2d> list(points);
  for (std::size_t i = 0; i < list.size(); ++i)
    curve.append(new GcGeLineSeg2d(list[i], list[(i + 1) % list.size()]));
  return curve;
}

inline GcGeCompositeCurve2d rectangle(double x0, double y0, double x1, double y1) {
  return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline dbValue realValue(double value) {
  dbValue v;
  v.setReal(value);
  return v;
}

// The library items of the tests, with their groups.
struct layoutLibrary {
  prefaTypeBeam precastGroup;  // beams 3500, 4000, 4500 long, width 160, bearing 125
  steelTypeBeam steelGroup;    // I 200: width 90, bearing 150
  steelTypeBeam emptySteelGroup;
  prefaTypeBeam emptyPrecastGroup;
  fillingTypeItem fillingGroup;  // width 500, length 250, bearing 50
  panelsTypeItem panelGroup;     // one panel 1200 wide, cut to length

  layoutLibrary() {
    precastGroup.setProperty(1, text("POT"));
    for (double length : {3500.0, 4500.0, 4000.0}) {
      auto* beam = new prefaBeam;
      beam->setProperty(1, text(("POT " + std::to_string(int(length))).c_str()));
      beam->setProperty(2, realValue(160));
      beam->setProperty(3, realValue(length));
      beam->setProperty(4, realValue(250));
      beam->setProperty(6, realValue(125));
      precastGroup.appendChildren(beam);
    }
    steelGroup.setProperty(1, text("I"));
    auto* steel = new steelBeam;
    steel->setProperty(1, text("I 200"));
    steel->setProperty(2, realValue(90));
    steel->setProperty(3, realValue(200));
    steel->setProperty(5, realValue(150));
    steelGroup.appendChildren(steel);
    emptySteelGroup.setProperty(1, text("U"));
    emptyPrecastGroup.setProperty(1, text("X"));
    fillingGroup.setProperty(1, text("MIAKO"));
    auto* filling = new fillingItem;
    filling->setProperty(1, text("MIAKO 500"));
    filling->setProperty(2, realValue(500));
    filling->setProperty(3, realValue(250));
    filling->setProperty(4, realValue(190));
    filling->setProperty(6, realValue(50));
    fillingGroup.appendChildren(filling);
    panelGroup.setProperty(1, text("SPIROLL"));
    auto* panel = new panelsItem;
    panel->setProperty(1, text("SP 200"));
    panel->setWidth(1200);
    panel->setLength(0);
    panel->setThickness(200);
    panel->setWeight(300);
    panelGroup.appendChildren(panel);
  }
  static dbValue text(const char* value) { return textValue(value); }

  prefaBeam* precast(int index) const {
    dbItem* item = precastGroup.firstChild();
    while (index-- > 0)
      item = item->next();
    return static_cast<prefaBeam*>(item);
  }
  steelBeam* steel() const { return static_cast<steelBeam*>(steelGroup.firstChild()); }
  fillingItem* filling() const { return static_cast<fillingItem*>(fillingGroup.firstChild()); }
  panelsItem* panel() const { return static_cast<panelsItem*>(panelGroup.firstChild()); }
};

// Every field of a subtree that the layout sets, for comparisons.
inline void describe(const ceilingPosItem& item, std::ostringstream& out, int depth) {
  out << std::string(std::size_t(depth) * 2, ' ') << "kind " << item.kind << " base "
      << item.basePoint.x << "," << item.basePoint.y << " start " << item.startPoint.x << ","
      << item.startPoint.y << " end " << item.endPoint.x << "," << item.endPoint.y << " across "
      << item.across.x << "," << item.across.y << " along " << item.along.x << ","
      << item.along.y << " width " << item.width() << " points";
  for (const GcGePoint2d& p : item.points)
    out << " " << p.x << "," << p.y;
  out << " bearings " << item.bearingOverride << " " << item.bearingAtStart << " "
      << item.bearingAtEnd << " length " << item.beamLength << " template "
      << item.templateIndex << " space " << item.spaceWidth << " type "
      << static_cast<const void*>(item.beamType()) << static_cast<const void*>(item.fillingType())
      << " panel " << static_cast<const void*>(item.libraryPanel()) << " "
      << static_cast<const void*>(item.ownPanel()) << " turn " << item.turn << "\n";
  for (const ceilingPosItem* child = item.firstChildPos(); child; child = child->nextPos())
    describe(*child, out, depth + 1);
}

inline std::string describe(const ceilingPosItem& root) {
  std::ostringstream out;
  out.precision(12);
  describe(root, out, 0);
  return out.str();
}

}  // namespace ceilingtest
