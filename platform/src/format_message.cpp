// FormatMessage for the system's error texts, and LocalFree for its blocks.
#include "platform/messages.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/modules.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

struct SystemText {
  DWORD code;
  const char* utf8;
};

// The Czech system texts of the codes this layer sets.
constexpr SystemText kSystemTexts[] = {
    {ERROR_SUCCESS, "Operace byla úspěšně dokončena."},
    {ERROR_FILE_NOT_FOUND, "Systém nemůže nalézt uvedený soubor."},
    {ERROR_PATH_NOT_FOUND, "Systém nemůže nalézt uvedenou cestu."},
    {ERROR_ACCESS_DENIED, "Přístup byl odepřen."},
    {ERROR_INVALID_HANDLE, "Neplatný popisovač."},
    {ERROR_NOT_ENOUGH_MEMORY, "Pro zpracování tohoto příkazu není dostatek paměti."},
    {ERROR_BAD_FORMAT, "Byl učiněn pokus o zavedení programu s nesprávným formátem."},
    {ERROR_INVALID_DATA, "Data jsou neplatná."},
    {ERROR_NOT_SAME_DEVICE, "Systém nemůže přesunout soubor na jinou diskovou jednotku."},
    {ERROR_NO_MORE_FILES, "Nejsou k dispozici žádné další soubory."},
    {ERROR_GEN_FAILURE, "Zařízení připojené k systému nepracuje."},
    {ERROR_SHARING_VIOLATION, "Proces nemá přístup k souboru, neboť jej používá jiný proces."},
    {ERROR_LOCK_VIOLATION, "Proces nemá přístup k souboru, protože jiný proces uzamknul část souboru."},
    {ERROR_HANDLE_EOF, "Byl dosažen konec souboru."},
    {ERROR_FILE_EXISTS, "Soubor existuje."},
    {ERROR_INVALID_PARAMETER, "Parametr není správný."},
    {ERROR_DISK_FULL, "Na disku není dostatek místa."},
    {ERROR_INSUFFICIENT_BUFFER, "Oblast dat předaná systémovému volání je příliš malá."},
    {ERROR_MOD_NOT_FOUND, "Uvedený modul nebyl nalezen."},
    {ERROR_PROC_NOT_FOUND, "Uvedená procedura nebyla nalezena."},
    {ERROR_NEGATIVE_SEEK, "Došlo k pokusu o přesun ukazatele souboru před začátek souboru."},
    {ERROR_DIR_NOT_EMPTY, "Adresář není prázdný."},
    {ERROR_ALREADY_EXISTS, "Nelze vytvořit soubor, který již existuje."},
    {ERROR_ENVVAR_NOT_FOUND, "Systém nemohl najít zadanou možnost prostředí."},
    {ERROR_MORE_DATA, "K dispozici jsou další data."},
    {ERROR_NO_MORE_ITEMS, "Nejsou k dispozici žádná další data."},
    {ERROR_BADKEY, "Konfigurační klíč registru je neplatný."},
    {ERROR_NO_UNICODE_TRANSLATION,
     "Pro znak Unicode neexistuje žádné mapování na cílovou vícebajtovou znakovou stránku."},
    {ERROR_DLL_INIT_FAILED, "Rutina inicializace knihovny DLL selhala."},
    {ERROR_RESOURCE_DATA_NOT_FOUND, "Zadaný soubor bitové kopie neobsahuje oddíl prostředků."},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, "Zadaný typ prostředku nebyl v souboru bitové kopie nalezen."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, "Zadaný název prostředku nebyl v souboru bitové kopie nalezen."},
};

// The text of a code with its "\r\n", or false with the last error set.
bool systemText(DWORD flags, LPCVOID source, DWORD code, std::u16string& text) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) ||
      (flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE)) || source) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  for (const SystemText& entry : kSystemTexts) {
    if (entry.code != code) continue;
    text = vl::text::fromUtf8(entry.utf8);
    text += u"\r\n";
    return true;
  }
  SetLastError(ERROR_MR_MID_NOT_FOUND);
  return false;
}

// Copies `text` with its terminator into the caller's buffer or a new block.
template <typename Char>
DWORD deliver(DWORD flags, std::basic_string_view<Char> text, Char* buffer, DWORD size) {
  if (!buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t units = text.size() + 1;
  Char* target = buffer;
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    std::size_t capacity = units > size ? units : size;
    target = static_cast<Char*>(std::malloc(capacity * sizeof(Char)));
    if (!target) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    *reinterpret_cast<Char**>(buffer) = target;
  } else if (units > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(target, text.data(), text.size() * sizeof(Char));
  target[text.size()] = Char(0);
  SetLastError(ERROR_SUCCESS);
  return DWORD(text.size());
}

}  // namespace

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPWSTR buffer, DWORD size,
                     va_list*) {
  std::u16string text;
  if (!systemText(flags, source, messageId, text)) return 0;
  return deliver<char16_t>(flags, text, buffer, size);
}

DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPSTR buffer, DWORD size,
                     va_list*) {
  std::u16string text;
  if (!systemText(flags, source, messageId, text)) return 0;
  std::string narrow = vl::text::narrow(text);
  return deliver<char>(flags, narrow, buffer, size);
}

HLOCAL LocalFree(HLOCAL block) {
  std::free(block);
  return nullptr;
}
