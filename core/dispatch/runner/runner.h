// Running a command of the table: the group's modules are loaded on first
// use, the command's export looked up once and called with the command's
// fixed code page 1250 arguments (cmdStack::run and friends).
#pragma once

// Texts shown when the resource module lacks strings 10000 and 10001.
inline constexpr char16_t kDefaultModuleLoadFailedText[] = u"Modul %s nelze načíst.\n%s";
inline constexpr char16_t kDefaultExportMissingText[] =
    u"Příkaz %s nelze spustit: jeho funkce v modulu chybí.\n%s";
