#include "shared/items/db_item.h"

#include "shared/items/db_file_buffer.h"

// ---- virtual operations --------------------------------------------------

void dbItem::dump(std::string& out, int depth) const {
  out.append(2 * std::size_t(depth), ' ');
  out += typeName();
  int count = propertyCount();
  for (int i = 0; i < count; ++i) {
    dbValue value;
    out += i ? "; " : ": ";
    if (getProperty(i, value))
      out += value.family() == dbValueFamily::binary ? "<binary>" : value.text();
    else
      out += "?";
  }
  out += '\n';
  for (const dbItem* child = firstChild_; child; child = child->next_)
    child->dump(out, depth + 1);
}

dbItem::~dbItem() {
  if (prev_)
    prev_->next_ = nullptr;
  else if (parent_ && parent_->firstChild_ == this)
    parent_->firstChild_ = nullptr;
  prev_ = nullptr;
  parent_ = nullptr;
  dbItem* children = firstChild_;
  firstChild_ = nullptr;
  deleteChain(children);
  dbItem* following = next_;
  next_ = nullptr;
  if (following)
    following->prev_ = nullptr;
  deleteChain(following);
}

void dbItem::deleteChain(dbItem* first) {
  while (first) {
    dbItem* following = first->next_;
    first->next_ = nullptr;
    first->prev_ = nullptr;
    first->parent_ = nullptr;
    if (following)
      following->prev_ = nullptr;
    delete first;
    first = following;
  }
}

int dbItem::propertyCount() const {
  return 0;
}

bool dbItem::getProperty(int, dbValue&) const {
  return false;
}

bool dbItem::setProperty(int, const dbValue&) {
  return false;
}

bool dbItem::valueCaption(int, int, std::string*) const {
  return false;
}

bool dbItem::writeProperties(dbFileBuffer& file) const {
  int count = propertyCount();
  for (int i = 0; i < count; ++i) {
    dbValue value;
    if (!getProperty(i, value))
      return false;
    switch (value.family()) {
      case dbValueFamily::text:
        if (!file.putText(value.string()))
          return false;
        break;
      case dbValueFamily::integer: {
        int number = 0;
        value.getInt(&number);
        file.putInt32(number);
        break;
      }
      case dbValueFamily::real: {
        double number = 0;
        value.getReal(&number);
        file.putDouble(number);
        break;
      }
      case dbValueFamily::binary: {
        const void* data = nullptr;
        std::size_t size = 0;
        value.getBinary(&data, &size);
        if (size > 0xFFFFFFFFu)
          return false;
        file.putUInt32(static_cast<std::uint32_t>(size));
        file.putBytes(data, size);
        break;
      }
      case dbValueFamily::none:
        return false;
    }
  }
  return true;
}

bool dbItem::readProperties(dbFileBuffer& file) {
  for (int i = 0; i < propertyCount(); ++i) {
    dbValue value;
    if (!getProperty(i, value))
      return false;
    switch (value.family()) {
      case dbValueFamily::text: {
        std::string text;
        if (!file.getText(&text))
          return false;
        value.setString(text);
        break;
      }
      case dbValueFamily::integer: {
        std::int32_t number;
        if (!file.getInt32(&number))
          return false;
        value.setInt(number, value.type());
        break;
      }
      case dbValueFamily::real: {
        double number;
        if (!file.getDouble(&number))
          return false;
        value.setReal(number, value.type());
        break;
      }
      case dbValueFamily::binary: {
        std::uint32_t size;
        std::vector<std::uint8_t> bytes;
        if (!file.getUInt32(&size) || !file.getBytes(size, &bytes))
          return false;
        value.setBinary(bytes.data(), bytes.size());
        break;
      }
      case dbValueFamily::none:
        return false;
    }
    if (!setProperty(i, value))
      return false;
  }
  return true;
}

bool dbItem::acceptsChild(const dbItem*) const {
  return true;
}

bool dbItem::acceptsSibling(const dbItem*) const {
  return true;
}

bool dbItem::canDelete() const {
  for (const dbItem* child = firstChild_; child; child = child->next_)
    if (!child->canDelete())
      return false;
  return true;
}

bool dbItem::isInUse() const {
  return false;
}

bool dbItem::notify(int, void*) {
  return false;
}

char** dbItem::propertyChoices(int, int* count) const {
  if (count)
    *count = 0;
  return nullptr;
}

bool dbItem::compareForSort(int, const dbItem*, int*) const {
  return false;
}

void dbItem::prepareSort(int) {}

// ---- links ---------------------------------------------------------------

dbItem* dbItem::firstSibling() const {
  const dbItem* item = this;
  while (item->prev_)
    item = item->prev_;
  return const_cast<dbItem*>(item);
}

dbItem* dbItem::lastSibling() const {
  const dbItem* item = this;
  while (item->next_)
    item = item->next_;
  return const_cast<dbItem*>(item);
}

dbItem* dbItem::lastChild() const {
  return firstChild_ ? firstChild_->lastSibling() : nullptr;
}

int dbItem::childCount() const {
  int count = 0;
  for (const dbItem* child = firstChild_; child; child = child->next_)
    ++count;
  return count;
}

dbItem* dbItem::unlink(bool deleteIt) {
  dbItem* following = next_;
  if (prev_)
    prev_->next_ = next_;
  else if (parent_ && parent_->firstChild_ == this)
    parent_->firstChild_ = next_;
  if (next_)
    next_->prev_ = prev_;
  next_ = prev_ = parent_ = nullptr;
  if (deleteIt)
    delete this;
  return following;
}

void dbItem::cutChain() {
  if (prev_)
    prev_->next_ = nullptr;
  else if (parent_ && parent_->firstChild_ == this)
    parent_->firstChild_ = nullptr;
  prev_ = nullptr;
  for (dbItem* item = this; item; item = item->next_)
    item->parent_ = nullptr;
}

bool dbItem::acceptsChain(const dbItem* chain) const {
  if (!chain || !chain->isDetachedChain())
    return false;
  // The chain holds this item when this item's topmost ancestor lies in it.
  const dbItem* top = this;
  while (top->parent_)
    top = top->parent_;
  return top->firstSibling() != chain;
}

void dbItem::linkAfter(dbItem* item) {
  item->parent_ = parent_;
  item->next_ = next_;
  if (next_)
    next_->prev_ = item;
  item->prev_ = this;
  next_ = item;
}

bool dbItem::insertAfter(dbItem* chain) {
  if (!acceptsChain(chain))
    return false;
  dbItem* last = chain->lastSibling();
  for (dbItem* item = chain; item; item = item->next_)
    item->parent_ = parent_;
  last->next_ = next_;
  if (next_)
    next_->prev_ = last;
  next_ = chain;
  chain->prev_ = this;
  return true;
}

bool dbItem::insertBefore(dbItem* chain) {
  if (!acceptsChain(chain))
    return false;
  dbItem* last = chain->lastSibling();
  for (dbItem* item = chain; item; item = item->next_)
    item->parent_ = parent_;
  if (prev_) {
    prev_->next_ = chain;
    chain->prev_ = prev_;
  } else if (parent_ && parent_->firstChild_ == this) {
    parent_->firstChild_ = chain;
  }
  last->next_ = this;
  prev_ = last;
  return true;
}

bool dbItem::appendChildren(dbItem* chain) {
  if (!acceptsChain(chain))
    return false;
  if (dbItem* last = lastChild())
    return last->insertAfter(chain);
  for (dbItem* item = chain; item; item = item->next_)
    item->parent_ = this;
  firstChild_ = chain;
  return true;
}

// ---- copies and searches -------------------------------------------------

namespace {

// A copy of one item with, when asked, copies of all its children.
dbItem* copyOne(const dbItem* item, bool children) {
  dbItem* copy = item->newCopy();
  if (!copy || !children || !item->firstChild())
    return copy;
  dbItem* childCopies =
      item->firstChild()->cloneTree(dbItem::cloneChildren | dbItem::cloneFollowing);
  if (!childCopies) {
    delete copy;
    return nullptr;
  }
  copy->appendChildren(childCopies);
  return copy;
}

}  // namespace

dbItem* dbItem::cloneTree(int flags) const {
  bool children = flags & cloneChildren;
  dbItem* copy = copyOne(this, children);
  if (!copy)
    return nullptr;
  dbItem* last = copy;
  if (flags & cloneFollowing) {
    for (const dbItem* item = next_; item; item = item->next_) {
      dbItem* sibling = copyOne(item, children);
      if (!sibling) {
        delete copy;
        return nullptr;
      }
      last->linkAfter(sibling);
      last = sibling;
    }
  }
  if (flags & clonePreceding) {
    dbItem* first = copy;
    for (const dbItem* item = prev_; item; item = item->prev_) {
      dbItem* sibling = copyOne(item, children);
      if (!sibling) {
        delete first;
        return nullptr;
      }
      sibling->next_ = first;
      first->prev_ = sibling;
      first = sibling;
    }
  }
  return copy;
}

bool dbItem::contains(const dbItem* item) const {
  if (!item)
    return false;
  // Walk up from the item: it belongs here when one of its ancestors (or it)
  // is this item or one of this item's following siblings.
  for (const dbItem* level = item; level; level = level->parent_) {
    for (const dbItem* sibling = level; sibling; sibling = sibling->prev_)
      if (sibling == this)
        return true;
  }
  return false;
}
