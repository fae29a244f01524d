// The module's HTML help.
//
// showHelp opens the help file at a topic through the help library
// (callHtmlHelp, HH_DISPLAY_TOPIC with "<help file><topic>"). Every request
// is also recorded, so tests and the headless host can see which topic a
// dialog asked for whether or not a help library is present.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

struct helpRequest {
  std::string file;   // the help file, code page 1250
  std::string topic;  // as given, e.g. "::/zdroje\potrubi-trasa.htm"
  int result;         // the help library's answer (0 without one)
};

// The help file; by default the path of the current resource module with
// the extension ".chm".
void setHelpFile(const char* path);
std::string helpFile();

// Opens the help at the topic (null: the file's default page). The flag is
// kept for the callers' form and not used. Answers the library's result.
int showHelp(const char* topic, int flag = 0);

std::vector<helpRequest> helpRequests();
void clearHelpRequests();
