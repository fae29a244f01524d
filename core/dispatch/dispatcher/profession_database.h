// The part database a built-in command works with, chosen by its number.
#pragma once

// For 1000 <= number <= 7000 selects the databases in the order Z, E, T, V:
// Z for numbers up to 1999, E for 2000-2999, T for 3000-3999, V for
// 4000-4999, all four from 6000 on. Each selection opens the database on
// first use and makes it current (null when it cannot be opened); the last
// one wins. Other numbers (5000-5999 among them) keep the current one.
void selectProfessionDatabase(unsigned number);
