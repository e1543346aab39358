#include "designs/listing.h"

#include <optional>

#include "designs/design_file.h"
#include "files/game_files.h"

namespace kestrane::designs {

namespace {

constexpr int kNameColumn = 3;
constexpr int kDescriptionColumn = 20;
constexpr int kLastRowBeforeBreak = 19;
constexpr int kFirstRow = 3;

std::string description_of(const std::string& name) {
  files::GameFile design;
  std::optional<std::string> description;
  if (design.open_read(name, nullptr)) description = read_description(design, nullptr);
  return description.value_or("Unable to load this design");
}

}  // namespace

std::vector<std::string> list_designs(Console& con) {
  std::vector<std::string> found = files::list(kDesignExtension);
  std::vector<std::string> listed;
  int y = kFirstRow - 1;
  con.clrscr();
  con.textcolor(PcColor::kLightBlue);
  con.cputs(" Listing of Ship Designs:\n\n");
  for (const std::string& name : found) {
    if (listed.size() == kMaxListed) break;
    if (con.wherey() > kLastRowBeforeBreak) {
      con.std_puts("\n\n  <hit enter to continue>");
      char prompt = static_cast<char>(con.getch());
      con.std_puts(std::string(1, prompt));
      con.clrscr();
      // The listing goes on near the top of the fresh screen, not one design a page.
      y = kFirstRow;
    } else {
      ++y;
    }
    con.gotoxy(kNameColumn, y);
    listed.push_back(name);
    std::string line = description_of(name);
    con.std_printf("%d. %s", static_cast<int>(listed.size()), shown_name(name).c_str());
    con.gotoxy(kDescriptionColumn, y);
    con.std_puts(line);
    // A long description runs onto the next row; the next design goes below it
    // rather than over its end.
    if (con.wherey() > y && con.wherex() > 1) y = con.wherey();
  }
  if (found.size() > listed.size()) {
    con.gotoxy(15, 24);
    con.textcolor(PcColor::kLightBlue);
    con.cprintf("(only the first %d of %d design files are listed)", static_cast<int>(listed.size()),
                static_cast<int>(found.size()));
  }
  return listed;
}

}  // namespace kestrane::designs
