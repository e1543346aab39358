// Kestrane: pilot records, ship specifications, weapon colours and ship designs
// for X-Wing and its Tour of Duty disks, run in the game's directory.

#include "shell/entry.h"

int main(int argc, char** argv) { return kestrane::run_kestrane({argv + 1, static_cast<std::size_t>(argc - 1)}); }
