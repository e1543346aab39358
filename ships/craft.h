#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "files/patch.h"

// A craft of the ship workshop as data: its factory list and its dialogue, a list of
// steps that the one dialogue engine walks (craft_dialogue.h).

namespace kestrane::ships {

/// One byte written at an absolute offset of FLIGHT.OVL.
using files::Patch;

/// The steps a craft dialogue can have, in the order they come; each has its standard
/// text, limits and value tables in the engine.
enum class StepId : std::uint8_t {
  kWeapons,
  kLaserColour,
  kIonConversion,
  kLaserConversion,
  kFirstLauncher,
  kFirstLauncherType,
  kFirstLauncherLoad,
  kSecondLauncher,
  kSecondLauncherType,
  kSecondLauncherLoad,
  kFlight,
  kAcceleration,
  kEngineOutput,
  kTopSpeed,
  kRollRate,
  kPitchRate,
  kDefence,
  kHullArmour,
  kFrontShield,
  kRearShield,
  kCompletion,
};

/// One step of a craft's dialogue: where its writes go and how the craft words it.
struct Step {
  StepId id;
  /// Number steps: the offsets of the answer's entries (low and high byte of a pair, or
  /// the two mount records of a load); 0 where the step writes only one byte.
  std::array<std::uint32_t, 2> at{};
  /// Yes/no steps: the bytes a yes writes, in order.
  std::span<const Patch> on_yes{};
  /// Yes/no steps: the step a no goes on at (the next step of that id).
  StepId after_no = StepId::kCompletion;
  /// The line of the standard prompt that this craft words its own way (from 0), and its text.
  int line = -1;
  const char* text = nullptr;
};

/// One craft of the ship menu.
struct Craft {
  const char* name;  ///< as the ship menu lists it
  const char* factory_question;
  std::span<const Patch> factory;
  const char* restored;
  std::span<const Step> steps;
  const char* completion;
};

}  // namespace kestrane::ships
