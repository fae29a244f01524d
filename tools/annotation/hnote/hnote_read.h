// Reading height notes back from the entity lists of the selection buffer,
// changing them as a command asks, and handing back what replaces them.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "annotation/hnote/hnote_data.h"

// The context flags.
namespace hnoteEdit {
inline constexpr int kRecompute = 0x1;    // the value text from the base
inline constexpr int kSettings = 0x2;     // redraw with the settings of the kind
inline constexpr int kMoveX = 0x4;        // follow newPosition along x (notes measuring along y)
inline constexpr int kMoveY = 0x8;        // follow newPosition along y (notes measuring along x)
inline constexpr int kNewLine = 0x10;     // the line from lineStart to lineEnd
inline constexpr int kNewDelim = 0x20;    // with kRecompute: the separator becomes newDelim
inline constexpr int kMirror = 0x40;      // kind 0: the shelf to the other side
}  // namespace hnoteEdit

// What a command hands to the reader for every note it rebuilds.
struct hnoteEditContext {
  int flags = 0;
  GcGePoint2d basePoint;
  double baseHeight = 0.0;
  GcGePoint2d newPosition;
  hnoteSettings settings;
  CString newDelim;
  GcGePoint2d lineStart;
  GcGePoint2d lineEnd;

  // The settings hold the built-in defaults of each kind, all loaded.
  hnoteEditContext();
};

// The entity lists a reader works through, in buffer order. It owns the
// chains. Removing an entry frees it and leaves a hole, so that positions
// stay and a removal costs nothing; the block contents and the lines of
// each id are indexed on first use.
class hnoteEntityList {
 public:
  hnoteEntityList() = default;
  ~hnoteEntityList();
  hnoteEntityList(const hnoteEntityList&) = delete;
  hnoteEntityList& operator=(const hnoteEntityList&) = delete;

  // Takes the chain.
  void append(resbuf_16* chain);
  // Copies of every entity list of the selection buffer.
  void appendBuffer(const Export2D* table);
  int size() const { return int(chains_.size()); }
  // Null for a removed entry.
  const resbuf_16* at(int i) const { return chains_[std::size_t(i)]; }
  void removeChainAt(int i);
  // No entry before it is left.
  int firstLeft() const { return first_; }
  // Where the search for the next note goes on: what lies before it was
  // looked at and is no note.
  int scanFrom() const { return scan_ > first_ ? scan_ : first_; }
  void setScanFrom(int i) { scan_ = i; }
  // The entries not removed, in order.
  std::vector<const resbuf_16*> remaining() const;

  // The first LWPOLYLINE of the named block definition (the drawing's
  // block table walked once), or null.
  const resbuf_16* blockPolyline(const Export2D* table, const char* blockName);
  // The positions of the LINEs that carry the association id, in order
  // (removed ones included: the caller skips them).
  const std::vector<int>& linesOf(const std::string& id);

 private:
  std::vector<resbuf_16*> chains_;
  int first_ = 0;
  int scan_ = 0;
  bool blocksRead_ = false;
  std::map<std::string, resbuf_16*> blocks_;
  bool linesIndexed_ = false;
  std::unordered_map<std::string, std::vector<int>> lines_;
  std::vector<int> none_;

};

// Appends every chain of `from` to `to`.
void appendChains(GcArray<resbuf_16*>& to, const GcArray<resbuf_16*>& from);
