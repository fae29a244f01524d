// The help entries of the built-in commands and the web commands.
#pragma once

// Ids 221, 302 and 304 open a compiled help topic beside the plug-in; 248
// the help library's VARLEKLT.HLP.
void openBuiltinHelp(unsigned id);

void openMakerHelpdesk();
void openResellerSite();
void openMakerGroupSite();
