// The item-tree file of dbItemBase (layout in docs/item-tree-format.md).
#include <cstring>
#include <map>

#include "shared/items/db_file_buffer.h"
#include "shared/items/db_item_base.h"
#include "shared/items/item_registry.h"

namespace {

enum token : std::uint8_t {
  tokenDeclare = 1,
  tokenItem = 2,
  tokenChildren = 3,
  tokenEnd = 4,
};

constexpr std::size_t maxNameLength = 255;
constexpr char rootTypeName[] = "dbItemBase";

std::string at(std::size_t offset) {
  return " at offset " + std::to_string(offset);
}

// ---- writing ---------------------------------------------------------------

class TreeWriter {
 public:
  explicit TreeWriter(dbFileBuffer& out) : out_(out) {}

  bool declare(const char* name) {
    std::size_t length = name ? std::strlen(name) : 0;
    if (length == 0 || length > maxNameLength) {
      error = "an item has no usable type name";
      return false;
    }
    auto [entry, added] = indexes_.emplace(name, static_cast<std::uint32_t>(indexes_.size()));
    if (added) {
      out_.putByte(tokenDeclare);
      out_.putUInt32(static_cast<std::uint32_t>(length));
      out_.putBytes(name, length);
    }
    index_ = entry->second;
    return true;
  }

  // The chain of items starting at first, at the given depth.
  bool chain(const dbItem* first, int depth) {
    if (depth > dbItemBase::maxDepth) {
      error = "the tree is nested deeper than " + std::to_string(dbItemBase::maxDepth) + " levels";
      return false;
    }
    for (const dbItem* item = first; item; item = item->next()) {
      if (!declare(item->typeName()))
        return false;
      out_.putByte(tokenItem);
      out_.putUInt32(index_);
      std::size_t lengthAt = out_.bytes().size();
      out_.putUInt32(0);
      if (!item->writeProperties(out_)) {
        error = std::string("the properties of a ") + item->typeName() + " cannot be written";
        return false;
      }
      std::size_t length = out_.bytes().size() - lengthAt - 4;
      if (length > 0xFFFFFFFFu) {
        error = "an item record is too large";
        return false;
      }
      out_.patchUInt32(lengthAt, static_cast<std::uint32_t>(length));
      if (item->firstChild()) {
        out_.putByte(tokenChildren);
        if (!chain(item->firstChild(), depth + 1))
          return false;
        out_.putByte(tokenEnd);
      }
    }
    return true;
  }

  std::string error;

 private:
  dbFileBuffer& out_;
  std::map<std::string, std::uint32_t> indexes_;
  std::uint32_t index_ = 0;
};

// ---- reading ---------------------------------------------------------------

class TreeReader {
 public:
  TreeReader(dbFileBuffer& in, std::uint32_t tag) : in_(in), tag_(tag) {}

  // The items into the scratch root; false with the error set.
  bool read(dbItemBase& scratch) {
    std::uint32_t tag, version;
    if (!in_.getUInt32(&tag) || !in_.getUInt32(&version))
      return fail("the file is too short for its header");
    if (tag != tag_)
      return fail("the file's tag does not match the tree's");
    if (version != dbItemBase::formatVersion)
      return fail("format version " + std::to_string(version) + " is not supported");

    std::vector<dbItem*> parents{&scratch};
    std::vector<dbItem*> tails{nullptr};  // the last item read at each level
    bool first = true;
    for (;;) {
      std::size_t tokenAt = in_.offset();
      std::uint8_t token;
      if (!in_.getByte(&token))
        return fail("the file ends before the tree's end token");
      if (first && token != tokenDeclare)
        return fail("the file does not begin with the declaration of the root type");
      switch (token) {
        case tokenDeclare:
          if (!declaration(tokenAt, first))
            return false;
          first = false;
          break;
        case tokenItem:
          if (!item(tokenAt, parents.back(), tails.back()))
            return false;
          break;
        case tokenChildren:
          if (!tails.back())
            return fail("children without an item before them" + at(tokenAt));
          if (tails.back()->firstChild())
            return fail("a second list of children for one item" + at(tokenAt));
          if (parents.size() >= std::size_t(dbItemBase::maxDepth))
            return fail("the tree is nested deeper than " +
                        std::to_string(dbItemBase::maxDepth) + " levels" + at(tokenAt));
          parents.push_back(tails.back());
          tails.push_back(nullptr);
          break;
        case tokenEnd:
          if (parents.size() == 1) {
            if (in_.remaining())
              return fail(std::to_string(in_.remaining()) + " bytes after the end token" +
                          at(in_.offset()));
            return true;
          }
          parents.pop_back();
          tails.pop_back();
          break;
        default:
          return fail("unknown token " + std::to_string(token) + at(tokenAt));
      }
    }
  }

  std::string error;

 private:
  bool fail(std::string message) {
    error = std::move(message);
    return false;
  }

  bool declaration(std::size_t tokenAt, bool first) {
    std::uint32_t length;
    if (!in_.getUInt32(&length))
      return fail("a type declaration is cut off" + at(tokenAt));
    if (length == 0 || length > maxNameLength)
      return fail("a type name of " + std::to_string(length) + " bytes" + at(tokenAt));
    std::vector<std::uint8_t> bytes;
    if (!in_.getBytes(length, &bytes))
      return fail("a type name runs past the end of the file" + at(tokenAt));
    std::string name(bytes.begin(), bytes.end());
    if (name.find('\0') != std::string::npos)
      return fail("a type name holds a NUL" + at(tokenAt));
    if (first && name != rootTypeName)
      return fail("the first declared type is not " + std::string(rootTypeName));
    for (const std::string& known : names_)
      if (known == name)
        return fail("the type \"" + name + "\" is declared twice" + at(tokenAt));
    names_.push_back(std::move(name));
    return true;
  }

  bool item(std::size_t tokenAt, dbItem* parent, dbItem*& tail) {
    std::uint32_t index, length;
    if (!in_.getUInt32(&index) || !in_.getUInt32(&length))
      return fail("an item header is cut off" + at(tokenAt));
    if (index >= names_.size())
      return fail("an item of undeclared type index " + std::to_string(index) + at(tokenAt));
    if (length > in_.remaining())
      return fail("an item record of " + std::to_string(length) +
                  " bytes runs past the end of the file" + at(tokenAt));
    const std::string& name = names_[index];
    dbItem* made = createItem(name.c_str());
    if (!made)
      return fail("unknown item type \"" + name + "\"" + at(tokenAt));
    std::size_t recordEnd = in_.offset() + length;
    in_.setLimit(recordEnd);
    bool read = made->readProperties(in_);
    // Values past what this build of the class reads are skipped.
    in_.skipToLimit();
    in_.clearLimit();
    if (!read) {
      delete made;
      return fail("the properties of a " + name + " cannot be read" + at(tokenAt));
    }
    bool linked = tail ? tail->insertAfter(made) : parent->appendChildren(made);
    if (!linked) {
      delete made;
      return fail("an item cannot be linked" + at(tokenAt));
    }
    tail = made;
    return true;
  }

  dbFileBuffer& in_;
  std::uint32_t tag_;
  std::vector<std::string> names_;
};

}  // namespace

dbItemBase::~dbItemBase() = default;

dbItem* dbItemBase::newCopy() const {
  return new dbItemBase(tag_);
}

const char* dbItemBase::typeName() const {
  return rootTypeName;
}

bool dbItemBase::fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool dbItemBase::saveTree(std::vector<std::uint8_t>& bytes) {
  error_.clear();
  dbFileBuffer out;
  out.putUInt32(tag_);
  out.putUInt32(formatVersion);
  TreeWriter writer(out);
  if (!writer.declare(rootTypeName) || !writer.chain(firstChild(), 1))
    return fail(writer.error);
  out.putByte(tokenEnd);
  bytes = out.bytes();
  return true;
}

bool dbItemBase::loadTree(const std::uint8_t* data, std::size_t size) {
  error_.clear();
  if (!data && size)
    return fail("no data");
  dbFileBuffer in(std::vector<std::uint8_t>(data, data + size));
  dbItemBase scratch(tag_);
  TreeReader reader(in, tag_);
  if (!reader.read(scratch))
    return fail(reader.error);
  if (dbItem* old = firstChild())
    delete old;  // the whole chain of children
  if (dbItem* loaded = scratch.firstChild()) {
    loaded->cutChain();
    appendChildren(loaded);
  }
  return true;
}

bool dbItemBase::saveTree(std::FILE* file) {
  if (!file)
    return fail("no file");
  std::vector<std::uint8_t> bytes;
  if (!saveTree(bytes))
    return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fflush(file) != 0)
    return fail("the file cannot be written");
  return true;
}

bool dbItemBase::loadTree(std::FILE* file) {
  error_.clear();
  if (!file)
    return fail("no file");
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (bytes.size() + got > maxFileSize)
      return fail("the file is larger than " + std::to_string(maxFileSize) + " bytes");
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < sizeof chunk)
      break;
  }
  if (std::ferror(file))
    return fail("the file cannot be read");
  return loadTree(bytes.data(), bytes.size());
}
