// One part of the part database placed in the drawing as a block insert:
// the block holds the part's geometry (drawn by the part generator
// GUIDE.DLL), the insert's XData its identity and values (KVZ_DATA) and its
// connection points (KVZ_INSPT).
//
// A part is loaded from the database or from a drawn insert, its values and
// placement are changed, its geometry is generated, its block defined and
// its insert queued into the function table's binary builder. It lives on
// the stack of a command or inside a longer-lived tool record and is never
// copied.
//
// Placement: the current connection lands on the position, and the
// current connection's direction is turned onto the part's direction.
//
// Operations answer the status codes below and never show a message; the
// calling tools choose it. A failed load leaves the part reset.
//
// Some callers know operations under other names; those are aliases of one
// operation each: configureInDialog (editInDialog), attachAt
// (placeAtConnection), findProperty (findParameter), lengthProperty and
// angleProperty (getLengthParameter, getAngleParameter). The property values
// are also called the part's standard values.
#pragma once

#include <string>
#include <vector>

#include "gcge/GcArray.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "kvzdbase/kvz_database.h"
#include "piping/partdb/part_records.h"
#include "platform/win_types.h"
#include "shared/entities/ent_props.h"
#include "shared/rb/rb_container.h"
#include "table/export2d.h"

// The answers of the part operations.
enum partStatus : int {
  kPartOk = 0,
  kPartNoItemId = 2,          // the part has no item id
  kPartNoGeometry = 3,        // no geometry or no XData (or the block could not be made)
  kPartNoConnection = 4,      // no such connection
  kPartNoGenerator = 5,       // GUIDE.DLL missing or incomplete
  kPartGenerationFailed = 6,  // the generator refused
  kPartBlockDefined = 7,      // the block is defined already
  kPartNotInDatabase = 8,     // the item id is not in the database
  kPartLookupFailed = 9,      // a lookup failed, or there is no database
  kPartCancelled = 10,        // the user cancelled the part dialog
};

using rbContainerArray = GcArray<T_rb_container>;

// The parameter texts the part generator takes: "#A/#B", "1/2", "4/4".
struct partParameterTexts {
  std::string keys;
  std::string values;
  std::string flags;
};

// Each of the parameter texts holds at most this many characters.
inline constexpr std::size_t kParameterTextLimit = 2047;

class partInsert {
 public:
  // Empty lists (growth step 8), no chains, then the state of reset().
  partInsert();
  ~partInsert();
  partInsert(const partInsert&) = delete;
  partInsert& operator=(const partInsert&) = delete;

  // --- Accessors ---------------------------------------------------------
  const char* getItemId() const { return itemId_.get(); }
  void setItemId(const char* itemId) { itemId_.set(itemId); }
  int getVariant() const { return variant_; }
  void setVariant(int variant) { variant_ = variant; }
  bool isFromEntity() const { return fromEntity_; }
  bool isMirrored() const { return mirrored_; }
  void setMirrored(bool mirrored) { mirrored_ = mirrored; }
  // With the marker the insert's KVZ_DATA item id carries 'i' as its eighth
  // character.
  bool getIdMarker() const { return idMarker_; }
  void setIdMarker(bool marker) { idMarker_ = marker; }
  double getScale() const { return scale_; }
  // Empty (null) until the block is defined.
  const char* getBlockName() const { return blockName_.get(); }

  const GcGePoint2d& getPosition() const { return position_; }
  void setPosition(const GcGePoint2d& position) { position_ = position; }
  const GcGeVector2d& getDirection() const { return direction_; }
  // Stored normalised.
  void setDirection(const GcGeVector2d& direction);

  // The layer, linetype, layout, colour, lineweight, space flag and linetype
  // scale between the part and a record (its extra groups are not part of
  // it; the texts handed out are the part's own, valid while it keeps them).
  void getEntityProps(entProps& props) const;
  void setEntityProps(const entProps& props);
  void setLayer(const char* layer) { layer_.set(layer); }

  int getConnectionIndex() const { return currentConnection_; }
  int getConnectionCount() const { return connections_.length(); }
  // Null outside the list.
  partConnection* getConnection(int index);
  const partConnection* getConnection(int index) const;
  // The current connection's letter; 0 when the index lies outside the list.
  char getConnectionLetter() const;
  // The connections as they were right after the last load.
  const partConnectionArray& getLoadedConnections() const { return loadedConnections_; }

  int getParameterCount() const { return parameters_.length(); }
  // Null outside the list.
  partParameter* getParameter(int index);
  const partParameter* getParameter(int index) const;
  // Null for index -1.
  partParameter* getLengthParameter() { return getParameter(lengthParameter_); }
  partParameter* getAngleParameter() { return getParameter(angleParameter_); }
  partParameter* lengthProperty() { return getLengthParameter(); }
  partParameter* angleProperty() { return getAngleParameter(); }

  // Property values by property index; null past the end (or unset).
  const char* getPropertyValue(int index) const;
  int getPropertyCount() const { return propertyValues_.length(); }
  int getUserValueCount() const { return userValues_.length(); }
  int getOtherXDataCount() const { return otherXData_.length(); }

  // Both the geometry and the XData chain are there.
  bool hasGeometry() const { return !geometry_.empty() && !xdata_.empty(); }
  // The block entities as the generator drew them, and the insert's XData.
  const T_rb_container& getGeometry() const { return geometry_; }
  const T_rb_container& getXData() const { return xdata_; }

  // --- State --------------------------------------------------------------
  // Clears the item id, the from-entity and id-marker flags, the property,
  // parameter, connection and user values and the other XData; current
  // connection 0, variant 0, no length or angle parameter, position the
  // origin, direction the X axis, scale 1, not mirrored, the default entity
  // properties (layer "0", BYLAYER, colour 256, lineweight -1, linetype
  // scale 1); then releaseGeometry. The loaded connections stay.
  void reset();
  // Lets go of both chains and clears the block name.
  void releaseGeometry();

  // --- Loading ------------------------------------------------------------
  // Resets the part and reads the item: parameters, connections, length and
  // angle parameters, layer. Then not mirrored, scale = drawing units per
  // metre x 0.001 (0 without a table), the item id. The variant is kept in
  // every case. 0, or 9 (the part reset) when the item cannot be read.
  int loadFromDatabase(const char* itemId, int variant, const Export2D* table);
  // Resets the part and reads a drawn INSERT: entity properties, the part
  // data (readPartData), variant, current connection, position and
  // direction (readInsertPlacement), scale from the first group 41 (1 without
  // one; a negative one is stored as its magnitude, mirrored). 0, or 9 (the
  // part reset) on any failure.
  int loadFromEntity(const resbuf_16* chain, const Export2D* table);
  // Loads the insert into a temporary part, then this part from the
  // database by its item id and the variant, and takes over the entity
  // properties, every property value, the value of every parameter whose
  // key (without regard to case) this part also has, and every user value.
  // Placement and connections are those of the database. 0 or the failing
  // load's code.
  int refreshFromDatabase(const resbuf_16* chain, int variant, const Export2D* table);

  // --- Values -------------------------------------------------------------
  // A user value by key (without regard to case) or by its index; null
  // when absent.
  const char* getValue(const char* key) const;
  const char* getValue(int index) const;
  // Replaces the value of an existing user value (a copy, or null), else
  // appends the pair (by key only: an index outside the list does nothing).
  void setValue(const char* key, const char* value);
  void setValue(int index, const char* value);
  // Grows the property values with empty entries up to the index and sets
  // that entry's value (a copy, or null); its key stays.
  void setProperty(int index, const char* value);
  // The parameter with the key (without regard to case), or null.
  partParameter* findParameter(const char* key);
  partParameter* findProperty(const char* name) { return findParameter(name); }

  // --- Connections and placement ----------------------------------------
  // 0, or 4 when the index lies outside the connections.
  int setConnectionIndex(int index);
  // Makes the first connection of the letter (exact) current: 0, or 4.
  int selectConnection(char letter);
  // The first connection with the letter (exact), or null.
  partConnection* findConnection(char letter);
  const partConnection* findConnection(char letter) const;
  // The block transform of the part's insert (block to drawing
  // coordinates): insertion point the position, scale (-scale when
  // mirrored, scale), rotation the angle of the direction minus the angle of
  // the current connection's direction, base point the current connection's
  // point. With keepMirrorRotation 0 a mirrored part's connection direction
  // has its X component negated first, as insertToDrawing does.
  void getTransform(GcGeMatrix2d& matrix, int keepMirrorRotation = 1) const;
  // Turns the part so that the first connection of the letter points
  // against the vector, and moves the position to the point (the position
  // is where the current connection lands). Nothing without that letter.
  void placeAtConnection(const GcGePoint2d& point, const GcGeVector2d& vector, char letter);
  void attachAt(const GcGePoint2d& point, const GcGeVector2d& vector, char letter) {
    placeAtConnection(point, vector, letter);
  }

  // --- Inserting ----------------------------------------------------------
  // Queues the part's INSERT with alt_entmake_bin (the caller runs the
  // builder around it): its block (defined first with buildBlock when the
  // part has none), the placement of getTransform(keepMirrorRotation), the
  // entity properties and a copy of the XData. 0; 3 when the geometry or
  // the XData is missing, the block cannot be defined or the builder does
  // not take the insert (nothing is queued then).
  int insertToDrawing(const Export2D* table, int keepMirrorRotation);

  // --- Generation (GUIDE.DLL) --------------------------------------------
  // Over the parameters whose key and value are not empty and whose type
  // status is even: "#" key, value and flags in decimal, joined by "/".
  partParameterTexts parameterTexts() const;
  // One byte per property value: 1 for indexes 0 to 3, else 1 when the
  // entry has a key or a value; at least four bytes.
  std::vector<unsigned char> propertyFlags() const;
  // Releases the geometry and has the generator draw the part (without a
  // dialog); merges its XData with the part's values, takes the parameter
  // values from it and collects the connection points of the marks. With a
  // curve list the kept entities' curves are appended (block coordinates,
  // owned by the caller). 0, 2, 5, 6, 8 or 9.
  int generateGeometry(const Export2D* table, GcGeCurve2dPtrArray* curves);
  // The same through the generator's part dialog: 0, 10 when cancelled,
  // else as generateGeometry.
  int editInDialog(HWND parent, const Export2D* table);
  int configureInDialog(HWND parent, const Export2D* table) { return editInDialog(parent, table); }
  // Merges the part's property and user values and its other XData into
  // (a private copy of) the XData; the extra keys keep the generator's
  // values.
  void mergeXData(const Export2D* table, const std::vector<std::string>& extraKeys);
  // Each parameter whose key has a KVZ_DATA value (exact key) takes it.
  void refreshParameterValues();
  // Defines the part's block from the geometry (connection marks and
  // auxiliary entities dropped, based at the current connection's mark),
  // or with collectOnly only collects the marks. Without collectOnly the
  // block name is set and the XData becomes KVZ_INSPT followed by the
  // previous XData. Connection i takes mark i's point and direction.
  // 0; 7 when a block is defined already; 9 when the block cannot be made
  // or, when defining, the geometry has no connection mark.
  int buildBlock(const Export2D* table, bool collectOnly, GcGeCurve2dPtrArray* curves);

 private:
  // The profession entry's database with the part's item current, or the
  // failing status (8 or 9).
  int selectItem(const Export2D* table, kvzDatabase::Database*& database) const;
  // Takes copies of the generator's chains and finishes the generation.
  void takeGeneratedChains(const resbuf_16* geometry, const resbuf_16* xdata,
                           const Export2D* table, const std::vector<std::string>& extraKeys,
                           GcGeCurve2dPtrArray* curves);
  int findUserValue(const char* key) const;

  bool fromEntity_ = false;
  bool idMarker_ = false;
  ownedText itemId_;
  ownedText blockName_;
  connectionParameterArray propertyValues_;
  partParameterArray parameters_;
  partConnectionArray connections_;
  partConnectionArray loadedConnections_;
  connectionParameterArray userValues_;
  rbContainerArray otherXData_;
  int lengthParameter_ = -1;
  int angleParameter_ = -1;
  int currentConnection_ = 0;
  int variant_ = 0;
  GcGePoint2d position_;
  GcGeVector2d direction_{1.0, 0.0};
  T_rb_container geometry_;
  T_rb_container xdata_;
  bool mirrored_ = false;
  double scale_ = 1.0;
  ownedText layer_;
  ownedText linetype_;
  ownedText layout_;
  int color_ = 256;
  int lineweight_ = -1;
  int space_ = 0;
  double linetypeScale_ = 1.0;
};

// The part data of a drawn INSERT: every list emptied and both indexes -1
// first; false without KVZ_DATA, without KVZ_INSPT (whose variant is read)
// or when the item cannot be read from the database for that variant. The
// entity's connection geometry replaces the database's. Every KVZ_DATA pair
// with both texts, but "_TYPE" and "_PTS", is sorted: a property name
// (without regard to case) becomes that property's entry, a parameter key
// (exact) sets the parameter's value, anything else is a user value. Every
// XData section but KVZ_DATA and KVZ_INSPT is kept in its own chain. The
// item id points into the chain.
bool readPartData(const Export2D* table, const resbuf_16* chain, const char** itemId,
                  connectionParameterArray& propertyValues, partParameterArray& parameters,
                  partConnectionArray& connections, connectionParameterArray& userValues,
                  rbContainerArray& otherXData, int* lengthIndex, int* angleIndex);
