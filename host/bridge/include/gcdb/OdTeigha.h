// What the product takes from the drawing libraries under the host (their
// Od names): the error they throw, units conversion, layer states, the
// hatch pattern manager of the host's services and the dynamic-block test.
// Their geometry and object classes are the bridge's own under Od names.
#pragma once

#include <string>
#include <vector>

#include "gcdb/GcDbEntities.h"
#include "gcdb/GcErrorStatus.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector2d.h"
#include "gcge/GcGeVector3d.h"

class GcDbDatabase;
class GcDbTransactionManager;

using OdGePoint2d = GcGePoint2d;
using OdGePoint3d = GcGePoint3d;
using OdGeVector2d = GcGeVector2d;
using OdGeVector3d = GcGeVector3d;
using OdGeMatrix2d = GcGeMatrix2d;
using OdGeMatrix3d = GcGeMatrix3d;
using OdGeTol = GcGeTol;
using OdGeContext = GcGeContext;
using OdDbHatch = GcDbHatch;
using OdDbSpline = GcDbSpline;
using OdDbLine = GcDbLine;

// What the libraries throw when an operation fails.
class OdError {
public:
  explicit OdError(Gcad::ErrorStatus code, std::u16string description = {})
      : m_code(code), m_description(std::move(description)) {}
  Gcad::ErrorStatus code() const { return m_code; }
  const std::u16string& description() const { return m_description; }

private:
  Gcad::ErrorStatus m_code;
  std::u16string m_description;
};

// The factor that turns lengths in one insertion-units code (INSUNITS:
// 1 inches, 2 feet, 4 millimetres, 6 metres ...) into another; 0 when a
// code has no length (0 unitless, out of range).
double oddbGetUnitsConversion(int fromUnits, int toUnits);

// Hatch patterns by type and name (types as the hatch's group 76: 1
// predefined, 2 custom).
using OdHatchPatternLine = GcDbHatchPatternLine;
using OdHatchPattern = std::vector<OdHatchPatternLine>;

class OdHatchPatternManager {
public:
  // eOk and the lines of a known pattern; eKeyNotFound otherwise.
  Gcad::ErrorStatus retrievePattern(int patternType, const GcChar* name, int measurement,
                                    OdHatchPattern& pattern) const;
  // Makes a pattern known under its type and name (a known one is replaced).
  Gcad::ErrorStatus appendPattern(int patternType, const GcChar* name, int measurement,
                                  const OdHatchPattern& pattern);
  // Forgets the appended patterns.
  void clear();
};

// The host's services as the libraries see them.
class OdDbHostAppServices {
public:
  OdHatchPatternManager* patternManager();
  // 0 imperial, 1 metric (the host's MEASUREMENT of new drawings).
  int getMEASUREMENT() const;
  GcDbDatabase* workingDatabase() const;
  // The transactions of the working database.
  GcDbTransactionManager* transactionManager() const;
};

OdDbHostAppServices* oddbHostAppServices();

// Named states of the layers of a drawing: on/off, frozen, locked, plot,
// colour, linetype and line weight of every layer, kept in the drawing.
// save and restore throw OdError when they cannot do their work. A state
// saved for a viewport names it (group 330); restore flags 1 and 2 turn off
// and freeze the layers the state does not hold.
namespace OdDbLayerState {
bool has(GcDbDatabase* db, const GcChar* name);
void save(GcDbDatabase* db, const GcChar* name, int mask, GcDbObjectId viewport = GcDbObjectId());
void restore(GcDbDatabase* db, const GcChar* name, int flags, int mask,
             GcDbObjectId viewport = GcDbObjectId());
bool remove(GcDbDatabase* db, const GcChar* name);
}  // namespace OdDbLayerState

// Dynamic blocks: a block whose definition carries the dynamic-block data
// (ACAD_ENHANCEDBLOCK in its extension dictionary).
class OdDbDynBlockReference {
public:
  explicit OdDbDynBlockReference(GcDbObjectId blockReferenceOrRecord) : m_id(blockReferenceOrRecord) {}
  bool isDynamicBlock() const;
  // The block record a dynamic block's anonymous representation stands for.
  GcDbObjectId dynamicBlockTableRecord() const;

private:
  GcDbObjectId m_id;
};
