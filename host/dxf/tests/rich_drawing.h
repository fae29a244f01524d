// A drawing that uses every entity type and table the host supports, made
// through the ADS functions and the object classes as a plug-in would.
#pragma once

#include <string>

class GcDbDatabase;

// Fills the working database.
void buildRichDrawing(GcDbDatabase* db);

// A unique temporary folder of the test run.
std::string tempFolder();
// Runs the system's python3 on a script file with arguments; the output or
// an empty string when python3 or ezdxf is missing.
bool haveEzdxf();
std::string runPython(const std::string& script, const std::string& args);
