#include "ships/ship_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/hex.h"
#include "files/game_files.h"
#include "files/game_names.h"
#include "ships/craft_table.h"
#include "ships/crafts.h"
#include "ships/flight_files.h"
#include "ships/steps.h"

namespace kestrane::ships {

namespace {

/// How a yes/no step of the weapons fits the guns, as the report names the fit.
struct Fit {
  StepId id;
  const char* laser;  ///< the laser colour step's value where the fit wrote the gun type
  const char* cannons;
};
constexpr Fit kFits[] = {
    {StepId::kIonConversion, "ion cannon", "four ion cannon"},
    {StepId::kLaserConversion, nullptr, "four lasers"},
};
// Both craft that convert their guns leave the factory with this mix.
constexpr const char* kFactoryCannons = "two lasers and two ion cannon";

const Fit* fit_of(StepId id) {
  for (const Fit& f : kFits)
    if (f.id == id) return &f;
  return nullptr;
}

class CraftReader {
 public:
  CraftReader(Report& report, std::span<const std::uint8_t> table, const Craft& craft, std::string_view file)
      : report_(report), table_(table), craft_(craft), subject_(std::string(file) + craft.name + " ") {}

  void describe() {
    report_.section(craft_.name);
    for (const Step& step : craft_.steps)
      if (standard(step.id).number()) number_step(step);
    cannons();
  }

 private:
  std::uint8_t byte_at(std::uint32_t offset) const { return table_[offset - kCraftTableOffset]; }

  // The byte the factory list leaves at `offset`, if it writes one there.
  std::optional<std::uint8_t> factory_at(std::uint32_t offset) const {
    std::optional<std::uint8_t> b;
    for (const Patch& p : craft_.factory)
      if (p.offset == offset) b = p.byte;
    return b;
  }

  static std::vector<std::uint32_t> offsets_of(const Step& step) {
    std::vector<std::uint32_t> o = {step.at[0]};
    if (step.at[1] != 0) o.push_back(step.at[1]);
    return o;
  }

  std::string hex(const std::vector<std::uint32_t>& offsets) const {
    std::string out;
    for (std::uint32_t o : offsets) out += (out.empty() ? "" : " ") + kestrane::hex(byte_at(o));
    return out;
  }

  // Whether the factory list writes every one of `offsets`, and with the bytes there now.
  bool factory_writes(const std::vector<std::uint32_t>& offsets) const {
    for (std::uint32_t o : offsets)
      if (!factory_at(o)) return false;
    return true;
  }
  bool as_factory(const std::vector<std::uint32_t>& offsets) const {
    for (std::uint32_t o : offsets)
      if (factory_at(o) != byte_at(o)) return false;
    return true;
  }

  // A launcher whose type byte is 0x00 is not fitted: its type and its load read "none".
  bool launcher_absent(StepId id) const {
    StepId type = id;
    if (id == StepId::kFirstLauncherLoad) type = StepId::kFirstLauncherType;
    if (id == StepId::kSecondLauncherLoad) type = StepId::kSecondLauncherType;
    if (type != StepId::kFirstLauncherType && type != StepId::kSecondLauncherType) return false;
    for (const Step& s : craft_.steps)
      if (s.id == type) return byte_at(s.at[0]) == 0x00;
    return false;
  }

  // The answer that writes exactly the bytes the step's offsets hold.
  std::optional<int> answer_for(const Step& step) const {
    const Standard& s = standard(step.id);
    for (int a = s.lower; a <= s.upper; ++a) {
      if (step_byte(s, a, false) != byte_at(step.at[0])) continue;
      if (step.at[1] != 0 && step_byte(s, a, true) != byte_at(step.at[1])) continue;
      return a;
    }
    return std::nullopt;
  }

  // A yes/no step of this craft that writes the byte now at `offset` there, and how it names it.
  const char* written_by_fit(std::uint32_t offset) const {
    for (const Step& s : craft_.steps) {
      const Fit* fit = fit_of(s.id);
      if (!fit || !fit->laser) continue;
      for (const Patch& p : s.on_yes)
        if (p.offset == offset && p.byte == byte_at(offset)) return fit->laser;
    }
    return nullptr;
  }

  // The figure of a value that no answer writes, where its unit is a plain multiple of it:
  // "10 RU, ", else nothing. Only the pairs of a low and a high byte have one.
  std::string figure(const Standard& s, const std::vector<std::uint32_t>& offsets) const {
    if (offsets.size() != 2) return {};
    const std::string f = in_plain_unit(s, byte_at(offsets[0]) | static_cast<unsigned>(byte_at(offsets[1])) << 8);
    return f.empty() ? f : f + ", ";
  }

  void number_step(const Step& step) {
    const Standard& s = standard(step.id);
    const std::vector<std::uint32_t> offsets = offsets_of(step);
    const bool differs = factory_writes(offsets) && !as_factory(offsets);
    std::string value;
    if (launcher_absent(step.id)) {
      value = "none";
    } else if (std::optional<int> a = answer_for(step)) {
      value = std::to_string(*a);
      if (std::string m = meaning(s, *a); !m.empty()) value += " (" + m + ")";
    } else if (const char* fit = written_by_fit(step.at[0]); fit && offsets.size() == 1) {
      value = fit;
    } else if (factory_writes(offsets) && !differs) {
      value = figure(s, offsets) + hex(offsets) + " (the factory value; no workshop answer writes it)";
    } else {
      value = figure(s, offsets) + hex(offsets) + " (not a workshop value)";
    }
    report_.fact(subject_ + s.name, value, differs);
  }

  // For a craft whose guns can be converted: which of its fits the cannon bytes hold.
  void cannons() {
    const Step* laser_colour = nullptr;
    std::vector<const Step*> conversions;
    for (const Step& s : craft_.steps) {
      if (s.id == StepId::kLaserColour) laser_colour = &s;
      if (fit_of(s.id)) conversions.push_back(&s);
    }
    if (conversions.empty()) return;
    // The gun type of group 1 is the laser colour's line; the fit is the rest.
    auto cannon_bytes = [&](std::span<const Patch> patches) {
      std::vector<Patch> kept;
      for (const Patch& p : patches)
        if (!laser_colour || p.offset != laser_colour->at[0]) kept.push_back(p);
      return kept;
    };
    std::vector<std::uint32_t> offsets;
    for (const Step* c : conversions)
      for (const Patch& p : cannon_bytes(c->on_yes))
        if (std::find(offsets.begin(), offsets.end(), p.offset) == offsets.end()) offsets.push_back(p.offset);
    std::sort(offsets.begin(), offsets.end());
    auto holds = [&](const std::vector<Patch>& patches) {
      for (const Patch& p : patches)
        if (byte_at(p.offset) != p.byte) return false;
      return true;
    };
    std::vector<Patch> factory;
    for (std::uint32_t o : offsets)
      if (std::optional<std::uint8_t> b = factory_at(o)) factory.push_back({o, *b});
    if (holds(factory)) {
      report_.fact(subject_ + "cannons", kFactoryCannons);
      return;
    }
    for (const Step* c : conversions) {
      if (holds(cannon_bytes(c->on_yes))) {
        report_.fact(subject_ + "cannons", fit_of(c->id)->cannons, true);
        return;
      }
    }
    report_.fact(subject_ + "cannons", hex(offsets) + " (not a workshop fit)", true);
  }

  Report& report_;
  std::span<const std::uint8_t> table_;
  const Craft& craft_;
  std::string subject_;  ///< what each line is about, before the step's name: "X-Wing "
};

}  // namespace

void report_crafts(Report& report, std::span<const std::uint8_t> table, std::string_view file) {
  // The disks' FLIGHT.OVL is the flight file every game has: its craft alone say what its
  // lines are about. Any other file's name leads its lines, so that each reads alone; and a
  // line's words depend on its own file only, so a file added or removed changes no line
  // of another.
  const std::string named = files::same_name(file, files::kFlightOvl) ? "" : std::string(file) + " ";
  for (const Craft& craft : crafts()) CraftReader(report, table, craft, named).describe();
}

void report_ships(Report& report) {
  bool any = false;
  for (const files::LiveAndPristine& names : files::kFlightFiles) {
    std::optional<std::string> name = files::find(names.live);
    if (!name) continue;
    any = true;
    report.section(*name);
    FlightFile f;
    files::Trouble trouble;
    bool found = false;
    if (!open_flight_file(*name, files::Use::kRead, &f, &found, &trouble)) {
      report.trouble(trouble.line());
    } else if (!found) {
      report.trouble(no_table_line(*name, f.file.size(nullptr).value_or(0)));
    } else {
      report.fact(*name + " ship table", table_place(f.displacement()));
      report_crafts(report, f.table(), *name);
    }
  }
  if (!any) {
    report.section(files::kFlightOvl);
    report.trouble(files::cannot_line(files::Use::kRead, files::kFlightOvl, files::why_not_found(files::kFlightOvl)));
  }
}

}  // namespace kestrane::ships
