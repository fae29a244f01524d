#include "dispatch/dispatcher/profession_database.h"

#include "dispatch/dispatcher/command_values.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"

void selectProfessionDatabase(unsigned number) {
  if (number < 1000 || number > 7000) return;
  struct range {
    char profession;
    unsigned first, last;
  };
  static constexpr range ranges[] = {
      {'Z', 1000, 1999}, {'E', 2000, 2999}, {'T', 3000, 3999}, {'V', 4000, 4999}};
  for (const range& r : ranges) {
    if ((number >= r.first && number <= r.last) || number >= 6000)
      setCurrentPartDatabase(theDispatcherHooks().partDatabase(r.profession));
  }
}
