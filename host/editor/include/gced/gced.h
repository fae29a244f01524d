// The editor functions of the bridge: user input, selection sets, prompts,
// commands and LISP functions. Input comes from the session's input queue
// (gced/session.h), which the host program fills from its script.
//
// Result codes are the ADS ones of gcdb/gds.h. Strings are UTF-16.
#pragma once

#include "gcdb/gds.h"

// ---------------------------------------------------------------------------
// User input.

// Input options of the next get call (one call only): bits of the RSG_*
// values below and a keyword list "Kw1 Kw2 ..." (the global forms follow
// from the first word with "_" on: "Ano Ne _Yes No"; a "~" in front of a
// word hides it from the prompt, as in "Ano ~Ne ~_Yes ~_No", and is
// dropped). Jigs read their keyword list the same way. Null keywords: none.
constexpr int RSG_NONULL = 1;   // Enter is refused
constexpr int RSG_NOZERO = 2;   // zero is refused
constexpr int RSG_NONEG = 4;    // negative numbers are refused
constexpr int RSG_OTHER = 0x80; // any text is taken (RTKWORD, gcedGetInput)
int gcedInitGet(int options, const GcChar* keywords);

// Each answers RTNORM with the value, RTNONE for Enter, RTCAN for Escape
// (or when the input runs out), RTKWORD for a keyword (its text by
// gcedGetInput) and RTERROR for input of the wrong kind that the session
// could not ask again for. A base point allows relative input "@dx,dy".
int gcedGetPoint(const gds_point base, const GcChar* prompt, gds_point result);
int gcedGetCorner(const gds_point base, const GcChar* prompt, gds_point result);
int gcedGetReal(const GcChar* prompt, gds_real* result);
int gcedGetInt(const GcChar* prompt, int* result);
int gcedGetDist(const gds_point base, const GcChar* prompt, gds_real* result);
// Degrees in, radians out (counter-clockwise from the x axis).
int gcedGetAngle(const gds_point base, const GcChar* prompt, gds_real* result);
int gcedGetOrient(const gds_point base, const GcChar* prompt, gds_real* result);
// The answer buffer should hold at least 134 characters.
int gcedGetKword(const GcChar* prompt, GcChar* result);
// cronly: spaces belong to the answer (else a space would end it). The
// answer is cut to bufferSize - 1 characters (RTINPUTTRUNCATED then).
int gcedGetString(int cronly, const GcChar* prompt, GcChar* result, std::size_t bufferSize = 2049);

// Picks one entity: RTNORM with its name and the picked point; RTERROR when
// the pick found nothing; RTCAN for Escape.
int gcedEntSel(const GcChar* prompt, gds_name entity, gds_point point);

// ---------------------------------------------------------------------------
// Selection sets. A set is named by a gds_name; the session keeps it until
// gcedSSFree.
//
// Modes: null (ask the user: the next input is a window, crossing, polygon,
// fence, pick or "last"), "X" (the whole drawing), "L" (last entity), "P"
// (previous set), "W"/"C" (window / crossing of the two points), "WP"/"CP"
// (polygon of a chain of RTPOINT records in pt1), "F" (fence, the same),
// "I" (implied: the previous set), "A" (add to the previous set from the
// user), ":$" (pt1 holds two prompt strings; the user is asked), ":S"
// (single pick). Each mode may have a leading "_". The filter is a DXF list
// matched against each entity: type (0), layer (8), colour (62), linetype
// (6), text (1), block name (2) with wildcards "*", "?", "#", "@", "~",
// "," alternatives; other codes compare equal. RTNORM with a set; RTNONE
// when nothing was selected (also Enter at once at the user's prompt);
// RTCAN for Escape; RTERROR for a mode the host does not know or that
// lacks its points.
int gcedSSGet(const GcChar* mode, const void* pt1, const void* pt2, const gds_resbuf* filter,
              gds_name set);
int gcedSSFree(const gds_name set);
int gcedSSLength(const gds_name set, std::int32_t* length);
int gcedSSName(const gds_name set, std::int32_t index, gds_name entity);
// Adds the entity to the set src (a new set when src is null) and names the
// result in result; with both names null a new empty set.
int gcedSSAdd(const gds_name entity, const gds_name src, gds_name result);
int gcedSSDel(const gds_name entity, const gds_name set);
// RTNORM when the entity is a member, RTERROR otherwise.
int gcedSSMemb(const gds_name entity, const gds_name set);

// ---------------------------------------------------------------------------
// Prompts and display, all to the session log.
int gcedPrompt(const GcChar* text);
// printf-like: %s takes a UTF-16 string, %d an int, %f/%g/%.Nf a double,
// %c a char16_t, %x a hex int, %% a percent sign.
int gcutPrintf(const GcChar* format, ...);
// mode: 0 redraw, 1 erase from the screen, 2 show, 3 highlight, 4 off.
int gcedRedraw(const gds_name entity, int mode);
int gcedGrDraw(const gds_point from, const gds_point to, int color, int highlight);
int gcedGrClear();
int gcedUpdateDisplay();
// Regenerates the drawing from its database (the host's REGEN command runs
// it too); logged as "redraw: drawing regenerated".
int gds_regen();
// The next command that could show a dialog shows it (true) or asks on the
// command line.
int gcedInitDialog(int useDialog);

// The host's main window, the owner of the product's dialogs and message
// boxes (made on first use when the host program has made none).
#include "platform/win_types.h"
HWND gdsw_cadMainWnd();

// ---------------------------------------------------------------------------
// Commands. A chain of RTSTR (a command name or a text answer), RTREAL,
// RTSHORT, RTLONG, RTPOINT, RT3DPOINT, RTENAME (an entity or a set) and
// RTNONE (Enter) records, run at once as if typed: the first text names the
// command, the records after it answer its prompts. A string "\\" (one
// backslash) is a pause: the answer comes from the session's input. The
// command runs to its end unless the chain ends first; then it waits and
// the next chain goes on answering it. RTERROR for an unknown command
// (logged), RTCAN when the command was cancelled.
int gcedCmdS(const gds_resbuf* chain, bool forFutureUse = false, void* document = nullptr);
int gcedCommandS(const gds_resbuf* chain);
// The typed form: pairs of a type and a value ending with 0 or RTNONE.
int gcedCmd(int type, ...);
int sds_command(int type, ...);

// ---------------------------------------------------------------------------
// LISP functions of a plug-in. gcedDefun registers a name with a code for
// the plug-in being called (its invoke callback hears calls to it);
// gcedUndef removes it. In its invoke callback a plug-in reads the code and
// the arguments and returns one value with a gcedRet* call.
int gcedDefun(const GcChar* name, short code);
int gcedUndef(const GcChar* name, short code);
int gcedGetFunCode();
// The arguments of the call being served (owned by the session).
gds_resbuf* gcedGetArgs();
int gcedRetVoid();
int gcedRetNil();
int gcedRetT();
int gcedRetStr(const GcChar* text);
int gcedRetReal(gds_real value);
int gcedRetInt(int value);
int gcedRetPoint(const gds_point point);
int gcedRetName(const gds_name name, int type);
int gcedRetList(const gds_resbuf* list);
