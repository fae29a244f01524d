#include "services/variables/variable_slots.h"
#include "table/export2d.h"

void fillVariableSlots(Export2D& t) {
  t.GetVarRb = GetVarRb;
  t.GetVarString = GetVarString;
  t.SetVarRb = SetVarRb;
  t.GetDrawingScale = GetDrawingScale;
  t.GetDrawingUnits = GetDrawingUnits;
  t.GetCurrentColor = GetCurrentColor;
  t.IsCommandActive = IsCommandActive;
  t.HasNoDrawing = HasNoDrawing;
  t.GetEnvString = GetEnvString;
  t.WriteEnvString = WriteEnvString;
  t.ExecCommand = ExecCommand;
  t.ExecCommandEx = ExecCommandEx;
  t.ExecCommandInteractive = ExecCommandInteractive;
  t.SetLayerKeyMapping = SetLayerKeyMapping;
  t.TableSearch = TableSearch;
  t.OpenDictionary = OpenDictionary;
  t.DictionaryNext = DictionaryNext;
  t.CloseDictionary = CloseDictionary;
  t.IsStringGroupCode = IsStringGroupCode;
  t.IsBinaryGroupCode = IsBinaryGroupCode;
  t.InsertDrawingW = InsertDrawingW;
  t.InsertDrawing = InsertDrawing;
  t.WriteDrawingW = WriteDrawingW;
  t.WriteDrawing = WriteDrawing;
  t.ReadDrawingW = ReadDrawingW;
  t.ReadDrawing = ReadDrawing;
  t.GetTextExtentsW = GetTextExtentsW;
  t.GetTextExtents = GetTextExtents;
}
