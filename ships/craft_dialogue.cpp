/*
 * Runs one craft's workshop dialogue at the console and turns the answers into byte patches. After
 * the factory question it walks the craft's steps in order: a number step reads a value and writes
 * one or two bytes, and a yes/no step either writes its fixed patches and goes on or writes
 * nothing and jumps ahead. The writes go through Writer, which reports a failure and closes the
 * files itself, so the dialogue just has to leave.
 */
#include "ships/craft_dialogue.h"

#include <array>
#include <cstdio>
#include <iterator>
#include <span>

#include "console/hex.h"
#include "console/routines.h"
#include "ships/steps.h"

namespace kestrane::ships {

namespace {

/// Writes to every open flight file, each at its own place, until one write fails; then
/// closes them all and says which failed.
class Writer {
 public:
  Writer(Console& con, FlightFiles& fp) : con_(con), fp_(fp) {}

  // Returns false after the files are closed and the message has been shown, so the caller must
  // write nothing more. Files earlier in the loop keep the patches they have already taken;
  // nothing is undone.
  bool put(std::span<const Patch> patches) {
    for (FlightFile& f : fp_.tables) {
      Patch failed{};
      std::string why;
      if (f.write(patches, &failed, &why)) continue;
      const std::string name = f.file.name(), all = fp_.names();
      fp_.close(nullptr);
      std::string text = "\n\r Writing to " + name + " at offset " + hex(failed.offset, 5) + " failed: ";
      text.append(why).append(".\n\r ").append(all).append(fp_.tables.size() > 1 ? " are" : " is");
      text += " closed; this ship may be only partly changed.\n\r";
      trouble(con_, text);
      return false;
    }
    return true;
  }

 private:
  Console& con_;
  FlightFiles& fp_;
};

void write_prompt(Console& con, const Standard& s, const Step& step) {
  for (std::size_t i = 0; i < s.prompt.size(); ++i) {
    if (s.prompt[i].color) con.textcolor(*s.prompt[i].color);
    con.cputs(static_cast<int>(i) == step.line && step.text ? step.text : s.prompt[i].text);
  }
}

/// The index of the first step from `from` on that is `id`; the end when there is none.
std::size_t find_step(std::span<const Step> steps, std::size_t from, StepId id) {
  while (from < steps.size() && steps[from].id != id) ++from;
  return from;
}

}  // namespace

void trouble(Console& con, const std::string& text) {
  con.clrscr();
  con.textcolor(PcColor::kLightRed);
  con.cputs(text);
  paused(con);
}

DialogueEnd craft_dialogue(Console& con, FlightFiles& fp, const Craft& craft) {
  Writer out(con, fp);
  con.clrscr();
  con.textcolor(PcColor::kWhite);
  con.cputs(craft.factory_question);
  if (yesno(con)) {
    if (!out.put(craft.factory)) return DialogueEnd::kFinished;
    con.textcolor(PcColor::kMagenta);
    con.cputs(craft.restored);
    paused(con);
    return DialogueEnd::kRestored;
  }

  std::size_t i = 0;
  while (i < craft.steps.size()) {
    const Step& step = craft.steps[i];
    const Standard& s = standard(step.id);
    if (s.number()) {
      int answer = getchoice(
          con, [&] { write_prompt(con, s, step); }, s.lower, s.upper, ChoiceForm::kDialogue);
      const Patch entries[] = {{step.at[0], step_byte(s, answer, false)}, {step.at[1], step_byte(s, answer, true)}};
      // A second offset of 0 means one byte: a roll rate step writes entries[0] alone, a top speed
      // step writes both.
      if (!out.put(std::span(entries).first(step.at[1] != 0 ? 2 : 1))) return DialogueEnd::kFinished;
      ++i;
      continue;
    }
    if (s.clears) con.clrscr();
    if (s.color) con.textcolor(*s.color);
    write_prompt(con, s, step);
    if (!yesno(con)) {
      // Searching from i + 1 keeps the walk moving forward, so it has to end. No craft has a step
      // with the id kCompletion, so for that target find_step returns the size and the loop stops.
      i = find_step(craft.steps, i + 1, step.after_no);
      continue;
    }
    if (!out.put(step.on_yes)) return DialogueEnd::kFinished;
    if (s.after_yes) con.cputs(s.after_yes);
    ++i;
  }

  std::string unsaved;
  if (!fp.close(&unsaved)) {
    trouble(con, "\n\r " + screen_lines(unsaved) + "\n\r This ship may be only partly changed.\n\r");
    return DialogueEnd::kFinished;
  }
  con.clrscr();
  con.cputs(craft.completion);
  paused(con);
  return DialogueEnd::kFinished;
}

}  // namespace kestrane::ships
