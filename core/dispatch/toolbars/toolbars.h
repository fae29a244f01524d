// The host's toolbars shown, hidden and placed: the LISP function
// VL_TOOLBAR and the command VL_TOOLBARPOS, which docks the toolbars of the
// product's toolbar profile in the rows config.ini lists.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The LISP handler: string arguments SHOW, HIDE, SWAP (also with "_", any
// case) set the mode; any other string is a toolbar shown or hidden in
// that mode. RTNORM, nothing returned.
int lispToolbar();

// The command.
void cmdToolbarPos();

// Where the rows come from. Default: config.ini (section ICAD_TBPOS); no
// rows when the configuration cannot be read.
enum class toolbarSide { Top, Right, Left };
void setToolbarRowSource(std::function<std::vector<std::u16string>(toolbarSide)> source);
