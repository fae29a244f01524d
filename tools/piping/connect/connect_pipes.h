// The pipe connection command: the picked ends of two database parts in
// the drawing are joined with a bend of two fittings of one item and up to
// two straight pieces, pair after pair, until the user cancels a pick.
#pragma once

#include "table/export2d.h"

// The store name under which the part generator keeps the choices of its
// part dialog during the command.
inline constexpr char kConnectPipes2Store[] = "_PIPE_CONNECT_2.DAT";

// Runs the command with the function table; always -1 when it ends.
int connectPipesWithBend(const Export2D* table);
