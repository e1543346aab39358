/*
 * Draws the opening screen and passes the console to whichever tool the pilot picks. Each turn of
 * the loop reads a checked answer from 1 to 5, runs that tool and draws the menu afresh when it
 * returns. Pilot records and Exit leave the loop instead, with exit code 0.
 */
#include "shell/main_menu.h"

#include "console/routines.h"
#include "designs/module.h"
#include "pilots/records_office.h"
#include "ships/workshop.h"
#include "spectrum/spectrum.h"

namespace kestrane {

void show_main_menu(Console& con) {
  con.clrscr();
  stars(con);
  con.textcolor(PcColor::kLightMagenta);
  con.cputs("\n\n\r                             Kestrane\n\r                               version 3.0\n\n\r");
  stars(con);
  con.textcolor(PcColor::kRed);
  con.cputs("\n\n\r                 Programmed by Tavrin\n");
  con.cputs("\n\r                         with help from Osgar");
  con.textcolor(PcColor::kWhite);
  con.cputs("\n\r  NOTICE:  This version is for use with the TOD disk 'Imperial Pursuit'");
  con.textcolor(PcColor::kCyan);
  con.cputs("\n\n\n\r                         Please choose a number:");
  con.cputs("\n\r                         (1) Orvalis.");
  con.cputs("\n\r                         (2) Halvetch.");
  con.cputs("\n\r                         (3) Visible Spectrum Manager.");
  con.cputs("\n\r                         (4) Module Manager.");
  con.cputs("\n\r                         (5) Exit.\n\r                                 >>");
}

void farewell(Console& con) {
  con.textcolor(PcColor::kLightBlue | PcColor::kBlink);
  con.cputs("\n\n\r                       May the Force Be With You!\n\n\n\n\n\r");
}

int run_main_menu(Console& con) {
  for (;;) {
    int picktwo = 0;  // the main menu's answer
    try {
      picktwo = getchoice(
          con, [&] { show_main_menu(con); }, 1, 5, ChoiceForm::kMenu);
    } catch (const InputEnded&) {
      // Marks the exception as input that ran out at the menu itself. The switch stands outside
      // this try, so an InputEnded from inside a tool passes through unchanged.
      throw InputEnded{true};
    }
    switch (picktwo) {
      case 1:
        // Both endings of the records office end the program; they differ just in the goodbye,
        // which an unknown pilot name does not get.
        if (pilots::records_office(con) == pilots::Ending::kFarewell) farewell(con);
        return 0;
      case 2: ships::workshop(con); break;
      case 3:
        spectrum::spectrum(con);
        con.clrscr();
        break;
      case 4:
        designs::module(con);
        con.clrscr();
        break;
      default:
        con.clrscr();
        farewell(con);
        return 0;
    }
  }
}

}  // namespace kestrane
