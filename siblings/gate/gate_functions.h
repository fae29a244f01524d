// The GATE functions the product's built-in commands call before their
// tool module runs, one entry per exported name.
#pragma once

#define VL_GATE_FUNCTIONS(X) \
  X(DimLength) X(DimOpenning) X(DimConnect) X(DimDivide) X(DimFundament) \
  X(DimScaleAll) X(DimScaleSel) X(dim_openning_auto) X(dim_out_in) X(dim_height_edit) \
  X(SolidPoint) X(SolidBoundary) X(SolidLines) \
  X(Room) X(RoomEdit) X(RoomMask) X(HatchArea) X(HatchEdit) \
  X(LayersByOff) X(LayersByFreeze) X(LayersByUnlock) X(LayersByLock) X(LayersByFreezev) \
  X(LayersExceptOff) X(LayersExceptFreeze) X(LayersExceptUnlock) X(LayersExceptLock) \
  X(LayersExceptFreezev) X(LayersSetBy) X(LayersErase) X(LayersChange) X(LayersChangeSet) \
  X(STAIRS_1) X(STAIRS_2) X(STAIRS_3) X(STAIRS_4) X(STAIRS_5) X(STAIRS_6) X(STAIRS_7) \
  X(STAIRS_8) X(STAIRS_9) X(STAIRS_10) X(STAIRS_11) X(STAIRS_12) X(STAIRS_13) X(STAIRS_14) \
  X(STAIRS_15) X(STAIRS_16) X(STAIRS_17) X(EDIT_STAIRS) X(ERASE_STAIRS) \
  X(LineConnect) X(Popis) X(PopisOdkaz) X(PopisEdit) \
  X(Bubliny1) X(Bubliny2) X(Bubliny3) X(Bubliny4) X(Bubliny5) X(Bubliny6) X(BubbleEdit) \
  X(TABSET) X(TABSET_2) X(vlmakra_i) X(vlmakra_e) \
  X(LegendDlg2D) X(LegendDlg) X(RoofWind) X(RoofWind_1) X(EditRoofWind) X(EditRoofWind_1) \
  X(VL_ISOL2SEG) X(VL_DELISOL) X(VL_FLOORSTRUCT) X(VL_FLOORSTRUCT_1) X(VL_FLOORSTRUCT_2) \
  X(VL_FLOOR_TAB) X(SET_FORMATS) \
  X(oblouk_kota) X(oblouk_kota2) X(oblouk_kota3) X(oblouk_kota4) X(oblouk_delka) \
  X(ChangeColor) X(DrawFlexPiping) X(KVZ_DEL_FLEX_PIPING) \
  X(TABS_ROOM) X(TABS_FLOOR_STRUCT) X(TABS_BUBBLE) X(TABS_LINTEL) X(WallCut) X(Connect) \
  X(KVZ_LIN) X(KVZ_LIN_E) X(KVZ_CUT) X(KVZ_INFO) X(KVZ_DESC) X(KVZ_GOTO) X(KVZ_DESCL) \
  X(KVZ_FLANGE) X(KVZ_FLANGE_2PT) X(KVZ_ZLEVEL) X(KVZ_ZLEVEL2) X(KVZ_RASTR) X(KVZ_DESCLIN) \
  X(KVZ_PLEAT) X(KVZ_DESC_EX) X(ExpertDialog) X(KVZ_AUTONUM) X(KVZ_2LIN) X(KVZ_CONLIN) \
  X(KVZ_CONVERT_DWG) X(KVZ_BUDGET) X(KVZ_PROPS) X(KVZ_TABS) X(KVZ_TABS_NEW) X(KVZ_MODIFY) \
  X(KVZ_MODIFY2) X(KVZ_EQUID) X(KVZ_SPLITINS) X(KVZ_2POINTS) X(KVZ_OVER) X(KVZ_FTEXT) \
  X(KVZ_FTEXT_2) X(KVZ_PROP_LIN) X(KVZ_PROP_LIN_E) X(Kvz_Length)
