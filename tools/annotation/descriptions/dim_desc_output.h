// What a dimension description draws once its line is placed: the labels
// of the list form (mode 0) or the single text along the line (mode 1),
// the description line and a tick at every crossing. The description
// dialog asks for the texts when a crossed route has none of its own.
#pragma once

#include <string>
#include <vector>

#include "annotation/descriptions/dim_desc_items.h"
#include "annotation/descriptions/dim_desc_line.h"
#include "annotation/descriptions/dim_desc_settings.h"
#include "annotation/descriptions/dim_desc_tally.h"
#include "shared/entities/ent_props.h"

class dimDescOutput {
 public:
  // The layer of all output and the text style, kept for the run.
  dimDescOutput(const dimDescSettings& settings, const dimDescLine& line, std::string layer,
                std::string style, const Export2D* table);
  ~dimDescOutput();
  dimDescOutput(const dimDescOutput&) = delete;
  dimDescOutput& operator=(const dimDescOutput&) = delete;

  // Builds the entities of the mode; false, nothing built, when the user
  // cancelled the dialog. The items are those crossed, in line order.
  bool listLabels(std::vector<dimDescItem>& items, const dimDescTally& tally);
  bool singleText(std::vector<dimDescItem>& items, const dimDescTally& tally);

  // Hands every built chain to the builder, between its header and its end.
  void draw();
  const std::vector<resbuf_16*>& chains() const { return chains_; }

 private:
  void add(resbuf_16* chain);
  void addLine(const entProps& props, const GcGePoint2d& from, const GcGePoint2d& to);
  void addText(const GcGePoint2d& at, const std::string& text, double rotation, int hAlign, int vAlign);
  void addTicks(const std::vector<dimDescItem>& items, const GcGeVector2d& direction);
  // The dialog; false when cancelled.
  bool askTexts(bool listMode, std::vector<std::string>& texts, std::vector<std::string>& underlines);

  const dimDescSettings& settings_;
  const dimDescLine& line_;
  std::string layer_;
  std::string style_;
  const Export2D* table_;
  entProps lineProps_, tickProps_, textProps_;
  std::vector<resbuf_16*> chains_;
};

// Whether any of the items has no description of its own.
bool anyUndescribed(const std::vector<dimDescItem>& items);
