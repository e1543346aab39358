/*
 * Makes random changes to a screen, with every choice drawn from one generator, so a seed repeats
 * a run only while the draws keep their order.
 */
#include "testing/random_screen.h"

namespace kestrane::testing {

void RandomScreen::change(Screen& s) {
  for (int step = pick(1, 4); step > 0; --step) {
    // Of 20 values, 1 clears, 11 write at a random place, 3 use std_puts, 3 echo letters and 2
    // erase.
    int what = pick(0, 19);
    s.textcolor(pick(0, 15) + (pick(0, 5) == 0 ? kBlink : 0));
    if (what == 0) {
      s.clrscr();
    } else if (what < 12) {
      s.gotoxy(pick(1, kColumns), pick(1, kRows));
      s.cputs(text_(*this));
    } else if (what < 15) {
      s.std_puts(text_(*this));
    } else if (what < 18) {
      for (int k = pick(1, 3); k > 0; --k) s.echo_char(static_cast<unsigned char>(pick('a', 'z')));
    } else {
      s.echo_erase();
    }
  }
}

}  // namespace kestrane::testing
