#pragma once

#include <string>

#include "app/Options.h"

namespace cf {

/// `chromafield balance [--runs K] [--out DIR] [--jobs J]`: plays the whole level list K times
/// (seeds 1 to K) with the autoplay bot, J games at a time, each in a process of `self`, and
/// writes DIR/balance.csv, DIR/shares.csv, DIR/balance.md and the plots. Returns the exit code.
int RunBalance(const BalanceOptions& options, const std::string& self);

}  // namespace cf
