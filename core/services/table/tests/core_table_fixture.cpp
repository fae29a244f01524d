// vlcore.irx as far as the function table goes: vlcore_table, linked whole,
// brings the table and its "GetExport2D" export.
