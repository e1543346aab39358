#include "ships/table_locator.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "ships/craft_table.h"
#include "ships/crafts.h"
#include "ships/steps.h"

namespace kestrane::ships {

namespace {

// The figures a craft flies and fights with. The weapons are left out: their codes are
// few and small, the conversions write codes no answer does, and other programs change them.
constexpr StepId kEvidenceSteps[] = {StepId::kAcceleration, StepId::kEngineOutput, StepId::kTopSpeed,
                                     StepId::kRollRate,     StepId::kPitchRate,    StepId::kHullArmour,
                                     StepId::kFrontShield,  StepId::kRearShield};

/// One field of one craft: where it lies in the disks' file, its factory value, and the
/// other values a workshop answer writes there, one or two bytes each, low byte first.
struct Field {
  std::uint32_t at[2];
  bool pair;
  std::uint16_t factory;
  std::vector<std::uint16_t> answers;
  /// The factory values of the same field of the craft one record before and after, if
  /// those records are craft of the workshop's (0 where not).
  std::uint16_t before = 0, after = 0;
};

std::uint16_t value_of(std::uint8_t low, std::uint8_t high) { return static_cast<std::uint16_t>(low | (high << 8)); }

std::optional<std::uint8_t> factory_byte(const Craft& craft, std::uint32_t offset) {
  std::optional<std::uint8_t> b;
  for (const Patch& p : craft.factory)
    if (p.offset == offset) b = p.byte;
  return b;
}

// A field counts when the factory puts a value other than zero there: zero is what the
// unused stretches of a file hold, so a zero never agrees, whichever answer wrote it.
std::vector<Field> build_fields() {
  std::vector<Field> fields;
  for (const Craft& craft : crafts()) {
    for (const Step& step : craft.steps) {
      if (std::find(std::begin(kEvidenceSteps), std::end(kEvidenceSteps), step.id) == std::end(kEvidenceSteps))
        continue;
      const Standard& s = standard(step.id);
      const bool pair = step.at[1] != 0;
      std::optional<std::uint8_t> low = factory_byte(craft, step.at[0]);
      std::optional<std::uint8_t> high = pair ? factory_byte(craft, step.at[1]) : std::optional<std::uint8_t>(0);
      if (!low || !high) continue;
      Field f{{step.at[0], step.at[1]}, pair, value_of(*low, *high), {}};
      if (f.factory == 0) continue;
      for (int a = s.lower; a <= s.upper; ++a) {
        std::uint16_t v = value_of(step_byte(s, a, false), pair ? step_byte(s, a, true) : 0);
        if (v != 0 && v != f.factory && std::find(f.answers.begin(), f.answers.end(), v) == f.answers.end())
          f.answers.push_back(v);
      }
      fields.push_back(std::move(f));
    }
  }
  for (Field& f : fields) {
    for (const Field& g : fields) {
      if (g.at[0] == f.at[0] - kCraftRecordSize) f.before = g.factory;
      if (g.at[0] == f.at[0] + kCraftRecordSize) f.after = g.factory;
    }
  }
  return fields;
}

const std::vector<Field>& fields() {
  static const std::vector<Field> all = build_fields();
  return all;
}

// Every value any field may agree with, one bit each: most places of a file hold none,
// and are passed over without a look at the fields' lists.
using Values = std::bitset<0x10000>;
const Values& known_values() {
  static const Values known = [] {
    Values v;
    for (const Field& f : fields()) {
      for (std::uint16_t x : {f.factory, f.before, f.after}) v.set(x);
      for (std::uint16_t x : f.answers) v.set(x);
    }
    v.reset(0);
    return v;
  }();
  return known;
}

// The most fields one craft brings: a winner must lead every other displacement by that.
int craft_worth() {
  int most = 0;
  for (const Craft& craft : crafts()) {
    int n = 0;
    for (const Field& f : fields())
      for (const Step& step : craft.steps)
        if (step.at[0] == f.at[0]) ++n;
    most = std::max(most, n);
  }
  return most;
}

int one_byte_fields() {
  static const int n =
      static_cast<int>(std::count_if(fields().begin(), fields().end(), [](const Field& f) { return !f.pair; }));
  return n;
}

// Every value a field of two bytes agrees with, and the offsets of the fields it agrees
// with there, in the order of the values.
struct Anchor {
  std::uint16_t value;
  std::uint32_t at;
};
const std::vector<Anchor>& anchors() {
  static const std::vector<Anchor> all = [] {
    std::vector<Anchor> a;
    for (const Field& f : fields()) {
      if (!f.pair) continue;
      a.push_back({f.factory, f.at[0]});
      for (std::uint16_t v : f.answers) a.push_back({v, f.at[0]});
    }
    std::sort(a.begin(), a.end(), [](const Anchor& x, const Anchor& y) { return x.value < y.value; });
    return a;
  }();
  return all;
}

// The displacements from `low` to `high` at which some field of two bytes agrees, in order.
std::vector<std::int64_t> two_byte_candidates(std::span<const std::uint8_t> stretch, std::uint64_t stretch_offset,
                                              std::int64_t low, std::int64_t high) {
  const Values& known = known_values();
  std::vector<std::int64_t> found;
  for (std::size_t p = 0; p + 1 < stretch.size(); ++p) {
    const std::uint16_t v = value_of(stretch[p], stretch[p + 1]);
    if (!known.test(v)) continue;
    auto [from, to] = std::equal_range(anchors().begin(), anchors().end(), Anchor{v, 0},
                                       [](const Anchor& x, const Anchor& y) { return x.value < y.value; });
    for (auto it = from; it != to; ++it) {
      const std::int64_t d = static_cast<std::int64_t>(stretch_offset + p) - static_cast<std::int64_t>(it->at);
      if (d >= low && d <= high) found.push_back(d);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// How the fields agree with the table that starts at `table` (all 3808 bytes of it).
Agreement agree(const std::uint8_t* table) {
  const Values& known = known_values();
  Agreement a;
  int before = 0, after = 0;
  for (const Field& f : fields()) {
    const std::uint8_t* at = table + (f.at[0] - kCraftTableOffset);
    std::uint16_t v = f.pair ? value_of(at[0], at[1]) : at[0];
    if (!known.test(v)) continue;
    if (v == f.before) ++before;
    if (v == f.after) ++after;
    if (v == f.factory) {
      a.score += 2;
      ++a.agreeing;
      ++a.own_factory;
    } else if (std::find(f.answers.begin(), f.answers.end(), v) != f.answers.end()) {
      a.score += 1;
      ++a.agreeing;
    }
  }
  a.neighbours_factory = std::max(before, after);
  return a;
}

}  // namespace

int evidence_fields() { return static_cast<int>(fields().size()); }

int clear_margin() {
  static const int margin = craft_worth();
  return margin;
}

Stretch search_stretch(std::uint64_t file_size) {
  const std::uint64_t reach = static_cast<std::uint64_t>(kSearchReach);
  std::uint64_t from = kCraftTableOffset > reach ? kCraftTableOffset - reach : 0;
  std::uint64_t to = std::min(file_size, kCraftTableEnd + reach);
  if (to <= from) return {from, 0};
  return {from, to - from};
}

Agreement agreement_at(std::span<const std::uint8_t> stretch, std::uint64_t stretch_offset, std::int64_t displacement) {
  const std::int64_t from =
      static_cast<std::int64_t>(kCraftTableOffset) + displacement - static_cast<std::int64_t>(stretch_offset);
  if (from < 0 || static_cast<std::uint64_t>(from) + kCraftTableSize > stretch.size()) return {};
  return agree(stretch.data() + from);
}

std::optional<Located> locate_table(std::span<const std::uint8_t> stretch, std::uint64_t stretch_offset,
                                    std::uint64_t file_size) {
  // Every displacement at which the table lies whole inside the file and the stretch.
  const std::int64_t table = static_cast<std::int64_t>(kCraftTableOffset);
  const std::int64_t end = static_cast<std::int64_t>(kCraftTableEnd);
  const std::int64_t first = static_cast<std::int64_t>(stretch_offset);
  const std::int64_t last =
      static_cast<std::int64_t>(std::min<std::uint64_t>(stretch_offset + stretch.size(), file_size));
  const std::int64_t low = std::max(-kSearchReach, first - table);
  const std::int64_t high = std::min(kSearchReach, last - end);
  if (low > high) return std::nullopt;

  Located found;
  found.evidence = evidence_fields();
  bool any = false;
  auto score = [&](std::int64_t d) {
    Agreement a = agree(stretch.data() + (table + d - first));
    if (!any || a.score > found.best.score) {
      if (any) found.runner_up = found.best;
      found.best = a;
      found.displacement = d;
      any = true;
    } else if (a.score > found.runner_up.score) {
      found.runner_up = a;
    }
  };
  // Where no field of two bytes agrees, those of one byte make at most `bound`, with too
  // few fields agreeing to be a table; so the displacements where one does are scored
  // first, and the rest only when they could come within the margin of the best.
  const std::vector<std::int64_t> candidates = two_byte_candidates(stretch, stretch_offset, low, high);
  for (std::int64_t d : candidates) score(d);
  const int bound = 2 * one_byte_fields();
  if (!any || found.best.agreeing * 2 < found.evidence) return std::nullopt;
  if (found.best.score < bound + clear_margin()) {
    found = Located{};
    found.evidence = evidence_fields();
    any = false;
    for (std::int64_t d = low; d <= high; ++d) score(d);
    if (found.best.agreeing * 2 < found.evidence) return std::nullopt;
  }
  if (found.best.score - found.runner_up.score < clear_margin()) return std::nullopt;
  // One record away from a table whose true place is out of reach (or out of the file),
  // each craft holds its neighbour's factory values: that is the neighbour's table.
  if (found.best.neighbours_factory >= found.best.own_factory + clear_margin()) return std::nullopt;
  return found;
}

}  // namespace kestrane::ships
