// The function table's user-input slots: points, reals, angles, keywords
// and texts, coordinate conversion, hiding a dialog while the user picks,
// and dragging the last entity into place.
#pragma once

#include "platform/win_types.h"
#include "table/keyword_list.h"

struct Export2D;

int GetPoint(const double* base, const char* prompt, double* point);
int GetPointW(const double* base, const WCHAR* prompt, double* point);
int GetPointKw(const double* base, const char* prompt, double* point, const keywordList* keywords,
               int* keyword, char* text, int textSize);
int GetPointKwW(const double* base, const WCHAR* prompt, double* point,
                const keywordListW* keywords, int* keyword, WCHAR* text, int textSize);
int GetReal(const char* prompt, double* value);
int GetAngle(const double* base, const char* prompt, double* angle);
int GetKword(const char* prompt, const keywordList* keywords, int* keyword, int initFlags);
int GetKwordW(const WCHAR* prompt, const keywordListW* keywords, int* keyword, int initFlags);
int GetString(const char* prompt, const char* defaultText, char* buffer, int size);
int UcsToWcs(double* point, int displacement);
int WcsToUcs(double* point, int displacement);

// Bits of the dialog state word.
inline constexpr int kDialogWasHidden = 1;
inline constexpr int kMainWindowWasEnabled = 4;
void HideWindow(HWND window, int* state);
void RestoreWindow(HWND window, int state, int show);

// A prompt given as the value 1 stands for the resource module's move
// (32003) or rotate (32004) prompt.
inline const char* const kResourcePrompt = reinterpret_cast<const char*>(1);
bool DragEntities(const double* base, const char* movePrompt, const char* rotatePrompt);
bool MoveRotateJig(const double* base, const char* movePrompt, const char* rotatePrompt,
                   double* angle);

// Slots 34 to 36, 38, 39, 67, 92, 102, 115 to 119, 127 and 128.
void fillInputSlots(Export2D& t);
