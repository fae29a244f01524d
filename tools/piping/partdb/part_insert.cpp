#include "piping/partdb/part_insert.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/profession_db.h"
#include "platform/afx/cstring.h"
#include "shared/entities/ascii_case.h"
#include "shared/ltent/lt_insert.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr short kAppName = 1001;
constexpr short kText = 1000;
constexpr int kMaxValueIndex = 65535;

bool equalKeysNoCase(const char* a, const char* b) {
  return a && b && vl::afx::compareNoCase(a, b) == 0;
}

// The angle brought into [0, 2 pi).
double normalizedAngle(double angle) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0.0)
    angle += kTwoPi;
  return angle >= kTwoPi ? 0.0 : angle;
}

// A copy of one XData section: the 1001 node and what follows up to the
// next 1001; null when memory ran out.
resbuf_16* copySection(const resbuf_16* app) {
  resbuf_16* head = nullptr;
  resbuf_16** tail = &head;
  for (const resbuf_16* node = app; node && (node == app || node->restype != kAppName);
       node = node->rbnext) {
    resbuf_16* copy = rbCopy(node, false, true);
    if (!copy) {
      rbFree(head);
      return nullptr;
    }
    *tail = copy;
    tail = &copy->rbnext;
  }
  return head;
}

// The id node of the chain's KVZ_DATA section, or null.
resbuf_16* kvzIdNode(resbuf_16* chain) {
  for (resbuf_16* node = chain; node; node = node->rbnext)
    if (node->restype == kAppName && equalsNoCase(node->resval.rstring, kKvzDataApp))
      return node->rbnext && node->rbnext->restype == kText ? node->rbnext : nullptr;
  return nullptr;
}

}  // namespace

partInsert::partInsert() { reset(); }

partInsert::~partInsert() = default;

void partInsert::setDirection(const GcGeVector2d& direction) {
  direction_ = direction;
  direction_.normalize();
}

void partInsert::getEntityProps(entProps& props) const {
  props.layer = layer_.get();
  props.linetype = linetype_.get();
  props.layout = layout_.get();
  props.color = color_;
  props.lineweight = lineweight_;
  props.space = space_;
  props.linetypeScale = linetypeScale_;
}

void partInsert::setEntityProps(const entProps& props) {
  layer_.set(props.layer);
  linetype_.set(props.linetype);
  layout_.set(props.layout);
  color_ = props.color;
  lineweight_ = props.lineweight;
  space_ = props.space;
  linetypeScale_ = props.linetypeScale;
}

partConnection* partInsert::getConnection(int index) {
  return index >= 0 && index < connections_.length() ? &connections_[index] : nullptr;
}

const partConnection* partInsert::getConnection(int index) const {
  return index >= 0 && index < connections_.length() ? &connections_[index] : nullptr;
}

char partInsert::getConnectionLetter() const {
  const partConnection* current = getConnection(currentConnection_);
  return current ? current->getLetter() : 0;
}

partParameter* partInsert::getParameter(int index) {
  return index >= 0 && index < parameters_.length() ? &parameters_[index] : nullptr;
}

const partParameter* partInsert::getParameter(int index) const {
  return index >= 0 && index < parameters_.length() ? &parameters_[index] : nullptr;
}

const char* partInsert::getPropertyValue(int index) const {
  return index >= 0 && index < propertyValues_.length() ? propertyValues_[index].getValue()
                                                         : nullptr;
}

void partInsert::reset() {
  fromEntity_ = false;
  idMarker_ = false;
  itemId_.set(nullptr);
  propertyValues_.removeAll();
  parameters_.removeAll();
  connections_.removeAll();
  userValues_.removeAll();
  otherXData_.removeAll();
  currentConnection_ = 0;
  variant_ = 0;
  lengthParameter_ = -1;
  angleParameter_ = -1;
  position_ = GcGePoint2d::kOrigin;
  direction_ = GcGeVector2d(1.0, 0.0);
  scale_ = 1.0;
  mirrored_ = false;
  setEntityProps(entProps());
  releaseGeometry();
}

void partInsert::releaseGeometry() {
  geometry_.release();
  xdata_.release();
  blockName_.set(nullptr);
}

int partInsert::loadFromDatabase(const char* itemId, int variant, const Export2D* table) {
  reset();
  char layer[256] = "0";
  if (!loadItemParameters(table, variant, itemId, parameters_, connections_, &lengthParameter_,
                          &angleParameter_, layer)) {
    reset();
    variant_ = variant;
    return kPartLookupFailed;
  }
  variant_ = variant;
  loadedConnections_ = connections_;
  entProps props;
  props.layer = layer;
  setEntityProps(props);
  mirrored_ = false;
  scale_ = export2d::getDrawingUnits(table) * 0.001;
  itemId_.set(itemId);
  return kPartOk;
}

int partInsert::loadFromEntity(const resbuf_16* chain, const Export2D* table) {
  reset();
  fromEntity_ = true;
  entProps props;
  props.fromData(chain);
  setEntityProps(props);
  const char* itemId = nullptr;
  if (!readPartData(table, chain, &itemId, propertyValues_, parameters_, connections_,
                    userValues_, otherXData_, &lengthParameter_, &angleParameter_) ||
      !readInsertPlacement(chain, &variant_, &currentConnection_, &position_, &direction_)) {
    reset();
    return kPartLookupFailed;
  }
  loadedConnections_ = connections_;
  itemId_.set(itemId);
  const resbuf_16* scale = rbFind(chain, 41);
  scale_ = scale ? scale->resval.rreal : 1.0;
  if (scale_ < 0.0) {
    scale_ = -scale_;
    mirrored_ = true;
  }
  return kPartOk;
}

int partInsert::refreshFromDatabase(const resbuf_16* chain, int variant, const Export2D* table) {
  partInsert drawn;
  int status = drawn.loadFromEntity(chain, table);
  if (status != kPartOk)
    return status;
  status = loadFromDatabase(drawn.getItemId(), variant, table);
  if (status != kPartOk)
    return status;
  entProps props;
  drawn.getEntityProps(props);
  setEntityProps(props);
  if (propertyValues_.length() < drawn.propertyValues_.length())
    propertyValues_.setLogicalLength(drawn.propertyValues_.length());
  for (int i = 0; i < drawn.propertyValues_.length(); ++i)
    propertyValues_[i] = drawn.propertyValues_[i];
  for (const partParameter& parameter : drawn.parameters_)
    if (partParameter* own = findParameter(parameter.getKey()))
      own->setValue(parameter.getValue());
  for (const connectionParameter& value : drawn.userValues_)
    setValue(value.getName(), value.getValue());
  return kPartOk;
}

int partInsert::findUserValue(const char* key) const {
  for (int i = 0; i < userValues_.length(); ++i)
    if (equalKeysNoCase(userValues_[i].getName(), key))
      return i;
  return -1;
}

const char* partInsert::getValue(const char* key) const {
  int index = findUserValue(key);
  return index < 0 ? nullptr : userValues_[index].getValue();
}

const char* partInsert::getValue(int index) const {
  return index >= 0 && index < userValues_.length() ? userValues_[index].getValue() : nullptr;
}

void partInsert::setValue(const char* key, const char* value) {
  int index = findUserValue(key);
  if (index >= 0)
    userValues_[index].setValue(value);
  else if (key)
    userValues_.append(connectionParameter(key, value));
}

void partInsert::setValue(int index, const char* value) {
  if (index >= 0 && index < userValues_.length())
    userValues_[index].setValue(value);
}

void partInsert::setProperty(int index, const char* value) {
  if (index < 0 || index > kMaxValueIndex)
    return;
  if (propertyValues_.length() <= index)
    propertyValues_.setLogicalLength(index + 1);
  propertyValues_[index].setValue(value);
}

partParameter* partInsert::findParameter(const char* key) {
  for (partParameter& parameter : parameters_)
    if (equalKeysNoCase(parameter.getKey(), key))
      return &parameter;
  return nullptr;
}

int partInsert::setConnectionIndex(int index) {
  if (index < 0 || index >= connections_.length())
    return kPartNoConnection;
  currentConnection_ = index;
  return kPartOk;
}

int partInsert::selectConnection(char letter) {
  for (int i = 0; i < connections_.length(); ++i)
    if (connections_[i].getLetter() == letter) {
      currentConnection_ = i;
      return kPartOk;
    }
  return kPartNoConnection;
}

partConnection* partInsert::findConnection(char letter) {
  for (partConnection& connection : connections_)
    if (connection.getLetter() == letter)
      return &connection;
  return nullptr;
}

const partConnection* partInsert::findConnection(char letter) const {
  return const_cast<partInsert*>(this)->findConnection(letter);
}

void partInsert::getTransform(GcGeMatrix2d& matrix, int keepMirrorRotation) const {
  GcGePoint2d base = GcGePoint2d::kOrigin;
  GcGeVector2d connection(1.0, 0.0);
  if (const partConnection* current = getConnection(currentConnection_)) {
    base = current->getPoint();
    connection = current->getDirection();
  }
  if (mirrored_ && keepMirrorRotation == 0)
    connection.x = -connection.x;
  ltInsert2D insert;
  insert.setPosition(position_);
  insert.setBasePoint(base);
  insert.setScale(mirrored_ ? -scale_ : scale_, scale_, scale_);
  insert.setRotation(normalizedAngle(direction_.angle() - connection.angle()));
  insert.getTransform(matrix);
}

void partInsert::placeAtConnection(const GcGePoint2d& point, const GcGeVector2d& vector,
                                   char letter) {
  const partConnection* connection = findConnection(letter);
  if (!connection)
    return;
  GcGeMatrix2d matrix;
  getTransform(matrix);
  GcGeVector2d placed = connection->getDirection();
  placed.transformBy(matrix);
  placed = -placed;
  direction_.rotateBy(vector.angle() - placed.angle());
  direction_.normalize();
  position_ = point;
}

int partInsert::insertToDrawing(const Export2D* table, int keepMirrorRotation) {
  if (!hasGeometry())
    return kPartNoGeometry;
  // A block that cannot be defined would leave the insert naming none.
  if (!getBlockName() && buildBlock(table, false, nullptr) != kPartOk)
    return kPartNoGeometry;
  resbuf_16* extra = rbCopy(xdata_.head());
  if (!extra)
    return kPartNoGeometry;
  if (idMarker_)
    if (resbuf_16* id = kvzIdNode(extra); id && id->resval.rstring &&
                                          std::strlen(id->resval.rstring) >= 8)
      id->resval.rstring[7] = 'i';

  GcGeVector2d connection(1.0, 0.0);
  if (const partConnection* current = getConnection(currentConnection_))
    connection = current->getDirection();
  if (mirrored_ && keepMirrorRotation == 0)
    connection.x = -connection.x;
  ltInsert2D insert;
  insert.setBlockName(getBlockName());
  insert.setPosition(position_);
  insert.setScale(mirrored_ ? -scale_ : scale_, scale_, scale_);
  insert.setRotation(normalizedAngle(direction_.angle() - connection.angle()));
  entProps props;
  getEntityProps(props);
  props.extra = extra;
  insert.setProps(props);
  resbuf_16* data = insert.buildData();
  int queued = data ? export2d::alt_entmake_bin(table, data) : RTERROR;
  rbFree(data);
  rbFree(extra);
  return queued == RTNORM ? kPartOk : kPartNoGeometry;
}

bool readPartData(const Export2D* table, const resbuf_16* chain, const char** itemId,
                  connectionParameterArray& propertyValues, partParameterArray& parameters,
                  partConnectionArray& connections, connectionParameterArray& userValues,
                  rbContainerArray& otherXData, int* lengthIndex, int* angleIndex) {
  propertyValues.removeAll();
  parameters.removeAll();
  connections.removeAll();
  userValues.removeAll();
  otherXData.removeAll();
  if (lengthIndex)
    *lengthIndex = -1;
  if (angleIndex)
    *angleIndex = -1;

  const char* id = nullptr;
  const resbuf_16* pairs = findKvzData(chain, &id);
  int variant = 0;
  if (!id || !readInsertPlacement(chain, &variant, nullptr, nullptr, nullptr) ||
      !loadItemParameters(table, variant, id, parameters, connections, lengthIndex, angleIndex,
                          nullptr))
    return false;
  if (itemId)
    *itemId = id;
  fillConnectionPoints(connections, chain);

  char letter = id[0];
  for (const resbuf_16* node = pairs;
       node && node->restype == kText && node->rbnext && node->rbnext->restype == kText;
       node = node->rbnext->rbnext) {
    const char* key = node->resval.rstring;
    const char* value = node->rbnext->resval.rstring;
    if (!key || !value || std::strcmp(key, "_TYPE") == 0 || std::strcmp(key, "_PTS") == 0)
      continue;
    int property = getPropertyIndex(table, letter, key);
    if (property >= 0 && property <= kMaxValueIndex) {
      if (propertyValues.length() <= property)
        propertyValues.setLogicalLength(property + 1);
      propertyValues[property] = connectionParameter(key, value);
      continue;
    }
    bool isParameter = false;
    for (partParameter& parameter : parameters)
      if (parameter.getKey() && std::strcmp(parameter.getKey(), key) == 0) {
        parameter.setValue(value);
        isParameter = true;
        break;
      }
    if (!isParameter)
      userValues.append(connectionParameter(key, value));
  }

  for (const resbuf_16* node = chain; node; node = node->rbnext) {
    if (node->restype != kAppName)
      continue;
    const char* name = node->resval.rstring;
    if (equalsNoCase(name, kKvzDataApp) || equalsNoCase(name, kKvzInsPtApp))
      continue;
    T_rb_container section;
    section.attach(copySection(node));
    if (!section.empty())
      otherXData.append(section);
  }
  return true;
}
